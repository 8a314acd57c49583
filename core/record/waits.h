// What the steps that wait keep in their records, and how they are named to the user.
// A window's wait: the title pattern in the caption behind the catalogue entry, the client
// area's origin when the step was made in X and Y, the time limit in ms in Param (0: none),
// and in Extra the state waited for and the flags. A colour's wait: the point in X and Y,
// the limit in Param, the colour's red, green and blue in Extra, and Tolerance.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/event.h"

namespace mavek {

constexpr uint8_t kRelativePoints = 1;  // Extra[1]: the points after the step move with the window
constexpr int32_t kNewWaitLimitMs = 10000;

inline WindowState WaitedState(const TQueueEvent& e) {
  return e.Extra[0] < kWindowStates ? static_cast<WindowState>(e.Extra[0]) : WindowState::Appears;
}
inline bool PointsFollowWindow(const TQueueEvent& e) { return (e.Extra[1] & kRelativePoints) != 0; }
// Whether the run goes on when the wait's limit passes ("Не останавливать, если не дождались").
inline bool MayMiss(const TQueueEvent& e) { return (e.Flags & kMayMissBit) != 0 && CanMiss(e.EventCode); }

// The colour as the system gives it, 0x00BBGGRR, and back.
inline uint32_t WaitedColour(const TQueueEvent& e) {
  return e.Extra[0] | static_cast<uint32_t>(e.Extra[1]) << 8 | static_cast<uint32_t>(e.Extra[2]) << 16;
}
inline void SetWaitedColour(TQueueEvent& e, uint32_t colour) {
  for (int i = 0; i < 3; ++i) e.Extra[i] = static_cast<uint8_t>(colour >> (8 * i));
}

// "#RRGGBB".
std::string ColourText(uint32_t colour);
// "#RRGGBB" (hex digits in either case) as the system's colour; nothing for any other text.
std::optional<uint32_t> ColourFromText(std::u16string_view text);

// A pattern that would match every window (empty, or nothing but `*`) finds none in
// particular: the parameter check and the text form refuse it, with this reason, and
// playback stops before a step that holds one.
bool PatternMatchesAnyTitle(std::string_view pattern);
inline constexpr char16_t kAnyTitleReason[] = u"шаблон не может быть пустым или состоять из одних «*»";
// A window's wait whose pattern (the caption's text, empty without the catalogue's entry) is such.
bool WaitsForAnyWindow(const TQueueEvent& e);
// A title taken as the pattern of a wait that fits the caption's room: one too long keeps
// its start and ends in `*`, so that it still matches the whole title.
std::string PatternForTitle(std::string_view title, int room);
// The caption of a window's wait for a title or a pattern, cut to its room as above.
std::string WindowWaitCaption(std::string_view pattern);
// A new window's wait for the window of `title` (cp1251) whose client area's origin is
// `origin`, with the new step's limit.
TQueueEvent WindowWait(std::string_view title, WindowState state, int32_t originX, int32_t originY, bool relative);
// Milliseconds as seconds: "10 с", "1,5 с".
std::string SecondsText(int64_t ms);

// What a wait step's label adds to its caption, e.g. " (появится, 10 с)": its row's
// text, and behind it this when the wait may miss.
inline constexpr char16_t kMayMissLabel[] = u" (можно не дождаться)";
std::u16string WaitLabelTail(const TQueueEvent& e);
// The message when its limit passed, e.g. "\n\rНе дождались окна «* — Блокнот» (10 с)": its row's text.
std::u16string WaitFailedText(const TQueueEvent& e);

}  // namespace mavek

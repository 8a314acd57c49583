// Keystrokes: key combinations and typed texts, sent to whichever window has the focus.
#pragma once
#include <cstdint>
#include <string>

#include "core/record/event.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace mavek {

// Bits 0-7 the main key, 0x100 Ctrl, 0x200 Shift, 0x400 Alt; other bits are ignored.
void PressKeyCombo(Input& input, int32_t flags);

// The text after the event's name and ": " in its caption (cp1251), possibly empty: TypedText.
std::string GetTypedText(const TQueueEvent& event);

// Types the cp1251 text character by character with the wait (µs, AnywayPause at the run's
// speed) after each.
void TypeText(Input& input, DesktopClock& clock, uint64_t waitUs, const std::string& text);

// Whether a byte of a typed text types a character, and so waits the pause after it: byte
// 0x98, which code page 1251 leaves unassigned, neither types nor waits.
bool TypesCharacter(char c);
// How many pauses TypeText waits for the text.
int64_t TypedCharacters(const std::string& text);

// A wait in milliseconds as the system takes it; a negative setting waits nothing.
inline uint32_t PauseMs(int32_t ms) { return ms < 0 ? 0u : static_cast<uint32_t>(ms); }

// The wait of a pause event: its magnitude, as unsigned, so -2147483648 waits 2147483648 ms.
inline uint32_t PauseEventMs(int32_t param) {
  return param < 0 ? 0u - static_cast<uint32_t>(param) : static_cast<uint32_t>(param);
}

}  // namespace mavek

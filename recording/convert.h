// A recording turned into queue events of the catalogue's kinds, and what had no kind.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/record/event.h"
#include "recording/hook_event.h"

namespace mavek::recording {

struct RecordingSettings {
  int32_t anywayPause = 0;     // the queue's pause when recording started
  uint16_t keyComboFlags = 0;  // Param of a typed text, as the Add command gives it
  uint16_t ownKey = 0;         // a combination that is left out: the key that starts a recording
};

enum DropReason : uint8_t {
  kWinCombination,   // a key pressed with Win held
  kSideButton,       // a press of a side button
  kHorizontalWheel,  // a notch of the horizontal wheel
  kOffScreen,        // a press, notch or rest on no monitor
  kOutsideCodePage,  // a typed character that code page 1251 cannot hold
  kCapsLock,         // a press of Caps Lock: the letters after it are recorded in their case
  kLost,             // events the hooks could not keep
  kDropReasonCount
};

struct Recording {
  std::vector<TQueueEvent> events;
  std::array<uint32_t, kDropReasonCount> dropped{};
  uint32_t DroppedTotal() const;
};

// A pointer rest longer than this is recorded as a move.
constexpr int64_t kRestMs = 500;
// Notches closer than this are merged into one wheel event.
constexpr int64_t kWheelMergeMs = 300;
// The shortest spacing of a drag path's samples.
constexpr int64_t kMinSampleMs = 20;

Recording Convert(const RecordedInput& input, const RecordingSettings& settings);

}  // namespace mavek::recording

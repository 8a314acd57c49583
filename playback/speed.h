// The playback speed: every wait of a run (pause events, the pause after every event and
// after every typed character) is divided by it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace mavek {

struct PlaybackSpeed {
  static constexpr uint32_t kOne = 1'000'000;  // the factor in millionths
  static constexpr uint32_t kMin = kOne / 10, kMax = kOne * 10;
  uint32_t millionths = kOne;

  // A wait of ms milliseconds at this speed, in microseconds rounded to the nearest (a
  // half rounds up). At speed 1 exactly ms * 1000.
  uint64_t WaitUs(uint32_t ms) const {
    return (static_cast<uint64_t>(ms) * 1'000'000'000u + millionths / 2) / millionths;
  }
};

// A percentage of the window's field, 10..1000; a value outside is taken at the nearer end.
PlaybackSpeed SpeedFromPercent(int32_t percent);

// A factor written with "." as the decimal point ("2", "0.5", "1.25"), 0.1..10; digits past
// the sixth after the point round the millionths. Nothing for any other text.
std::optional<PlaybackSpeed> ParseSpeed(std::u16string_view text);

// Waits us microseconds: Sleep for a whole number of milliseconds, as the waits have always
// been made, the finer wait otherwise.
void WaitMicroseconds(DesktopClock& clock, uint64_t us);

}  // namespace mavek

// The due time of a waitable timer for a wait of a given length.
#pragma once
#include <cstdint>

namespace mavek {

// A wait of `ticks` performance-counter ticks as a timer due time: negative, so the
// timer counts the interval itself and setting the clock meanwhile does not move it;
// in 100 ns units, and never zero, which would be an absolute time long past.
inline int64_t RelativeDueTime(int64_t ticks, int64_t frequency) {
  const int64_t units = static_cast<int64_t>(static_cast<__int128>(ticks) * 10'000'000 / frequency);
  return units > 0 ? -units : -1;
}

}  // namespace mavek

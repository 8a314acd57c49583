#include "platform/timer_due.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mavek {
namespace {

// A positive due time is a wall-clock moment, which setting the clock back moves away:
// every wait must come out negative, counted from when the timer is set.
TEST(RelativeDueTimeTest, IsTheWaitInHundredNanosecondsCountedFromNow) {
  struct Case {
    int64_t ticks, frequency, due;
  } const cases[] = {
      {100'000, 10'000'000, -100'000},       // 10 ms on a 10 MHz counter
      {30'000, 3'000'000, -100'000},         // the same 10 ms on a 3 MHz counter
      {1, 3'579'545, -2},                    // a single tick of an odd-rate counter
      {0, 10'000'000, -1},                   // nothing left: still relative, never time zero
      {1, 100'000'000, -1},                  // shorter than one unit
      // The longest wait, 2^32 - 1 ms, on a fast counter: no overflow on the way.
      {4'294'967'295LL * 3'000'000, 3'000'000'000LL, -42'949'672'950'000LL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RelativeDueTime(c.ticks, c.frequency), c.due) << c.ticks << " ticks at " << c.frequency;
  }
}

}  // namespace
}  // namespace mavek

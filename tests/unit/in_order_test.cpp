// Work in parts on several threads, taken in the parts' order.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "core/text/in_order.h"

namespace mavek {
namespace {

TEST(WorkInOrder, ResultsAreTakenInOrderAndNoMoreThanTheSlotsAreHeld) {
  for (const int threads : {1, 2, 5}) {
    const size_t slots = 3;
    std::vector<size_t> held(slots);
    std::atomic<int> busy{0}, most{0};
    std::vector<size_t> taken;
    WorkInOrder(
        200, threads, slots,
        [&](size_t part, size_t slot) {
          const int now = ++busy;
          for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
          }
          held[slot] = part * part;
          --busy;
        },
        [&](size_t part, size_t slot) {
          EXPECT_EQ(held[slot], part * part);
          taken.push_back(part);
          return true;
        });
    ASSERT_EQ(taken.size(), 200u);
    for (size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
    EXPECT_LE(most, static_cast<int>(slots)) << threads << " threads";
  }
}

TEST(WorkInOrder, TakeStopsTheLaterParts) {
  for (const int threads : {1, 3}) {
    std::vector<size_t> taken;
    WorkInOrder(100, threads, 4, [](size_t, size_t) {}, [&](size_t part, size_t) {
      taken.push_back(part);
      return part < 10;
    });
    EXPECT_EQ(taken.size(), 11u) << threads << " threads";
  }
}

// A part's exception comes out at its turn, after the parts before it were taken, and the
// threads are stopped and joined before it does.
TEST(WorkInOrder, AnExceptionOfAPartIsThrownAtItsTurn) {
  for (const int threads : {1, 3}) {
    std::vector<size_t> taken;
    const auto run = [&] {
      WorkInOrder(
          100, threads, 4,
          [](size_t part, size_t) {
            if (part == 20) throw std::runtime_error("part 20");
          },
          [&](size_t part, size_t) {
            taken.push_back(part);
            return true;
          });
    };
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(taken.size(), 20u) << threads << " threads";
  }
}

}  // namespace
}  // namespace mavek

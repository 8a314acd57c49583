// The recorder's reader of what lies under presses: it reads on a thread of its own, in
// the order the presses came, and a reading that hangs holds up neither the one who asks
// nor the reader's owner.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/win32/press_reader.h"

namespace mavek::test {
namespace {

struct Read {
  LONG x = -1;
  DWORD thread = 0;
};

TEST(PressReader, ReadsEachPressOnAThreadOfItsOwnInTheOrderTheyCame) {
  win32::PressReader<Read> reader([](POINT p) { return Read{p.x, GetCurrentThreadId()}; });
  const uint32_t first = reader.Ask({10, 1}), second = reader.Ask({20, 2}), third = reader.Ask({30, 3});
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(third, 3u);
  ASSERT_TRUE(reader.WaitForAll(30000));
  EXPECT_EQ(reader.Of(first).x, 10);
  EXPECT_EQ(reader.Of(second).x, 20);
  EXPECT_EQ(reader.Of(third).x, 30);
  EXPECT_NE(reader.Of(first).thread, GetCurrentThreadId());
  EXPECT_NE(reader.Of(first).thread, 0u);
  EXPECT_EQ(reader.Of(4).x, -1);  // never asked
}

TEST(PressReader, AReadingThatHangsHoldsUpNoOneButTheReader) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  {
    win32::PressReader<Read> reader([release](POINT p) {
      while (!release->load()) Sleep(5);  // a program that does not answer
      return Read{p.x, GetCurrentThreadId()};
    });
    const uint32_t n = reader.Ask({5, 5});
    EXPECT_FALSE(reader.WaitForAll(50));
    EXPECT_EQ(reader.Of(n).x, -1);
  }  // goes without waiting for the reading
  release->store(true);
}

}  // namespace
}  // namespace mavek::test

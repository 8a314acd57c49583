#include <gtest/gtest.h>

#include "core/record/event.h"
#include "core/record/record_io.h"

namespace mavek {
namespace {

// The caption lives in the event: what a shorter text leaves behind in its room is no part of it.
TEST(CaptionBytes, AShorterTextLeavesNothingOfTheLongerBehindIt) {
  TQueueEvent a{0, 0, ecPause, 1, std::string(50, 'x')};
  a.Caption = "ab";
  const TQueueEvent b{0, 0, ecPause, 1, "ab"};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Caption.size(), 2u);
  EXPECT_EQ(EncodeRecord(a), EncodeRecord(b));
  a.Caption.append("cd");
  EXPECT_EQ(a.Caption, "abcd");
}

// As the record holds it: 60 bytes at most, whatever is given or appended.
TEST(CaptionBytes, HoldsSixtyBytesAtMost) {
  TQueueEvent e{0, 0, ecTypeText, 0, std::string(61, 'y')};
  EXPECT_EQ(e.Caption, std::string(60, 'y'));
  e.Caption = std::string(59, 'z');
  e.Caption.append("123");
  EXPECT_EQ(e.Caption, std::string(59, 'z') + "1");
  EXPECT_TRUE(e.Caption.starts_with("zz"));
  EXPECT_EQ(e.Caption.find("1"), 59u);
}

}  // namespace
}  // namespace mavek

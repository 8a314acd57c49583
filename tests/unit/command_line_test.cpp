/*
 * Runs each table line through QueueFileArgument, which skips the program name, quoted or not, and
 * yields the first argument with its quotes removed; later arguments are dropped.
 */
#include <gtest/gtest.h>

#include "core/command_line.h"

namespace mavek {
namespace {

TEST(CommandLine, QueueFileArgumentRule) {
  struct Case {
    const char16_t* line;
    // Nullopt means no argument at all, even after trailing spaces; a quoted empty argument still
    // counts and gives an empty string.
    std::optional<std::u16string> first;
  };
  const Case cases[] = {
      {u"mavek.exe", std::nullopt},
      {u"mavek.exe   ", std::nullopt},
      {u"\"C:\\Program Files\\Mavek\\mavek.exe\"", std::nullopt},
      {u"mavek.exe q.que", u"q.que"},
      {u"mavek.exe q.que second.que", u"q.que"},
      {u"mavek.exe \"C:\\My Queues\\work.que\" ignored", u"C:\\My Queues\\work.que"},
      {u"\"C:\\Program Files\\mavek.exe\" \"a b.que\"", u"a b.que"},
      {u"mavek.exe\tq.que", u"q.que"},             // a tab separates too
      {u"mavek.exe C:\\\"My Queues\"\\w.que x", u"C:\\My Queues\\w.que"},  // quotes inside an argument
      {u"mavek.exe \"unterminated path", u"unterminated path"},
      {u"mavek.exe \"\"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(QueueFileArgument(c.line), c.first);
}

}  // namespace
}  // namespace mavek

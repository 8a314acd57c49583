// The two rules that split a command line, side by side where they differ on purpose.
#include <gtest/gtest.h>

#include "core/command_line.h"
#include "platform/win32/option_arguments.h"

namespace mavek::win32 {
namespace {

TEST(CommandLineRules, AQuoteAfterABackslashClosesTheQueueFileButIsKeptInAnOption) {
  struct Case {
    const char16_t* line;
    const char16_t* queueFile;
    std::vector<std::u16string> options;
  };
  const Case cases[] = {
      {u"mavek.exe \"C:\\q\\\" x", u"C:\\q\\", {u"C:\\q\" x"}},
      {u"mavek.exe \"C:\\my queue.que\"", u"C:\\my queue.que", {u"C:\\my queue.que"}},
      {u"\"C:\\Program Files\\Mavek\\mavek.exe\" --play a.que", u"--play", {u"--play", u"a.que"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QueueFileArgument(c.line), c.queueFile);
    EXPECT_EQ(OptionArguments(c.line), c.options);
  }
  EXPECT_EQ(QueueFileArgument(u"mavek.exe"), std::nullopt);
  EXPECT_TRUE(OptionArguments(u"mavek.exe  ").empty());
}

}  // namespace
}  // namespace mavek::win32

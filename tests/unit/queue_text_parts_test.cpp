// A text read in parts on several threads: the same records in the same order as one pass,
// and the same first error, named by its line in the whole text, wherever the parts are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/encoding/utf8.h"

namespace mavek {
namespace {

// Lines of several shapes and lengths, a long one, multi-byte characters, CRLF, comments and
// blank lines, a byte-order mark, and no LF behind the last line.
const std::string kText =
    "\xEF\xBB\xBFmavek-queue 1  # a comment\r\n"
    "move 10 -20\n"
    "\n"
    "click left 123 77\r\n"
    "# a whole line\n"
    "keys Ctrl+Shift+F5\n"
    "type \"Hello, мир — №\"\n"
    "   \n"
    "wait-window appears 1000 0 0 follow \"Блокнот*\" optional\n"
    "type \"" + std::string(44, 'x') + "\"  # " + std::string(200, 'y') + "\n"
    "pause 5 | x=1 y=2\n"
    "wheel 1";

std::optional<TextError> InParts(std::string_view text, size_t partBytes, int threads, std::string& bytes) {
  return QueueTextToRecords(text, [&](std::string_view block) { bytes += block; }, partBytes, threads);
}

std::string Show(const std::optional<TextError>& e) {
  return e ? std::to_string(e->line) + ":" + std::to_string(e->column) + ": " + Utf16ToUtf8(e->what) : "no error";
}

TEST(QueueTextParts, PartsCutAnywhereGiveTheRecordsOfOnePass) {
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText(kText, events));
  ASSERT_EQ(events.size(), 8u);
  const std::string whole = EventsToQueueBytes(events);
  for (const int threads : {1, 3}) {
    for (size_t partBytes = 1; partBytes <= kText.size() + 1; ++partBytes) {
      std::string bytes;
      const auto error = InParts(kText, partBytes, threads, bytes);
      ASSERT_FALSE(error) << partBytes << " bytes, " << threads << " threads: " << Show(error);
      ASSERT_EQ(bytes, whole) << partBytes << " bytes, " << threads << " threads";
    }
  }
}

// Each fault on each line of a text of good lines, read in parts of many sizes: the error is
// the one pass's, with its line in the whole text.
TEST(QueueTextParts, TheFirstBadLineIsNamedWhicheverPartHoldsIt) {
  const std::string good = "mavek-queue 1\nmove 1 2\n# note\nclick left 3 4\n\nkeys Alt+F4\ntype \"да\"\npause 7\n";
  const char* const kFaults[] = {
      "click up 1 2\n",          // a word
      "type \"\xD0\"\n",         // ill-formed UTF-8
      "move 1\n",                // a word missing at the line's end
      "pause 1 optional",        // a last line without LF
      "wheel 1 | x=1 x=2\r\n",   // behind the bar
  };
  for (const char* fault : kFaults) {
    for (size_t at = 14; at <= good.size(); at = good.find('\n', at) + 1) {  // before each line but the first
      // The fault, and a second one later: the first is named.
      const std::string text = good.substr(0, at) + fault + (std::string(fault).back() == '\n' ? good.substr(at) + "move x 1\n" : "");
      std::vector<TQueueEvent> events;
      const auto expected = ParseQueueText(text, events);
      ASSERT_TRUE(expected) << text;
      for (const int threads : {1, 3}) {
        for (size_t partBytes = 1; partBytes <= text.size() + 1; partBytes += partBytes < 24 ? 1 : 7) {
          std::string bytes;
          const auto error = InParts(text, partBytes, threads, bytes);
          ASSERT_EQ(error, expected) << text << partBytes << " bytes, " << threads << " threads: " << Show(error)
                                     << " against " << Show(expected);
        }
      }
      if (at == good.size()) break;
    }
  }
}

// The first line is read as the format's name in the first part only, and an empty text is
// its one missing first line, as in one pass.
TEST(QueueTextParts, TheFirstLineIsTheFirstPartsAlone) {
  const std::string texts[] = {"", "\xEF\xBB\xBF", "pause 5\n", "mavek-queue 2\nmove 1 1\n", "mavek-queue 1\nmavek-queue 1\n"};
  for (const std::string& text : texts) {
    std::vector<TQueueEvent> events;
    const auto expected = ParseQueueText(text, events);
    ASSERT_TRUE(expected) << text;
    for (size_t partBytes = 1; partBytes <= text.size() + 1; ++partBytes) {
      std::string bytes;
      EXPECT_EQ(InParts(text, partBytes, 2, bytes), expected) << text << partBytes;
    }
  }
}

// Parts of more than one block, many more parts than threads hold at once, and a bad line at
// the very end: the records in order up to there, the error at the text's last line.
TEST(QueueTextParts, ALongTextInManyParts) {
  std::string text = "mavek-queue 1\n";
  for (int i = 0; i < 20000; ++i) text += "move " + std::to_string(i) + " " + std::to_string(-i) + "\n";
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText(text, events));
  std::string bytes;
  ASSERT_FALSE(InParts(text, 4096, 4, bytes));
  EXPECT_EQ(bytes, EventsToQueueBytes(events));
  bytes.clear();
  ASSERT_FALSE(QueueTextToBytes(text, bytes));
  EXPECT_EQ(bytes, EventsToQueueBytes(events));
  text += "move 1 2 3\n";
  bytes.clear();
  EXPECT_EQ(InParts(text, 4096, 4, bytes), (TextError{20002, 10, u"лишнее в конце строки; комментарий начинают с «#»"}));
}

}  // namespace
}  // namespace mavek

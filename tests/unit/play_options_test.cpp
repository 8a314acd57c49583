// The table of --play's options: each option's usage and default, and the checks it owns.
#include <gtest/gtest.h>

#include "app/command_line_run.h"
#include "app/play_options.h"
#include "core/encoding/utf8.h"
#include "support/command_line_fixture.h"

namespace mavek::test {
namespace {

class PlayOptionsTable : public CommandLineFixture {
 protected:
  PlayRequest Read(std::vector<std::u16string> options) {
    options.insert(options.begin(), {u"--play", u"q.que"});
    return ReadPlayOptions(options, 2, u"q.que", files);
  }
};

void ExpectSame(const PlayRequest& a, const PlayRequest& b, std::u16string_view word) {
  EXPECT_EQ(a.settings.RepeatCount, b.settings.RepeatCount) << Utf16ToUtf8(word);
  EXPECT_EQ(a.settings.AnywayPause, b.settings.AnywayPause) << Utf16ToUtf8(word);
  EXPECT_EQ(a.settings.speed.millionths, b.settings.speed.millionths) << Utf16ToUtf8(word);
  EXPECT_EQ(a.reportPath, b.reportPath) << Utf16ToUtf8(word);
}

// The default that the usage states for an option is what a play without it has.
TEST_F(PlayOptionsTable, EachDefaultThatTheUsageStatesIsThePlayWithoutTheOption) {
  int defaults = 0;
  for (const PlayOption& o : PlayOptions()) {
    if (o.byDefault.empty()) continue;
    ++defaults;
    ExpectSame(Read({std::u16string(o.word), std::u16string(o.byDefault)}), DefaultPlayRequest(), o.word);
  }
  EXPECT_EQ(defaults, 3);  // --repeat, --pause, --speed
  ExpectSame(Read({}), DefaultPlayRequest(), u"none");
}

// Every row is in --play's line of the usage and has a line of its own beneath it, and a
// row's word without its value, or given twice, is refused in the row's own words.
TEST_F(PlayOptionsTable, EveryOptionIsInTheUsageAndOwnsItsMessages) {
  ASSERT_EQ(Run({u"--help"}), kExitDone);
  const std::u16string help = Utf8ToUtf16(console.out);
  const size_t play = help.find(u"\n  mavek.exe --play ФАЙЛ");
  ASSERT_NE(play, std::u16string::npos);
  const std::u16string playLine = help.substr(play + 1, help.find(u'\n', play + 1) - play - 1);
  for (const PlayOption& o : PlayOptions()) {
    const std::u16string words = std::u16string(o.word) + u" " + std::u16string(o.value);
    EXPECT_NE(playLine.find(u"[" + words + u"]"), std::u16string::npos) << Utf16ToUtf8(words);
    const size_t line = help.find(u"\n        " + words + u"  ");
    ASSERT_NE(line, std::u16string::npos) << Utf16ToUtf8(words);
    const size_t meaning = help.find_first_not_of(u' ', line + 9 + words.size());
    EXPECT_TRUE(std::u16string_view(help).substr(meaning).starts_with(o.meaning.substr(0, o.meaning.find(u'\n'))))
        << Utf16ToUtf8(words);
    console.err.clear();
    EXPECT_EQ(Run({u"--play", u"q.que", std::u16string(o.word)}), kExitBad);
    EXPECT_EQ(console.err, (std::vector<std::u16string>{std::u16string(o.word) + u" " + std::u16string(o.missing) +
                                                        u"; справка: mavek.exe --help"}));
  }
  for (const PlayOption& o : PlayOptions()) {
    const std::u16string value = o.byDefault.empty() ? u"r.tsv" : std::u16string(o.byDefault);
    EXPECT_THROW(Read({std::u16string(o.word), value, std::u16string(o.word), value}), BadArguments)
        << Utf16ToUtf8(o.word);
  }
}

TEST_F(PlayOptionsTable, EachOptionSetsWhatItSays) {
  const PlayRequest r = Read({u"--speed", u"2.5", u"--report", u"r.tsv", u"--pause", u"7", u"--repeat", u"3"});
  EXPECT_EQ(r.settings.RepeatCount, 3);
  EXPECT_EQ(r.settings.AnywayPause, 7);
  EXPECT_EQ(r.settings.speed.millionths, 2'500'000u);
  EXPECT_EQ(r.reportPath, u"r.tsv");
}

}  // namespace
}  // namespace mavek::test

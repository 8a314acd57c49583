// The speed factor: how it is written, how it divides every wait of a run, and the start
// command and the command line that set it.
#include <gtest/gtest.h>

#include "app/command_line_run.h"
#include "core/encoding/cp1251.h"
#include "core/text/queue_text.h"
#include "playback/engine.h"
#include "support/command_line_fixture.h"
#include "support/main_fixture.h"
#include "support/quiet_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

// Rounding to millionths comes before the range check, which decides the texts near an end:
// 0.09999995 becomes 100,000 and passes, while 0.0999994 becomes 99,999 and is refused. Only
// digits and a single point are taken, with at least one digit, so a sign, space, comma or
// exponent refuses the whole text.
TEST(PlaybackSpeed, FactorsWithADecimalPoint) {
  struct Case {
    const char16_t* text;
    uint32_t millionths;  // 0: refused
  };
  for (const Case& c : std::initializer_list<Case>{
           {u"1", 1'000'000},     {u"2", 2'000'000},    {u"0.5", 500'000},   {u".5", 500'000},
           {u"1.", 1'000'000},    {u"0.1", 100'000},    {u"10", 10'000'000}, {u"10.000", 10'000'000},
           {u"007", 7'000'000},   {u"1.25", 1'250'000}, {u"0.3333333", 333'333}, {u"0.6666665", 666'667},
           {u"0.0999994", 0},     {u"0.09999995", 100'000},  // rounded to millionths first
           {u"10.000001", 0},     {u"11", 0},           {u"100", 0},         {u"0", 0},
           {u"", 0},              {u".", 0},            {u"1,5", 0},         {u"-1", 0},
           {u"+1", 0},            {u" 1", 0},           {u"1 ", 0},          {u"1e1", 0},
           {u"1.2.3", 0},         {u"abc", 0}}) {
    // An empty result is turned into 0 so that one table covers accepted and refused texts. The
    // smallest accepted factor is 100,000, so 0 can't be confused with one.
    const auto speed = ParseSpeed(c.text);
    EXPECT_EQ(speed ? speed->millionths : 0u, c.millionths) << Utf16ToCp1251(c.text);
  }
}

// The wait is ms * 1000 * 1,000,000 / millionths. For 2 ms at factor 3 that is 666.67, so 667. The
// rows with UINT32_MAX need the product and the result held in 64 bits.
TEST(PlaybackSpeed, WaitsInMicrosecondsRoundedToTheNearest) {
  struct Case {
    uint32_t millionths, ms;
    uint64_t us;
  };
  for (const Case& c : std::initializer_list<Case>{{1'000'000, 10, 10'000},
                                                   {1'000'000, UINT32_MAX, uint64_t{UINT32_MAX} * 1000},
                                                   {2'000'000, 10, 5'000},
                                                   {500'000, 10, 20'000},
                                                   {3'000'000, 10, 3'333},   // 3333.33
                                                   {3'000'000, 2, 667},      // 666.67
                                                   {8'000'000, 1, 125},
                                                   {1'600'000, 1, 625},
                                                   {6'400'000, 1, 156},      // 156.25
                                                   {2'666'666, 1, 375},      // 375.0000938
                                                   {100'000, UINT32_MAX, uint64_t{UINT32_MAX} * 10'000},
                                                   {10'000'000, 0, 0}})
    EXPECT_EQ(PlaybackSpeed{c.millionths}.WaitUs(c.ms), c.us) << c.millionths << " " << c.ms;
  // One percent is 10,000 millionths, so 250 gives 2,500,000.
  EXPECT_EQ(SpeedFromPercent(100).millionths, 1'000'000u);
  EXPECT_EQ(SpeedFromPercent(250).millionths, 2'500'000u);
  EXPECT_EQ(SpeedFromPercent(5).millionths, 100'000u);  // the check refuses it; the run takes the end
  // 5000 percent would be factor 50, and is held to the upper end, 10.
  EXPECT_EQ(SpeedFromPercent(5000).millionths, 10'000'000u);
}

// A pause event, a typed text and the pause after each event: every wait divided, whole
// milliseconds still by Sleep, the rest by the finer wait; the schedule follows.
TEST(PlaybackSpeed, DividesEveryWaitOfTheRun) {
  struct Case {
    uint32_t millionths;
    Calls waits;
    std::vector<int64_t> scheduledUs;
  };
  const Case cases[] = {
      {1'000'000, {"Sleep(30)", "Sleep(100)", "Sleep(100)", "Sleep(100)", "Sleep(100)"}, {0, 130'000}},
      {2'000'000, {"Sleep(15)", "Sleep(50)", "Sleep(50)", "Sleep(50)", "Sleep(50)"}, {0, 65'000}},
      {3'000'000,
       {"Sleep(10)", "SleepMicroseconds(33333)", "SleepMicroseconds(33333)", "SleepMicroseconds(33333)",
        "SleepMicroseconds(33333)"},
       {0, 43'333}},
      {100'000, {"Sleep(300)", "Sleep(1000)", "Sleep(1000)", "Sleep(1000)", "Sleep(1000)"}, {0, 1'300'000}},
  };
  struct Steps : QuietReport {
    std::vector<int64_t> scheduledUs;
    void EventStarting(const PlaybackStep& s, const TQueueEvent&) override { scheduledUs.push_back(s.scheduledUs); }
  };
  for (const Case& c : cases) {
    Queue queue;
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, -30, ""}));
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecTypeText, 0, Utf16ToCp1251(u" Набрать текст: ab")}));
    RecordingDesktop desktop;
    Steps report;
    PlaybackContext ctx{queue, {1, 100, {c.millionths}}, desktop, report};
    PlayQueue(ctx);
    Calls waits;
    for (const std::string& call : desktop.calls)
      if (call.starts_with("Sleep")) waits.push_back(call);
    EXPECT_EQ(waits, c.waits) << c.millionths;
    EXPECT_EQ(report.scheduledUs, c.scheduledUs) << c.millionths;
  }
}

// A waiting step's time limit is the target's, not the queue's pace: speed leaves it whole.
TEST(PlaybackSpeed, LeavesTheLimitOfAWaitWhole) {
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText("mavek-queue 1\nwait-window appears 300 0 0 stay \"Nowhere\"\n", events));
  for (uint32_t millionths : {1'000'000u, 4'000'000u}) {
    Queue queue;
    queue.Append(std::make_unique<TQueueEvent>(events[0]));
    RecordingDesktop desktop;
    QuietReport report;
    PlaybackContext ctx{queue, {1, 0, {millionths}}, desktop, report};
    PlayQueue(ctx);
    EXPECT_EQ(desktop.nowUs, 300'000) << millionths;  // it gave up at its limit, no sooner
  }
}

TEST_F(MainFormTest, StartPlaysAtTheSpeedOfItsField) {
  Create();
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 40, CatalogueEntry(ecPause)}));
  // The field holds percent, so 400 is factor 4: the 40 ms pause becomes 10, and the 100 ms pause
  // after the event becomes 25.
  w.txtSpeed.SetText(u"400");
  w.txtSpeed.SetFocus();
  w.btnStart.SetFocus();  // the check takes the field
  ASSERT_FALSE(values.ParamError);
  form.btnStartClick(&w.btnStart);
  EXPECT_EQ(desktop.OnlyCalls("Sleep"), (Calls{"Sleep(10)", "Sleep(25)"}));
}

// Adds nothing to the fixture and only gives these tests their own suite name.
class SpeedOption : public CommandLineFixture {};

TEST_F(SpeedOption, DividesTheWaitsOrIsRefused) {
  const std::string text = "mavek-queue 1\npause 5\n";
  files.files[u"q.txt"] = {text.begin(), text.end()};
  EXPECT_EQ(Run({u"--play", u"q.txt", u"--speed", u"2.5", u"--pause", u"10"}), kExitDone);
  // 5 / 2.5 is the queue's own pause, and 10 / 2.5 the one given by --pause.
  EXPECT_EQ(desktop.calls, (Calls{"Sleep(2)", "Sleep(4)"}));
  for (const char16_t* bad : {u"0.05", u"12", u"2,5", u"fast"}) {
    // Calls and error lines pile up from run to run, so both are emptied before each refused
    // value; otherwise the waits of the good run would still be there.
    desktop.calls.clear();
    console.err.clear();
    EXPECT_EQ(Run({u"--play", u"q.txt", u"--speed", bad}), kExitBad) << Utf16ToCp1251(bad);
    // The refusal comes before playback sends a single call.
    EXPECT_TRUE(desktop.calls.empty());
    ASSERT_EQ(console.err.size(), 1u);
    EXPECT_EQ(console.err[0], u"--speed: «" + std::u16string(bad) +
                                  u"» - не число от 0.1 до 10 (десятичная точка - «.»); справка: mavek.exe --help");
  }
  // The option as the last argument, with no value after it, is refused as well.
  EXPECT_EQ(Run({u"--play", u"q.txt", u"--speed"}), kExitBad);
}

}  // namespace
}  // namespace mavek::test

// A queue that repeats until the stop key ends it: the engine's passes past any count, the
// title without a total, the window's "до остановки" and `--play ... --repeat forever`.
#include <gtest/gtest.h>

#include "support/command_line_fixture.h"
#include "support/main_fixture.h"
#include "support/playback_rig.h"

namespace mavek::test {
namespace {

// The stop key, pressed when the desktop's clock reaches a moment.
struct GuardAtClock : PlaybackGuard {
  explicit GuardAtClock(RecordingDesktop& d, int64_t atUs) : desktop(d) { desktop.interruptAtUs = atUs; }
  void Begin() override { ++begun; }
  void End() override { ++ended; }
  bool Stopped() const override { return desktop.nowUs >= desktop.interruptAtUs; }
  RecordingDesktop& desktop;
  int begun = 0, ended = 0;
};

size_t Count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

TQueueEvent Pause(int32_t ms) { return {0, 0, ecPause, ms, {}}; }

TEST(RepeatUntilStopped, PlaysPassAfterPassUntilTheStopKey) {
  PlaybackRig rig;
  rig.queue.Append(std::make_unique<TQueueEvent>(Pause(10)));
  rig.desktop.interruptAtUs = 1'005'000;  // during the 51st pass of 20 ms each
  PlaybackSettings settings{1, 10, {}, true};  // the count no longer counts
  EXPECT_TRUE(rig.PlayWith(settings, &rig.stop));
  // 50 whole passes, each a pause and the pause after it, and the 51st's pause, which the stop ends.
  EXPECT_EQ(Count(rig.desktop.calls, "Sleep(10)"), 101u);
}

TEST(RepeatUntilStopped, AnEmptyQueueEndsAtOnce) {
  PlaybackRig rig;
  PlaybackSettings settings{1, 10, {}, true};
  EXPECT_FALSE(rig.PlayWith(settings, nullptr));  // no pass could look at the stop key
  EXPECT_TRUE(rig.desktop.calls.empty());
}

TEST(RepeatUntilStopped, TheTitleCountsPassesWithoutATotal) {
  PlaybackStep step;
  step.index = 2;
  step.count = 5;
  step.pass = 11;
  step.passes = 0;
  EXPECT_EQ(ProgressTitle(u"Mavek", step), u"Mavek — 3/5, проход 12");
  step.pass = 3'000'000'000;  // past 32 bits
  EXPECT_EQ(ProgressTitle(u"Mavek", step), u"Mavek — 3/5, проход 3000000001");
  step.passes = 3;
  step.pass = 1;
  EXPECT_EQ(ProgressTitle(u"Mavek", step), u"Mavek — 3/5, проход 2/3");
}

class UntilStoppedWindowTest : public MainFormTest {
 protected:
  FakeCheckBox& chkUntilStopped = w.chkUntilStopped;
};

TEST_F(UntilStoppedWindowTest, TheBoxGreysTheCountAndStartPlaysUntilStopped) {
  // The window's handlers with a stop key.
  GuardAtClock guard(desktop, 1'005'000);
  TfrmMain played{view, values, desktop, dialogs, files, &guard};
  played.BindEvents();
  played.FormCreate(std::nullopt);
  played.AddEventToQueue(std::make_unique<TQueueEvent>(Pause(10)));
  chkUntilStopped.Click();
  EXPECT_FALSE(w.txtRepeatCount.Enabled());
  w.txtRepeatCount.SetText(u"x");  // greyed: not read, so not refused
  desktop.calls.clear();
  w.frmMain.captions.clear();
  w.btnStart.Click();
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(Count(desktop.calls, "Sleep(10)"), 10u);  // passes of 110 ms: the pause and the 100 ms after it
  EXPECT_EQ(guard.ended, 1);
  ASSERT_FALSE(w.frmMain.captions.empty());
  EXPECT_NE(std::find(w.frmMain.captions.begin(), w.frmMain.captions.end(), u"Mavek — 1/1, проход 6"),
            w.frmMain.captions.end());
  EXPECT_EQ(w.frmMain.caption, u"Mavek");  // its own again
  // Off again: the field counts, and is checked, as before.
  chkUntilStopped.Click();
  EXPECT_TRUE(w.txtRepeatCount.Enabled());
  w.btnStart.SetFocus();
  w.txtRepeatCount.SetFocus();
  w.btnStart.Click();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, mkError);
}

class ForeverCommandLineTest : public CommandLineFixture {};

TEST_F(ForeverCommandLineTest, RepeatForeverEndsWithStatusOneAtTheStopKey) {
  const std::string text = "mavek-queue 1\npause 5\n";
  files.files[u"q.txt"].assign(text.begin(), text.end());
  GuardAtClock guard(desktop, 1'000'000);
  CommandLineServices s{files, desktop, console, &guard, program};
  EXPECT_EQ(RunOptions({u"--play", u"q.txt", u"--repeat", u"forever", u"--pause", u"7"}, s), kExitStopped);
  EXPECT_GT(Count(desktop.calls, "Sleep(5)"), 80u);  // 83 passes of 12 ms before the stop
  EXPECT_TRUE(console.err.empty());
  // Any other word is still refused.
  EXPECT_EQ(RunOptions({u"--play", u"q.txt", u"--repeat", u"Forever"}, s), kExitBad);
}

}  // namespace
}  // namespace mavek::test

// Labels and jumps played against a fake desktop: how often a jump is taken, where it goes,
// when its condition holds, and the queue's check before any input.
#include <gtest/gtest.h>

#include "app/timing_report.h"
#include "core/encoding/cp1251.h"
#include "core/record/jumps.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "playback/coords.h"
#include "support/playback_rig.h"
#include "support/quiet_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

struct Rig : PlaybackRig {
  Rig() {
    desktop.windows = {FakeWindow{7, "Target"}};
  }
  Rig& Add(TQueueEvent e) {
    queue.Append(std::make_unique<TQueueEvent>(std::move(e)));
    return *this;
  }
  // A click at (x, 0): each click of a queue its own x, so that the order shows.
  Rig& Click(int32_t x) { return Add({x, 0, ecLeftClick, 0, MakeCaption(ecLeftClick, "")}); }
  Rig& Label(std::u16string_view name) { return Add(MakeLabel(Utf16ToCp1251(name))); }
  Rig& Goto(std::u16string_view name, int32_t count = 0, JumpCondition c = JumpCondition::Always) {
    return Add(MakeJump(Utf16ToCp1251(name), c, count));
  }
  // A window's wait that goes on when it misses: for "Target" it holds, for another title it misses.
  Rig& Wait(const char* title) {
    TQueueEvent e{0, 0, ecWaitWindow, 500, MakeCaption(ecWaitWindow, title)};
    e.Flags = kMayMissBit;
    return Add(e);
  }
  bool Play(int32_t passes = 1) { return PlayWith({passes, 0}, &stop); }
  // The x of every click, in order.
  std::vector<int32_t> Clicked() const {
    std::vector<int32_t> xs;
    for (const std::string& call : desktop.OnlyCalls("mouse_event(0x8002,")) {
      const int32_t dx = std::stoi(call.substr(call.find(',') + 1));
      for (int32_t x = 0; x < 1024; ++x)
        if (AbsoluteCoord(x, 1024) == dx) {
          xs.push_back(x);
          break;
        }
    }
    return xs;
  }
};

using Xs = std::vector<int32_t>;

// A queue, and the clicks it gives, in order, played once with nothing shown.
struct ClicksCase {
  const char* what;
  std::function<void(Rig&)> queue;
  Xs clicked;
};

void ExpectClicks(std::initializer_list<ClicksCase> cases) {
  for (const ClicksCase& c : cases) {
    Rig rig;
    c.queue(rig);
    EXPECT_FALSE(rig.Play()) << c.what;
    EXPECT_TRUE(rig.dialogs.calls.empty()) << c.what;
    EXPECT_EQ(rig.Clicked(), c.clicked) << c.what;
  }
}

TEST(PlaybackJumps, AJumpIsTakenItsCountOfTimesThenFallsThrough) {
  ExpectClicks({
      {"a loop of three clicks", [](Rig& r) { r.Label(u"начало").Click(1).Goto(u"начало", 2).Click(9); }, {1, 1, 1, 9}},
      {"a count of one", [](Rig& r) { r.Click(5).Label(u"a").Click(1).Goto(u"a", 1); }, {5, 1, 1}},
      {"back to the queue's first entry", [](Rig& r) { r.Label(u"a").Click(1).Click(2).Goto(u"a", 1); }, {1, 2, 1, 2}},
      {"forward, past a click", [](Rig& r) { r.Click(1).Goto(u"дальше").Click(2).Label(u"дальше").Click(3); }, {1, 3}},
      {"forward to the queue's last entry", [](Rig& r) { r.Click(1).Goto(u"конец").Click(2).Label(u"конец"); }, {1}},
      // The inner loop's count starts again each time the outer loop reaches it.
      {"nested loops",
       [](Rig& r) {
         r.Label(u"внешний").Label(u"внутренний").Click(1).Goto(u"внутренний", 2).Click(2).Goto(u"внешний", 1).Click(3);
       },
       {1, 1, 1, 2, 1, 1, 1, 2, 3}},
      // Letters are folded as in window titles: Cyrillic and Latin, either case.
      {"a name in another case", [](Rig& r) { r.Click(1).Goto(u"КОНЕЦ End").Click(2).Label(u"конец eNd").Click(3); }, {1, 3}},
  });
}

// "The last wait" is the one played last in the pass; before any, neither condition holds.
TEST(PlaybackJumps, AConditionLooksAtTheWaitPlayedLastInThePass) {
  ExpectClicks({
      {"missed: the jump past a click is taken",
       [](Rig& r) { r.Wait("Нет").Goto(u"x", 0, JumpCondition::IfMissed).Click(1).Label(u"x").Click(2); }, {2}},
      {"held: the jump on a miss falls through",
       [](Rig& r) { r.Wait("Target").Goto(u"x", 0, JumpCondition::IfMissed).Click(1).Label(u"x").Click(2); }, {1, 2}},
      {"held: the jump on a hold is taken",
       [](Rig& r) { r.Wait("Target").Goto(u"x", 0, JumpCondition::IfHeld).Click(1).Label(u"x").Click(2); }, {2}},
      {"missed: the jump on a hold falls through",
       [](Rig& r) { r.Wait("Нет").Goto(u"x", 0, JumpCondition::IfHeld).Click(1).Label(u"x").Click(2); }, {1, 2}},
      {"no wait yet: neither holds",
       [](Rig& r) {
         r.Goto(u"x", 0, JumpCondition::IfHeld).Goto(u"x", 0, JumpCondition::IfMissed).Click(1).Label(u"x").Click(2);
       },
       {1, 2}},
      {"the last of two waits counts",
       [](Rig& r) { r.Wait("Нет").Wait("Target").Goto(u"x", 0, JumpCondition::IfMissed).Click(1).Label(u"x"); }, {1}},
  });
}

// A loop that repeats until the wait holds: the wait misses twice, then the window is there.
TEST(PlaybackJumps, ALoopRepeatsUntilAWaitHolds) {
  Rig rig;
  rig.desktop.windows.clear();
  int looks = 0;
  rig.desktop.afterWait = [&] {
    if (rig.desktop.nowUs >= 1'200'000) rig.desktop.windows = {FakeWindow{7, "Target"}};
    ++looks;
  };
  rig.Label(u"снова").Click(1).Wait("Target").Goto(u"снова", 0, JumpCondition::IfMissed).Click(2);
  EXPECT_FALSE(rig.Play());
  EXPECT_EQ(rig.Clicked(), (Xs{1, 1, 1, 2}));
}

// Every pass starts its counts and its last wait afresh.
TEST(PlaybackJumps, EveryPassStartsAfresh) {
  Rig rig;
  rig.Goto(u"x", 0, JumpCondition::IfMissed).Click(1).Label(u"x").Label(u"loop").Click(2).Goto(u"loop", 1).Wait("Нет");
  EXPECT_FALSE(rig.Play(2));
  EXPECT_EQ(rig.Clicked(), (Xs{1, 2, 2, 1, 2, 2}));
}

// A jump without a limit loops until the stop key ends it.
TEST(PlaybackJumps, ALoopWithoutALimitEndsByTheStopKey) {
  Rig rig;
  rig.desktop.interruptAtUs = 5'000'000;
  rig.Label(u"a").Click(1).Add({0, 0, ecPause, 100, MakeCaption(ecPause, "")}).Goto(u"a");
  EXPECT_TRUE(rig.Play());
  EXPECT_EQ(rig.Clicked().size(), 50u);
  EXPECT_TRUE(rig.dialogs.calls.empty());
}

// A label and a jump play as nothing: no input and no pause after them.
TEST(PlaybackJumps, LabelsAndJumpsTakeNoTime) {
  Rig rig;
  rig.Click(1).Label(u"a").Goto(u"b").Label(u"b").Click(2);
  EXPECT_FALSE(rig.PlayWith({1, 100}, &rig.stop));
  EXPECT_EQ(rig.desktop.nowUs, 200'000);  // the pause after each click alone
  EXPECT_EQ(rig.Clicked(), (Xs{1, 2}));
}

// The queue is checked before any input: the first wrong step stops the run, named.
TEST(PlaybackJumps, AJumpThatCannotPlayStopsTheRunBeforeAnyInput) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> queue;
    int index;  // the step named, from 0
    const char16_t* text;
  };
  const Case cases[] = {
      {"no such label", [](Rig& r) { r.Click(1).Label(u"начало").Goto(u"конец").Click(2); }, 2,
       u"\n\rШаг 3: нет метки «конец». Воспроизведение не начато."},
      {"two labels of one name", [](Rig& r) { r.Label(u"Конец").Click(1).Label(u"КОНЕЦ").Click(2); }, 2,
       u"\n\rШаг 3: метка «КОНЕЦ» уже есть в шаге 1. Воспроизведение не начато."},
      {"a loop over nothing", [](Rig& r) { r.Click(1).Label(u"a").Label(u"b").Goto(u"a", 3).Click(2); }, 3,
       u"\n\rШаг 4: между меткой «a» и переходом к ней нет шага, который ждёт или вводит: такой цикл только занимал бы "
       u"процессор. Воспроизведение не начато."},
      {"a jump to itself", [](Rig& r) { r.Click(1).Label(u"a").Goto(u"a").Click(2); }, 2,
       u"\n\rШаг 3: между меткой «a» и переходом к ней нет шага, который ждёт или вводит: такой цикл только занимал бы "
       u"процессор. Воспроизведение не начато."},
      {"a negative count", [](Rig& r) { r.Label(u"a").Click(1).Goto(u"a", -1); }, 2,
       u"\n\rШаг 3: число переходов -1 меньше нуля. Воспроизведение не начато."},
      {"the first of two", [](Rig& r) { r.Goto(u"нет").Click(1).Goto(u"тоже нет"); }, 0,
       u"\n\rШаг 1: нет метки «нет». Воспроизведение не начато."},
  };
  for (const Case& c : cases) {
    Rig rig;
    c.queue(rig);
    EXPECT_FALSE(rig.Play(3)) << c.what;
    ASSERT_EQ(rig.dialogs.calls.size(), 1u) << c.what;
    EXPECT_EQ(rig.dialogs.calls[0].text, c.text) << c.what;
    EXPECT_EQ(rig.dialogs.calls[0].kind, mkError) << c.what;
    EXPECT_EQ(rig.lstQueue.ItemIndex(), c.index) << c.what;
    EXPECT_TRUE(rig.desktop.OnlyCalls("mouse_event").empty()) << c.what;
  }
}

// A forward jump needs nothing between, and a loop over a wait or a pause is no spin.
TEST(PlaybackJumps, ALoopOverAStepThatWaitsIsAllowed) {
  for (const TQueueEvent& step : {TQueueEvent{0, 0, ecPause, 10, MakeCaption(ecPause, "")},
                                  TQueueEvent{0, 0, ecKeys, 0x41, MakeCaption(ecKeys, "A")}}) {
    Rig rig;
    rig.Goto(u"b").Label(u"b").Label(u"a").Add(step).Goto(u"a", 2).Click(1);
    EXPECT_FALSE(rig.Play());
    EXPECT_TRUE(rig.dialogs.calls.empty()) << int(step.EventCode);
    EXPECT_EQ(rig.Clicked(), Xs{1});
  }
}

// The timing report: a jump taken has its own line with the index it jumped to, and the
// event after it is planned from it.
TEST(PlaybackJumps, TheTimingReportGivesAJumpItsLine) {
  struct Timed : QuietReport {
    TimingReport timing;
    void EventStarting(const PlaybackStep& s, const TQueueEvent& e) override { timing.Add(s, e); }
  } report;
  Rig rig;
  rig.Label(u"a").Click(1).Goto(u"a", 1).Click(2);
  PlaybackContext ctx{rig.queue, {1, 100}, rig.desktop, report};
  EXPECT_FALSE(PlayQueue(ctx));
  EXPECT_EQ(report.timing.Text(),
            "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us\n"
            "1\t1\tlabel\t0\t0\t0\n"
            "1\t2\tclick left\t0\t0\t0\n"
            "1\t3\tgoto 1\t100000\t100000\t0\n"
            "1\t1\tlabel\t100000\t100000\t0\n"
            "1\t2\tclick left\t100000\t100000\t0\n"
            "1\t3\tgoto\t200000\t200000\t0\n"
            "1\t4\tclick left\t200000\t200000\t0\n"
            "# events\t7\n"
            "# worst_late_us\t0\n"
            "# median_late_us\t0\n"
            "# late_over_1ms\t0\n");
}

}  // namespace
}  // namespace mavek::test

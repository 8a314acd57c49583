// The steps that wait, played against a fake desktop whose window opens late and
// elsewhere, or whose colour changes: where the points go afterwards, what a limit that
// passes does, and that the stop key ends a wait.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "playback/coords.h"
#include "playback/engine.h"
#include "support/fake_ui.h"
#include "support/main_fixture.h"
#include "support/playback_rig.h"
#include "support/quiet_report.h"
#include "support/recording_desktop.h"
#include "ui/playback_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

// The window "Target" was made with its client area at (104, 130), the window at
// (100, 100)-(500, 400); it opens at opensUs, 150 px right and 50 px up.
struct Rig : PlaybackRig {
  int64_t opensUs = 2'000'000;
  ScreenPoint shift{150, -50};
  bool mayMiss = false;  // the waits added from now on go on when they miss

  Rig() {
    desktop.afterWait = [this] { Update(); };
  }
  void Update() {
    desktop.windows = {FakeWindow{1, "Other"}};
    if (desktop.nowUs < opensUs) return;
    FakeWindow w{7, "Target"};
    w.rect = {100 + shift.x, 100 + shift.y, 500 + shift.x, 400 + shift.y};
    w.client = {104 + shift.x, 130 + shift.y};
    desktop.windows.push_back(w);
  }
  Rig& Add(TQueueEvent e) {
    queue.Append(std::make_unique<TQueueEvent>(std::move(e)));
    return *this;
  }
  Rig& Click(int32_t x, int32_t y) { return Add({x, y, ecLeftClick, 0, MakeCaption(ecLeftClick, "")}); }
  Rig& WaitWindow(int32_t limitMs, bool relative, const char16_t* pattern = u"Targ*",
                  WindowState state = WindowState::Appears) {
    TQueueEvent e{104, 130, ecWaitWindow, limitMs, MakeCaption(ecWaitWindow, Utf16ToCp1251(pattern))};
    e.Extra = {static_cast<uint8_t>(state), static_cast<uint8_t>(relative ? kRelativePoints : 0), 0};
    e.Flags = mayMiss ? kMayMissBit : 0;
    return Add(e);
  }
  Rig& WaitColour(int32_t x, int32_t y, uint32_t colour, uint8_t tolerance, int32_t limitMs) {
    TQueueEvent e{x, y, ecWaitColour, limitMs, MakeCaption(ecWaitColour, "")};
    SetWaitedColour(e, colour);
    e.Tolerance = tolerance;
    e.Flags = mayMiss ? kMayMissBit : 0;
    return Add(e);
  }
  // Plays with AnywayPause 0; answers whether the stop key stopped it.
  bool Play(int32_t passes = 1) {
    Update();
    return PlayWith({passes, 0}, &stop);
  }
};

// When each step was scheduled and when it started.
struct StartLog : QuietReport {
  std::vector<std::pair<int64_t, int64_t>> steps;  // scheduled and started
  void EventStarting(const PlaybackStep& s, const TQueueEvent&) override { steps.push_back({s.scheduledUs, s.startedUs}); }
};

TEST(PlaybackWait, PointsInsideTheWindowFollowItWhereItOpened) {
  Rig rig;
  rig.Click(150, 200).WaitWindow(10'000, true).Click(150, 200).Click(20, 20).Click(499, 399);
  EXPECT_FALSE(rig.Play());
  EXPECT_EQ(rig.Points(), (Calls{rig.ClickCall(150, 200), rig.ClickCall(300, 150), rig.ClickCall(20, 20),
                                 rig.ClickCall(649, 349)}));
  EXPECT_TRUE(rig.dialogs.calls.empty());
  // Nothing was clicked while it waited, and it went on within 50 ms of the window.
  EXPECT_GE(rig.desktop.nowUs, rig.opensUs);
  EXPECT_LT(rig.desktop.nowUs, rig.opensUs + 50'000);
}

// Only the pause after the step is added.
TEST(PlaybackWait, WithTheOptionOffOrTheWindowInPlaceEveryCallIsAsWithoutTheWait) {
  Rig without;
  without.Click(150, 200).Click(20, 20);
  without.Play();
  for (bool relative : {false, true}) {
    Rig rig;
    rig.opensUs = 0;  // there already: the wait costs no call
    if (relative) rig.shift = {0, 0};
    rig.WaitWindow(10'000, relative).Click(150, 200).Click(20, 20);
    rig.Play();
    EXPECT_EQ(rig.desktop.OnlyCalls("mouse_event"), without.desktop.OnlyCalls("mouse_event")) << relative;
    EXPECT_TRUE(rig.desktop.OnlyCalls("SleepCoarse").empty()) << relative;
  }
}

TEST(PlaybackWait, AWaitWithTheOptionOffEndsTheShiftAndEachPassStartsUnshifted) {
  Rig rig;
  rig.opensUs = 0;
  rig.Click(150, 200).WaitWindow(10'000, true).Click(150, 200).WaitWindow(10'000, false).Click(150, 200);
  rig.Play(2);
  const std::string plain = rig.ClickCall(150, 200), moved = rig.ClickCall(300, 150);
  EXPECT_EQ(rig.Points(), (Calls{plain, moved, plain, plain, moved, plain}));
}

TEST(PlaybackWait, AColourWaitReadsItsPointMovedWithTheWindow) {
  Rig rig;
  rig.opensUs = 0;
  rig.desktop.afterWait = [&] {
    rig.Update();
    if (rig.desktop.nowUs >= 1'000'000) rig.desktop.pixels[{300, 150}] = 0x3020FF;
  };
  rig.WaitWindow(10'000, true).WaitColour(150, 200, 0x3020F0, 15, 5'000).Click(150, 200);
  rig.Play();
  EXPECT_TRUE(rig.dialogs.calls.empty());
  EXPECT_GE(rig.desktop.nowUs, 1'000'000);
  EXPECT_LT(rig.desktop.nowUs, 1'050'000);
  EXPECT_EQ(rig.Points(), Calls{rig.ClickCall(300, 150)});
}

// A limit that passes: the message names the step and what it waited for, the entry is
// selected, what was held is released, and nothing more is sent.
TEST(PlaybackWait, ALimitThatPassesEndsThePlayback) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> wait;
    const char16_t* text;
  };
  const Case cases[] = {
      {"window", [](Rig& r) { r.WaitWindow(1'500, true, u"* — Блокнот"); }, u"\n\rНе дождались окна «* — Блокнот» (1,5 с)"},
      {"in front", [](Rig& r) { r.WaitWindow(1'000, true, u"Targ*", WindowState::InFront); },
       u"\n\rНе дождались окна «Targ*» впереди (1 с)"},
      {"closes", [](Rig& r) { r.WaitWindow(2'000, false, u"Other", WindowState::Closes); },
       u"\n\rНе дождались, пока закроется окно «Other» (2 с)"},
      {"colour", [](Rig& r) { r.WaitColour(5, 6, 0x0080FF, 0, 10'000); },
       u"\n\rНе дождались цвета #FF8000 (X=5; Y=6) (10 с)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.opensUs = INT64_MAX;
    rig.Add({150, 200, ecLeftDown, 0, ""});
    c.wait(rig);
    rig.Click(150, 200);
    EXPECT_FALSE(rig.Play(3)) << c.what;
    ASSERT_EQ(rig.dialogs.calls.size(), 1u) << c.what;
    EXPECT_EQ(rig.dialogs.calls[0].text, std::u16string(c.text)) << c.what;
    EXPECT_EQ(rig.dialogs.calls[0].kind, mkError);
    EXPECT_EQ(rig.lstQueue.ItemIndex(), 1) << c.what;
    const Calls pointer = rig.desktop.OnlyCalls("mouse_event");
    EXPECT_EQ(pointer.back(), "mouse_event(0x4,0,0,0,0)") << c.what;  // the release, and nothing after it
    EXPECT_EQ(pointer.size(), 3u) << c.what;
  }
}

// A wait that may miss: when its limit passes, the run goes on with the next step, at once
// and with nothing shown, whatever the kind and the state waited for.
TEST(PlaybackWait, AWaitThatMayMissGoesOnWhenItsLimitPasses) {
  const std::function<void(Rig&)> waits[] = {
      [](Rig& r) { r.WaitWindow(1'500, true, u"* — Блокнот"); },
      [](Rig& r) { r.WaitWindow(1'000, true, u"Targ*", WindowState::InFront); },
      [](Rig& r) { r.WaitWindow(2'000, false, u"Other", WindowState::Closes); },
      [](Rig& r) { r.WaitColour(5, 6, 0x0080FF, 0, 10'000); },
  };
  int which = 0;
  for (const auto& wait : waits) {
    Rig rig;
    rig.opensUs = INT64_MAX;
    rig.mayMiss = true;
    rig.Click(10, 10);
    wait(rig);
    rig.Click(150, 200);
    const int64_t limitUs = int64_t{rig.queue.At(1).Param} * 1000;
    EXPECT_FALSE(rig.Play(2)) << which;
    EXPECT_TRUE(rig.dialogs.calls.empty()) << which;
    const std::string first = rig.ClickCall(10, 10), after = rig.ClickCall(150, 200);
    EXPECT_EQ(rig.Points(), (Calls{first, after, first, after})) << which;
    // Each pass waited its limit, and went on within a look of it.
    EXPECT_GE(rig.desktop.nowUs, 2 * limitUs) << which;
    EXPECT_LT(rig.desktop.nowUs, 2 * (limitUs + 50'000)) << which;
    ++which;
  }
}

// A missed wait ends the shift of the window's wait before it, as a held one does, and
// begins none of its own; the event after it is not late by it.
TEST(PlaybackWait, AMissedWaitEndsTheShiftAndCountsAtItsRealLength) {
  StartLog report;
  Rig rig;
  rig.opensUs = 0;
  rig.WaitWindow(10'000, true).Click(150, 200);
  rig.mayMiss = true;
  rig.WaitWindow(700, true, u"Never").Click(150, 200);
  rig.Update();
  PlaybackContext ctx{rig.queue, {1, 100}, rig.desktop, report};
  EXPECT_FALSE(PlayQueue(ctx));
  EXPECT_EQ(rig.Points(), (Calls{rig.ClickCall(300, 150), rig.ClickCall(150, 200)}));
  ASSERT_EQ(report.steps.size(), 4u);
  EXPECT_GE(report.steps[3].second - report.steps[2].second, 700'000 + 100'000);
  EXPECT_EQ(report.steps[3].first, report.steps[3].second);
}

// Leave to miss is for the limit alone: a colour's point on no monitor still stops the run.
TEST(PlaybackWait, AWaitThatMayMissAtAPointOnNoMonitorStillStops) {
  Rig rig;
  rig.mayMiss = true;
  rig.WaitColour(5000, 100, 0, 0, 1'000).Click(150, 200);
  EXPECT_FALSE(rig.Play());
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text,
            u"\n\rШаг 1, проход 1: точка (5000, 100) не лежит ни на одном мониторе. Воспроизведение остановлено.");
  EXPECT_TRUE(rig.Points().empty());
}

// A colour at a point on no monitor is never there: the run stops before the step, as
// for a pointer event at such a point, without a look; also where a window's wait moved it.
TEST(PlaybackWait, AColourWaitAtAPointOnNoMonitorStopsTheRunBeforeIt) {
  struct Case {
    const char* what;
    ScreenPoint shift;   // how far the window opened from where it was
    ScreenPoint point;   // the step's
    const char16_t* text;
  };
  const Case cases[] = {
      {"off the screen", {0, 0}, {5000, 100},
       u"\n\rШаг 2, проход 1: точка (5000, 100) не лежит ни на одном мониторе. Воспроизведение остановлено."},
      {"moved off it with the window", {900, 0}, {150, 200},
       u"\n\rШаг 2, проход 1: точка (1050, 200) не лежит ни на одном мониторе. Воспроизведение остановлено."},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.opensUs = 0;
    rig.shift = c.shift;
    rig.desktop.interruptAtUs = 3'600'000'000;  // an hour: what a wait without a check would reach
    rig.WaitWindow(10'000, true).WaitColour(c.point.x, c.point.y, 0x000000, 255, 0).Click(150, 200);
    EXPECT_FALSE(rig.Play()) << c.what;
    ASSERT_EQ(rig.dialogs.calls.size(), 1u) << c.what;
    EXPECT_EQ(rig.dialogs.calls[0].text, std::u16string(c.text)) << c.what;
    EXPECT_EQ(rig.dialogs.calls[0].kind, mkError) << c.what;
    EXPECT_EQ(rig.lstQueue.ItemIndex(), 1) << c.what;
    EXPECT_TRUE(rig.desktop.OnlyCalls("SleepCoarse").empty()) << c.what;
    EXPECT_TRUE(rig.Points().empty()) << c.what;
  }
}

// A window that is there but minimized lies near (-32000, -32000): the wait holds only
// once it is restored, and the points follow it to where it shows.
TEST(PlaybackWait, AMinimizedWindowAppearsWhenItIsRestored) {
  for (WindowState state : {WindowState::Appears, WindowState::InFront}) {
    Rig rig;
    rig.opensUs = 0;
    const int64_t restoredUs = 1'500'000;
    rig.desktop.afterWait = [&] {
      rig.Update();
      FakeWindow& w = rig.desktop.windows.back();
      rig.desktop.foreground = w.handle;
      if (rig.desktop.nowUs >= restoredUs) return;
      w.minimized = true;
      w.rect = {-32000, -32000, -31840, -31972};
      w.client = {-31997, -31971};
    };
    rig.desktop.afterWait();
    rig.WaitWindow(10'000, true, u"Targ*", state).Click(150, 200);
    EXPECT_FALSE(rig.PlayWith({1, 0}, &rig.stop));
    EXPECT_TRUE(rig.dialogs.calls.empty()) << int(state);
    EXPECT_GE(rig.desktop.nowUs, restoredUs) << int(state);
    EXPECT_EQ(rig.Points(), Calls{rig.ClickCall(300, 150)}) << int(state);
  }
}

// A window's wait from a file whose pattern any window matches (none for "закроется")
// stops the run before its first look, naming the step.
TEST(PlaybackWait, AWaitForAnyWindowStopsTheRunBeforeIt) {
  struct Case {
    std::string caption;
    WindowState state;
    const char16_t* shown;  // the pattern as the message gives it
  };
  const Case cases[] = {
      {MakeCaption(ecWaitWindow, ""), WindowState::Appears, u""},
      {MakeCaption(ecWaitWindow, "*"), WindowState::Closes, u"*"},
      {MakeCaption(ecWaitWindow, "***"), WindowState::InFront, u"***"},
      {"Target", WindowState::Appears, u""},  // no catalogue entry: no pattern
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.opensUs = 0;
    rig.desktop.foreground = 7;
    rig.desktop.interruptAtUs = 3'600'000'000;  // an hour: what a wait that never holds would reach
    TQueueEvent e{104, 130, ecWaitWindow, 0, c.caption};
    e.Extra = {static_cast<uint8_t>(c.state), kRelativePoints, 0};
    rig.Click(1, 1).Add(e).Click(150, 200);
    EXPECT_FALSE(rig.Play(2)) << c.caption;
    ASSERT_EQ(rig.dialogs.calls.size(), 1u) << c.caption;
    EXPECT_EQ(rig.dialogs.calls[0].text, u"\n\rШаг 2, проход 1: окно «" + std::u16string(c.shown) +
                                             u"» не ждём: шаблон не может быть пустым или состоять из одних «*». "
                                             u"Воспроизведение остановлено.")
        << c.caption;
    EXPECT_EQ(rig.lstQueue.ItemIndex(), 1) << c.caption;
    EXPECT_EQ(rig.desktop.nowUs, 0) << c.caption;
    EXPECT_EQ(rig.Points(), Calls{rig.ClickCall(1, 1)}) << c.caption;
  }
}

TEST(PlaybackWait, TheStopKeyEndsAWait) {
  Rig rig;
  rig.opensUs = INT64_MAX;
  rig.desktop.interruptAtUs = 3'210'000;
  rig.WaitWindow(0, true).Click(150, 200);
  EXPECT_TRUE(rig.Play());
  EXPECT_EQ(rig.desktop.nowUs, 3'210'000);
  EXPECT_TRUE(rig.Points().empty());
  EXPECT_TRUE(rig.dialogs.calls.empty());
}

// The event after a wait is not late by the wait: the schedule takes the wait's real length.
TEST(PlaybackWait, TheScheduleCountsAWaitAtItsRealLength) {
  StartLog report;
  Rig rig;
  rig.WaitWindow(10'000, false).Click(1, 1);
  rig.Update();
  PlaybackContext ctx{rig.queue, {1, 100}, rig.desktop, report};
  PlayQueue(ctx);
  ASSERT_EQ(report.steps.size(), 2u);
  EXPECT_GE(report.steps[1].second, rig.opensUs + 100'000);
  EXPECT_EQ(report.steps[1].first, report.steps[1].second);
}

}  // namespace
}  // namespace mavek::test

// The waiting of the steps that wait, against a fake desktop whose windows come and go as
// its clock moves; and the shift of the points that follow a window.
#include <gtest/gtest.h>

#include "playback/waiting.h"
#include "support/recording_desktop.h"

namespace mavek::test {
namespace {

// A desktop whose window of the title "Target" shows at appearUs (never: -1) and goes at goneUs.
// Each wait ends lateUs late, and each look takes lookUs.
struct World {
  RecordingDesktop d;
  int64_t appearUs = -1, goneUs = -1, lateUs = 0, lookUs = 0;
  std::vector<int64_t> looks;  // the clock at each look

  World() {
    d.afterWait = [this] {
      d.nowUs += lateUs;
      Update();
    };
  }
  void Update() {
    const bool shown = appearUs >= 0 && d.nowUs >= appearUs && (goneUs < 0 || d.nowUs < goneUs);
    d.windows.clear();
    d.windows.push_back(FakeWindow{1, "Other"});
    if (shown) d.windows.push_back(FakeWindow{7, "Target"});
  }
  bool Wait(uint32_t limitMs, WindowState state, uint32_t everyMs = kWaitEveryMs) {
    Update();
    WindowHandle found = 0;
    return WaitUntil(
        d, limitMs, everyMs,
        [&] {
          looks.push_back(d.nowUs);
          d.nowUs += lookUs;
          return WindowStateHolds(d, "tar*", state, found);
        },
        [](int64_t) {});
  }
};

TEST(Waiting, GoesOnAtTheFirstLookThatFindsTheStateAndLooksAtLeastEvery50Ms) {
  World w;
  w.appearUs = 2'000'000;
  EXPECT_TRUE(w.Wait(10'000, WindowState::Appears));
  EXPECT_GE(w.looks.back(), 2'000'000);
  EXPECT_LT(w.looks.back(), 2'000'000 + 50'000);
  for (size_t i = 1; i < w.looks.size(); ++i) EXPECT_LE(w.looks[i] - w.looks[i - 1], 50'000);
  for (const std::string& c : w.d.calls) EXPECT_EQ(c.rfind("SleepCoarse(", 0), 0u) << c;  // no spun wait
}

// The next look is due 50 ms (or the wait's own span) after the last one began, less what
// the desktop says its sleeps may end late by: no sooner, and no later even when a sleep
// ends that late and a look takes its time.
TEST(Waiting, LooksAsSeldomAsKeepsWithinItsSpanOfTheLastLook) {
  struct Case {
    uint32_t lateMs;  // what the desktop says, and what each sleep then takes beyond its time
    int64_t lookUs;
    uint32_t everyMs = kWaitEveryMs;
  };
  for (const Case c : {Case{16, 0}, Case{5, 0}, Case{0, 0}, Case{16, 3'000}, Case{5, 2'500}, Case{16, 0, 100},
                       Case{3, 12'000, 100}, Case{0, 0, 100}}) {
    World w;
    w.d.coarseLateMs = c.lateMs;
    w.lateUs = int64_t{c.lateMs} * 1000;
    w.lookUs = c.lookUs;
    EXPECT_FALSE(w.Wait(10'000, WindowState::Appears, c.everyMs));
    ASSERT_GT(w.looks.size(), 2u);
    const int64_t spanUs = int64_t{c.everyMs} * 1000;
    for (size_t i = 1; i + 1 < w.looks.size(); ++i) {  // the last look is at the limit
      EXPECT_LE(w.looks[i] - w.looks[i - 1], spanUs) << c.lateMs << " " << c.lookUs << " look " << i;
      EXPECT_GT(w.looks[i] - w.looks[i - 1], spanUs - 1'000) << c.lateMs << " " << c.lookUs << " look " << i;
    }
  }
}

TEST(Waiting, AStateThatHoldsAlreadyCostsNoWait) {
  World w;
  w.appearUs = 0;
  EXPECT_TRUE(w.Wait(10'000, WindowState::Appears));
  EXPECT_TRUE(w.d.calls.empty());
  EXPECT_EQ(w.d.nowUs, 0);
}

TEST(Waiting, TheLimitEndsItAfterALastLookAtTheLimit) {
  World w;
  EXPECT_FALSE(w.Wait(1'000, WindowState::Appears));
  EXPECT_EQ(w.looks.back(), 1'000'000);
  EXPECT_EQ(w.d.nowUs, 1'000'000);
  w.looks.clear();
  w.appearUs = 1'000'000;  // there at the last look
  w.d.nowUs = 0;
  EXPECT_TRUE(w.Wait(1'000, WindowState::Appears));
}

TEST(Waiting, LimitZeroWaitsWithoutEnd) {
  World w;
  w.appearUs = 3'600'000'000;  // an hour
  EXPECT_TRUE(w.Wait(0, WindowState::Appears));
  EXPECT_GE(w.d.nowUs, 3'600'000'000);
}

TEST(Waiting, ClosesWhenNoVisibleWindowOfAnotherProcessMatches) {
  World w;
  w.appearUs = 0;
  w.goneUs = 500'000;
  EXPECT_TRUE(w.Wait(10'000, WindowState::Closes));
  EXPECT_GE(w.d.nowUs, 500'000);
  EXPECT_LT(w.d.nowUs, 550'000);
}

TEST(Waiting, WindowStatesByTitleVisibilityProcessAndFront) {
  RecordingDesktop d;
  FakeWindow own{1, "Target"}, hidden{2, "Target"}, other{3, "Other"}, target{4, "TARGET"}, second{5, "Target"};
  own.pid = d.ownPid;
  hidden.visible = false;
  d.windows = {own, hidden, other, target, second};
  WindowHandle found = 0;
  EXPECT_TRUE(WindowStateHolds(d, "target", WindowState::Appears, found));
  EXPECT_EQ(found, 4u);  // the first in z-order that is visible and not the program's own
  EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::Closes, found));
  EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::InFront, found));  // nothing in front
  d.foreground = 1;  // the program's own
  EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::InFront, found));
  d.foreground = 3;
  EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::InFront, found));
  d.foreground = 5;  // any matching window in front, not only the first
  EXPECT_TRUE(WindowStateHolds(d, "target", WindowState::InFront, found));
  EXPECT_EQ(found, 5u);
  EXPECT_TRUE(WindowStateHolds(d, "nothing", WindowState::Closes, found));
  EXPECT_EQ(found, 0u);
}

// The recorder takes a real title as the pattern, and a title may hold a `*` of its own
// (an editor's mark of an unsaved file): a window whose whole title is the pattern comes
// before a higher one that the pattern only matches.
TEST(Waiting, AWindowWhoseTitleIsThePatternComesFirst) {
  const std::string unsaved = "*1.txt - Notepad";
  struct Case {
    const char* what;
    std::vector<FakeWindow> windows;  // topmost first
    WindowHandle found;
  };
  FakeWindow saved{11, "21.txt - Notepad"}, same{12, unsaved}, upper{13, "*1.TXT - NOTEPAD"}, below{14, unsaved};
  FakeWindow minimized = same, own = same;
  minimized.minimized = true;
  own.handle = 15, own.pid = 1000;
  const Case cases[] = {
      {"the whole title below one it matches", {saved, same}, 12},
      {"letters of either case", {saved, upper}, 13},
      {"then the first in z-order", {saved, same, below}, 12},
      {"none whose whole title it is: the first that matches", {FakeWindow{16, "x1.txt - Notepad"}, saved}, 16},
      {"the whole title minimized: the first shown that matches", {saved, minimized}, 11},
      {"the whole title the program's own", {saved, own}, 11},
  };
  for (const Case& c : cases) {
    RecordingDesktop d;
    d.windows = c.windows;
    WindowHandle found = 0;
    EXPECT_TRUE(WindowStateHolds(d, unsaved, WindowState::Appears, found)) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
  }
}

// A minimized window, or one the system cloaks (on another virtual desktop), has not
// appeared and is not in front; nor has it closed.
TEST(Waiting, AMinimizedOrCloakedWindowHasNeitherAppearedNorClosed) {
  for (bool cloaked : {false, true}) {
    RecordingDesktop d;
    FakeWindow off{7, "Target"};
    (cloaked ? off.cloaked : off.minimized) = true;
    d.windows = {FakeWindow{1, "Other"}, off};
    d.foreground = 7;
    WindowHandle found = 0;
    EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::Appears, found)) << cloaked;
    EXPECT_EQ(found, 0u) << cloaked;
    EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::InFront, found)) << cloaked;
    EXPECT_FALSE(WindowStateHolds(d, "target", WindowState::Closes, found)) << cloaked;
    d.windows[1].minimized = d.windows[1].cloaked = false;  // shown again
    EXPECT_TRUE(WindowStateHolds(d, "target", WindowState::Appears, found)) << cloaked;
    EXPECT_EQ(found, 7u) << cloaked;
    EXPECT_TRUE(WindowStateHolds(d, "target", WindowState::InFront, found)) << cloaked;
    EXPECT_EQ(found, 7u) << cloaked;
  }
}

TEST(Waiting, ColourWithinTheToleranceOfEachChannel) {
  struct Case {
    uint32_t colour, wanted;
    int tolerance;
    bool near;
  };
  const Case cases[] = {
      {0x102030, 0x102030, 0, true},  {0x102031, 0x102030, 0, false}, {0x102031, 0x102030, 1, true},
      {0x0F2030, 0x102030, 1, true},  {0x122030, 0x102030, 1, false}, {0x10202E, 0x102030, 1, false},
      {0xFFFFFF, 0x000000, 255, true}, {CLR_INVALID_, 0xFFFFFF, 255, false},  // off the screen
  };
  for (const Case& c : cases) EXPECT_EQ(ColourNear(c.colour, c.wanted, c.tolerance), c.near) << std::hex << c.colour;
}

TEST(PointShift, MovesThePointsInsideTheWindowAsItWasByHowFarItMoved) {
  PointShift s;
  EXPECT_EQ(s.Apply({150, 150}), (ScreenPoint{150, 150}));
  // Made with the client area at (104, 130); found at (254, 80), the window 400 x 300 at (250, 50).
  s.Follow({104, 130}, {254, 80}, {250, 50, 650, 350});
  EXPECT_EQ(s.Apply({100, 100}), (ScreenPoint{250, 50}));   // the window's top left corner as it was
  EXPECT_EQ(s.Apply({499, 399}), (ScreenPoint{649, 349}));  // its last pixel
  EXPECT_EQ(s.Apply({500, 200}), (ScreenPoint{500, 200}));  // outside: as it is
  EXPECT_EQ(s.Apply({99, 200}), (ScreenPoint{99, 200}));
  s.Follow({104, 130}, {104, 130}, {100, 100, 500, 400});  // where it was
  EXPECT_EQ(s.Apply({150, 150}), (ScreenPoint{150, 150}));
  s.Follow({104, 130}, {254, 80}, {250, 50, 650, 350});
  s.Clear();
  EXPECT_EQ(s.Apply({150, 150}), (ScreenPoint{150, 150}));
}

// A stored origin that no window is near: a distance or a former place beyond 32 bits
// moves nothing (and is worked out without overflow), as does a Follow after a shift.
TEST(PointShift, ADistanceOrAFormerPlaceBeyond32BitsMovesNothing) {
  struct Case {
    const char* what;
    ScreenPoint recorded, found;
    ScreenRect window;
  };
  const Case cases[] = {
      {"distance right", {INT32_MIN, 130}, {104, 130}, {100, 100, 500, 400}},
      {"distance left", {INT32_MAX, 130}, {-104, 130}, {-108, 100, 300, 400}},
      {"distance down", {104, INT32_MIN}, {104, 130}, {100, 100, 500, 400}},
      {"former left edge", {-2147483000, 130}, {-1000, 130}, {-2000, 100, -600, 400}},
      {"former bottom edge", {104, 2147482000}, {104, -1000}, {100, -1100, 500, 1000}},
  };
  for (const Case& c : cases) {
    PointShift s;
    s.Follow({104, 130}, {254, 80}, {250, 50, 650, 350});  // a shift before, which the step ends
    s.Follow(c.recorded, c.found, c.window);
    for (ScreenPoint p : {ScreenPoint{150, 150}, ScreenPoint{INT32_MIN, INT32_MIN}, ScreenPoint{INT32_MAX, INT32_MAX},
                          ScreenPoint{-1500, 200}, c.found})
      EXPECT_EQ(s.Apply(p), p) << c.what << " " << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace mavek::test

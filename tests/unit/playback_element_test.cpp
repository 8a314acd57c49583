// "Ждать элемент" played against a desktop whose window holds controls that appear, become
// enabled, move and grow: where it looks, when it goes on, where the points after it go,
// and what a limit that passes does.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "playback/coords.h"
#include "support/playback_rig.h"
#include "ui/playback_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

// The window "Target" (7) was made with its client area at (104, 130); it stands 150 px
// right and 50 px up. Its button "Сохранить" (70) was 80 x 20 at (200, 300), 96, 170 from
// the client area; it is now twice as large at (350, 250), enabled from enabledUs.
struct Rig : PlaybackRig {
  int64_t enabledUs = 0;
  int64_t goneUs = INT64_MAX;
  ScreenRect button{350, 250, 510, 290};
  ScreenPoint shift{150, -50};

  Rig() {
    desktop.afterWait = [this] { Update(); };
    desktop.foreground = 7;
  }
  void Update() {
    FakeWindow target{7, "Target"};
    target.rect = {100 + shift.x, 100 + shift.y, 500 + shift.x, 400 + shift.y};
    target.client = {104 + shift.x, 130 + shift.y};
    FakeWindow other{1, "Other"};
    other.rect = {600, 0, 1000, 300};
    other.client = {600, 20};
    desktop.windows = {other, target};
    desktop.controls.clear();
    // The same button in the other window, where a look in the wrong window would find it.
    desktop.controls.push_back({1, Facts(10, {620, 40, 700, 60}, true)});
    if (desktop.nowUs < goneUs) desktop.controls.push_back({7, Facts(70, button, desktop.nowUs >= enabledUs)});
  }
  static ControlFacts Facts(WindowHandle w, ScreenRect rect, bool enabled) {
    ControlFacts f = test::ShownControl(w, u"Button", 1001, u"Сохранить", rect);
    f.enabled = enabled;
    return f;
  }
  Rig& Add(TQueueEvent e) {
    queue.Append(std::make_unique<TQueueEvent>(std::move(e)));
    return *this;
  }
  Rig& Click(int32_t x, int32_t y) { return Add({x, y, ecLeftClick, 0, MakeCaption(ecLeftClick, "")}); }
  Rig& WaitWindow(bool follow, WindowState state = WindowState::Appears, const char* pattern = "Targ*") {
    TQueueEvent e{104, 130, ecWaitWindow, 10'000, MakeCaption(ecWaitWindow, pattern)};
    e.Extra = {static_cast<uint8_t>(state), static_cast<uint8_t>(follow ? kRelativePoints : 0), 0};
    return Add(e);
  }
  static TQueueEvent ElementWait(ElementState state, bool follow, int32_t limitMs = 10'000) {
    TQueueEvent e{200, 300, ecWaitElement, limitMs, CatalogueEntry(ecWaitElement)};
    e.Extra = {static_cast<uint8_t>(state), static_cast<uint8_t>(follow ? kFollowElement : 0), 0};
    ElementIdentity el;
    el.control = {u"Button", 1001, u"Сохранить", 1};
    el.width = 80, el.height = 20, el.offsetX = 96, el.offsetY = 170;
    SetElement(e, el);
    return e;
  }
  Rig& WaitElement(ElementState state, bool follow, int32_t limitMs = 10'000) {
    return Add(ElementWait(state, follow, limitMs));
  }
  Rig& WaitColour(int32_t x, int32_t y) {
    TQueueEvent e{x, y, ecWaitColour, 0, MakeCaption(ecWaitColour, "")};
    e.Tolerance = 255;  // holds at once
    return Add(e);
  }
  bool Play(int32_t passes = 1) {
    Update();
    return PlayWith({passes, 0}, &stop);
  }
};

TEST(PlaybackElement, WaitsUntilTheButtonIsEnabledThenClicksItWhereItIsAtTheSameProportion) {
  Rig rig;
  rig.enabledUs = 1'500'000;
  bool early = false;  // a click before the button was enabled
  rig.desktop.afterWait = [&] {
    rig.Update();
    early = early || (rig.desktop.nowUs < rig.enabledUs && !rig.Points().empty());
  };
  rig.WaitElement(ElementState::Enabled, true).Click(210, 305).Click(279, 319).Click(300, 200);
  EXPECT_FALSE(rig.Play());
  EXPECT_TRUE(rig.dialogs.calls.empty());
  // 10 px of 80 at twice the width; its last pixel to the new last pixel; a point outside stays.
  EXPECT_EQ(rig.Points(), (Calls{Rig::ClickCall(371, 261), Rig::ClickCall(509, 289), Rig::ClickCall(300, 200)}));
  EXPECT_FALSE(early) << "nothing is clicked before";
  EXPECT_GE(rig.desktop.nowUs, rig.enabledUs);
  EXPECT_LT(rig.desktop.nowUs, rig.enabledUs + 50'000) << "a look at least every 50 ms";
  // A look at the button already found reads that button again: the window is walked once.
  EXPECT_EQ(rig.desktop.OnlyCalls("ChildControls").size(), 1u);
  EXPECT_GT(rig.desktop.OnlyCalls("ReadControl(70)").size(), 25u);
}

// After a window's wait it looks in the window that wait found; with none, or after a wait
// for a window to close, in the window in front; never in one of this program's own.
TEST(PlaybackElement, LooksInTheWindowOfTheLastWindowsWaitElseInTheOneInFront) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> before;
    WindowHandle front;
    const char* click;  // where the click in the element lands
  };
  const Case cases[] = {
      {"the window found", [](Rig& r) { r.WaitWindow(false); }, 1, "target"},
      {"in front, with no window's wait", [](Rig&) {}, 7, "target"},
      {"in front, another window", [](Rig&) {}, 1, "other"},
      {"in front, after a wait for a window to close", [](Rig& r) { r.WaitWindow(false, WindowState::Closes, "Gone"); }, 1,
       "other"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.desktop.foreground = c.front;
    c.before(rig);
    rig.WaitElement(ElementState::Appears, true).Click(210, 305);
    EXPECT_FALSE(rig.Play()) << c.what;
    EXPECT_TRUE(rig.dialogs.calls.empty()) << c.what;
    const std::string target = Rig::ClickCall(371, 261), other = Rig::ClickCall(630, 45);
    EXPECT_EQ(rig.Points(), Calls{std::string(c.click) == "target" ? target : other}) << c.what;
  }
  Rig own;
  own.desktop.ownPid = 4242;  // every window is this program's
  own.WaitElement(ElementState::Appears, true, 1'000).Click(210, 305);
  EXPECT_FALSE(own.Play());
  ASSERT_EQ(own.dialogs.calls.size(), 1u);
  EXPECT_EQ(own.dialogs.calls[0].text, u"\n\rНе дождались элемента «Сохранить» (Button, 1 с)");
  EXPECT_TRUE(own.Points().empty());
}

// A look that walks the window (the element not found yet) comes 100 ms after the one
// before; a look at a control found, which reads it again, 50 ms after.
TEST(PlaybackElement, LooksThatWalkComeHalfAsOftenAsLooksAtTheControlFound) {
  for (const bool there : {false, true}) {
    Rig rig;
    rig.desktop.coarseLateMs = 0;  // its sleeps end on time: the looks come at their spans
    rig.enabledUs = INT64_MAX;
    if (!there) rig.goneUs = 0;
    rig.WaitElement(there ? ElementState::Enabled : ElementState::Appears, false, 1000);
    EXPECT_FALSE(rig.Play());
    const size_t walks = rig.desktop.OnlyCalls("ChildControls(7)").size();
    const size_t reads = rig.desktop.OnlyCalls("ReadControl(70)").size();
    if (there) {
      EXPECT_EQ(walks, 1u);
      EXPECT_EQ(reads, 20u) << "after the walk, a look at 50, 100, ... 1000 ms";
    } else {
      EXPECT_EQ(walks, 11u) << "at 0, 100, ... 1000 ms";
      EXPECT_EQ(reads, 0u);
    }
  }
}

TEST(PlaybackElement, ALimitThatPassesStopsTheRunWithAMessageThatNamesTheElement) {
  struct Case {
    ElementState state;
    const char16_t* text;
  };
  const Case cases[] = {
      {ElementState::Appears, u"\n\rНе дождались элемента «Сохранить» (Button, 10 с)"},
      {ElementState::Enabled, u"\n\rНе дождались, пока станет доступен элемент «Сохранить» (Button, 10 с)"},
      {ElementState::Gone, u"\n\rНе дождались, пока исчезнет элемент «Сохранить» (Button, 10 с)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.enabledUs = INT64_MAX;
    if (c.state == ElementState::Appears) rig.goneUs = 0;
    rig.Add({150, 200, ecLeftDown, 0, ""}).WaitElement(c.state, true).Click(210, 305);
    EXPECT_FALSE(rig.Play(2));
    ASSERT_EQ(rig.dialogs.calls.size(), 1u);
    EXPECT_EQ(rig.dialogs.calls[0].text, c.text);
    EXPECT_EQ(rig.lstQueue.ItemIndex(), 1);
    EXPECT_GE(rig.desktop.nowUs, 10'000'000);
    const Calls pointer = rig.desktop.OnlyCalls("mouse_event");
    EXPECT_EQ(pointer.back(), "mouse_event(0x4,0,0,0,0)");  // the release, and nothing after it
  }
  TQueueEvent e = Rig::ElementWait(ElementState::Appears, true);
  EXPECT_EQ(WaitProgress(e, 3'400'000), u", ждём элемент 3/10 с");
}

// With the option off, or the element where it was and as large, the points play exactly
// as without the step.
TEST(PlaybackElement, WithTheOptionOffOrTheElementInPlaceEveryPointIsAsWithoutTheStep) {
  for (bool windowWait : {false, true}) {
    Rig without;
    if (windowWait) without.WaitWindow(true);
    without.Click(210, 305).Click(150, 200).Click(20, 20);
    without.Play();
    for (bool follow : {false, true}) {
      Rig rig;
      if (follow) rig.button = windowWait ? ScreenRect{350, 250, 430, 270} : ScreenRect{200, 300, 280, 320};
      if (windowWait) rig.WaitWindow(true);
      rig.WaitElement(ElementState::Appears, follow).Click(210, 305).Click(150, 200).Click(20, 20);
      rig.Play();
      EXPECT_EQ(rig.desktop.OnlyCalls("mouse_event"), without.desktop.OnlyCalls("mouse_event"))
          << windowWait << follow;
      EXPECT_TRUE(rig.desktop.OnlyCalls("SleepCoarse").empty()) << "there already: no wait";
    }
  }
}

// The one rule: a window's wait ends every move, an element's wait replaces the element's
// mapping, a colour's wait ends none; a point in the element as it was gets the element's
// mapping alone; every pass starts unshifted.
TEST(PlaybackElement, EachPointMovesOnceByTheMostSpecificTargetAndAWindowsWaitEndsIt) {
  Rig rig;
  rig.Click(210, 305)  // a pass starts unshifted, though the last one ended mapped
      .WaitWindow(true)
      .WaitElement(ElementState::Appears, true)
      .Click(210, 305)   // in the element as it was: its mapping
      .Click(150, 200)   // in the window as it was: its shift
      .WaitColour(1, 1)  // ends none
      .Click(210, 305)
      .WaitElement(ElementState::Appears, false)  // ends the element's mapping only
      .Click(210, 305)
      .WaitElement(ElementState::Appears, true)
      .WaitWindow(false)  // ends them all
      .Click(210, 305)
      .Click(150, 200)
      .WaitElement(ElementState::Appears, true);
  EXPECT_FALSE(rig.Play(2));
  EXPECT_TRUE(rig.dialogs.calls.empty());
  const std::string mapped = Rig::ClickCall(371, 261), windowShift = Rig::ClickCall(360, 255);
  const std::string plain = Rig::ClickCall(210, 305);
  const Calls pass = {plain, mapped, Rig::ClickCall(300, 150), mapped, windowShift, plain, Rig::ClickCall(150, 200)};
  Calls both = pass;
  both.insert(both.end(), pass.begin(), pass.end());
  EXPECT_EQ(rig.Points(), both);
}

TEST(PlaybackElement, AnElementThatGoesMapsNothing) {
  Rig rig;
  rig.goneUs = 1'000'000;
  rig.WaitWindow(true).WaitElement(ElementState::Gone, true).Click(210, 305);
  EXPECT_FALSE(rig.Play());
  EXPECT_TRUE(rig.dialogs.calls.empty());
  EXPECT_GE(rig.desktop.nowUs, rig.goneUs);
  EXPECT_LT(rig.desktop.nowUs, rig.goneUs + 50'000);
  EXPECT_EQ(rig.Points(), Calls{Rig::ClickCall(360, 255)}) << "the window's shift alone";
}

// A wait that may miss and misses goes on, and maps nothing: the window's shift stays.
TEST(PlaybackElement, AMissedWaitThatMayMissGoesOnAndMapsNothing) {
  Rig rig;
  rig.enabledUs = INT64_MAX;
  TQueueEvent e = Rig::ElementWait(ElementState::Enabled, true, 1'000);
  e.Flags = kMayMissBit;
  rig.WaitWindow(true).Add(e).Click(210, 305);
  EXPECT_FALSE(rig.Play());
  EXPECT_TRUE(rig.dialogs.calls.empty());
  EXPECT_GE(rig.desktop.nowUs, 1'000'000);
  EXPECT_EQ(rig.Points(), Calls{Rig::ClickCall(360, 255)});
}

TEST(PlaybackElement, AStepThatNamesNoElementStopsTheRunBeforeItLooks) {
  Rig rig;
  TQueueEvent e = Rig::ElementWait(ElementState::Appears, true);
  ElementIdentity el = ElementOf(e);
  el.control = {u"Button", 0, u"", 0};  // a class, and nothing to tell its controls apart
  SetElement(e, el);
  rig.Click(1, 1).Add(e).Click(210, 305);
  EXPECT_FALSE(rig.Play());
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text,
            u"\n\rШаг 2, проход 1: шаг не называет элемент: нужен класс и ID, текст или номер элемента, или роль и имя или "
            u"номер. Воспроизведение остановлено.");
  EXPECT_TRUE(rig.desktop.OnlyCalls("ChildControls").empty());
  EXPECT_EQ(rig.Points().size(), 1u);
}

}  // namespace
}  // namespace mavek::test

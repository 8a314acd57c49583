// A stop: where it may come, what playback sends after it (only the releases of what it
// holds), where its waits end, and that a run nobody stops is the same as before.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "playback/engine.h"
#include "support/fake_ui.h"
#include "support/main_fixture.h"
#include "support/playback_rig.h"
#include "support/recording_desktop.h"
#include "ui/playback_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

// The person's stop key, pressed at stopUs of the desktop's clock. The waits of the
// recording desktop end at that moment, as the real ones do.
struct Rig : PlaybackRig {
  int64_t stopUs = -1;

  Rig& Add(uint8_t code, int32_t param = 0, std::string caption = "") {
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{1, 2, code, param, std::move(caption)}));
    return *this;
  }
  // Plays with AnywayPause 100; answers whether it stopped.
  bool Play(int32_t passes = 1, bool withStop = true) {
    desktop.interruptAtUs = stopUs;
    return PlayWith({passes, 100}, withStop ? &stop : nullptr);
  }
  // The calls from the first one made at or after the stop's moment.
  Calls After(const Calls& all, size_t made) const { return Calls(all.begin() + static_cast<long>(made), all.end()); }
};

const std::string kMove = "mouse_event(0x8001,64,171,0,0)";
const std::string kText = Utf16ToCp1251(u" Набрать текст: aBc");

struct StopCase {
  const char* what;
  std::vector<std::pair<uint8_t, int32_t>> events;  // code and param; a text event types "aBc"
  int64_t stopUs;       // when the person presses the key, from the start
  size_t callsBefore;   // the calls made before it
  Calls after;          // everything sent after it
  int entry;            // the current entry afterwards
};

// A stop that comes in a wait ends the wait there and then: the clock stands at the stop,
// and after it only what the playback holds is released, keys in reverse order, then the
// buttons, where the pointer is.
TEST(PlaybackStop, EndsTheWaitAtOnceAndReleasesOnlyWhatIsHeld) {
  const std::string leftDown = "mouse_event(0x8002,64,171,0,0)";
  const StopCase cases[] = {
      {"in a long pause after a left press", {{ecLeftDown, 0}, {ecPause, 60000}, {ecLeftUp, 0}}, 1'000'000, 4,
       {"mouse_event(0x4,0,0,0,0)"}, 1},
      {"in the wait after an event", {{ecMove, 0}, {ecMove, 0}}, 50'000, 2, {}, 0},
      {"in the wait after the last event of a pass", {{ecMove, 0}}, 150'000, 4, {}, 0},
      {"in a typed text, between characters", {{ecTypeText, 0}}, 150'000, 10, {}, 0},
      {"the right and middle buttons held from earlier events",
       {{ecRightDown, 0}, {ecMiddleDown, 0}, {ecPause, 5000}}, 2'000'000, 7,
       {"mouse_event(0x10,0,0,0,0)", "mouse_event(0x40,0,0,0,0)"}, 2},
  };
  for (const StopCase& c : cases) {
    Rig rig;
    for (auto [code, param] : c.events) rig.Add(code, param, code == ecTypeText ? kText : "");
    rig.stopUs = c.stopUs;
    EXPECT_TRUE(rig.Play(2)) << c.what;
    EXPECT_EQ(rig.desktop.nowUs, c.stopUs) << c.what;
    const Calls all = rig.desktop.calls;
    ASSERT_GE(all.size(), c.callsBefore) << c.what;
    EXPECT_EQ(rig.After(all, c.callsBefore), c.after) << c.what;
    EXPECT_EQ(rig.lstQueue.ItemIndex(), c.entry) << c.what;
    EXPECT_EQ(rig.values.CurrentEvent, &rig.queue.At(c.entry)) << c.what;
  }
}

// A stop between two calls of one event (it came while the system took one of them):
// the event's keys that are down come up again, in reverse order, and nothing more.
struct MidEventCase {
  const char* what;
  uint8_t code;
  int32_t param;
  size_t stopAfterCalls;  // the stop is seen once this many calls were made
  Calls after;
};

class StopAfterCalls : public StopSignal {
 public:
  StopAfterCalls(const RecordingDesktop& d, size_t n) : d_(d), n_(n) {}
  bool Stopped() const override { return d_.calls.size() >= n_; }

 private:
  const RecordingDesktop& d_;
  size_t n_;
};

TEST(PlaybackStop, InTheMiddleOfAnEventReleasesItsKeysDown) {
  const MidEventCase cases[] = {
      // Ctrl+Shift+A: Ctrl and Shift are down when the stop comes.
      {"key combination", ecKeys, 0x341, 4, {"MapVirtualKeyA(0x41,0)", "keybd_event(0x10,0xF0,3,0)", "keybd_event(0x11,0xEF,3,0)"}},
      // "aBc": Shift is down for the B.
      {"Shift in a typed text", ecTypeText, 0, 6, {"keybd_event(0x10,0x0,3,0)"}},
      {"the B itself down", ecTypeText, 0, 7, {"keybd_event(0x42,0x0,2,0)", "keybd_event(0x10,0x0,3,0)"}},
      // A double click stopped after its first press.
      {"double click", ecLeftDblClick, 0, 2, {"mouse_event(0x4,0,0,0,0)"}},
  };
  for (const MidEventCase& c : cases) {
    Rig rig;
    rig.Add(c.code, c.param, c.code == ecTypeText ? kText : "");
    StopAfterCalls stop(rig.desktop, c.stopAfterCalls);
    WindowPlaybackReport report(rig.lstQueue, rig.values, rig.dialogs);
    PlaybackContext ctx{rig.queue, {1, 100}, rig.desktop, report, &stop};
    EXPECT_TRUE(PlayQueue(ctx)) << c.what;
    EXPECT_EQ(rig.After(rig.desktop.calls, c.stopAfterCalls), c.after) << c.what;
  }
}

// A stop while playback's message is open: the message closes (the window system's side
// does that) and playback ends with no further call.
TEST(PlaybackStop, DuringAMessageEndsThePlaybackWhenItCloses) {
  Rig rig;
  rig.Add(ecLeftDown).Add(ecCloseApp, 1234, MakeCaption(ecCloseApp, "Gone")).Add(ecMove);
  rig.dialogs.onShow = [&] { rig.desktop.interruptAtUs = rig.desktop.nowUs; };
  WindowPlaybackReport report(rig.lstQueue, rig.values, rig.dialogs);
  PlaybackContext ctx{rig.queue, {1, 100}, rig.desktop, report, &rig.stop};
  EXPECT_TRUE(PlayQueue(ctx));
  EXPECT_EQ(rig.desktop.calls, (Calls{kMove, "mouse_event(0x8002,64,171,0,0)", "Sleep(100)", "IsWindow(1234)",
                                      "mouse_event(0x4,0,0,0,0)"}));
  EXPECT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.lstQueue.ItemIndex(), 1);
}

// Nobody stops: the same calls in the same order with the same waits as with no stop key,
// and what a normal run leaves pressed stays pressed, as it always did.
TEST(PlaybackStop, ARunNobodyStopsIsUnchanged) {
  auto build = [](Rig& rig) {
    rig.Add(ecLeftDown).Add(ecKeys, 0x541).Add(ecTypeText, 0, kText).Add(ecPause, 30).Add(ecCloseApp, 1234).Add(ecRightDown);
  };
  Rig plain, watched;
  build(plain);
  build(watched);
  EXPECT_FALSE(plain.Play(2, false));
  EXPECT_FALSE(watched.Play(2, true));
  EXPECT_EQ(watched.desktop.calls, plain.desktop.calls);
  EXPECT_EQ(watched.desktop.nowUs, plain.desktop.nowUs);
  EXPECT_EQ(watched.dialogs.calls.size(), 2u);
  EXPECT_EQ(watched.desktop.calls.back(), "Sleep(100)");
}

}  // namespace
}  // namespace mavek::test

namespace mavek::test {
namespace {

// A guard that counts its calls and stops at a moment of the desktop's clock.
struct FakeGuard : PlaybackGuard {
  explicit FakeGuard(RecordingDesktop& d) : desktop(d) {}
  void Begin() override {
    ++begun;
    desktop.interruptAtUs = stopUs;
  }
  void End() override {
    ++ended;
    desktop.interruptAtUs = -1;
  }
  bool Stopped() const override { return desktop.interruptAtUs >= 0 && desktop.nowUs >= desktop.interruptAtUs; }
  RecordingDesktop& desktop;
  int begun = 0, ended = 0;
  int64_t stopUs = -1;
};

class StartWithGuard : public MainFormTest {
 protected:
  FakeGuard guard{desktop};
  TfrmMain guarded{view, values, desktop, dialogs, files, &guard};
  void AddMoves(int n) {
    for (int i = 0; i < n; ++i) guarded.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{i, i, ecMove, 0, ""}));
  }
};

// The title follows the playback at most ten times a second, counting entries and passes
// from 1, and is "Mavek" again at the end.
TEST_F(StartWithGuard, TitleShowsProgressAtMostTenTimesASecondThenComesBack) {
  values.RepeatCount = 2;
  values.AnywayPause = 60;  // the events begin at 0, 60, 120, ... 300 ms
  AddMoves(3);
  guarded.btnStartClick(nullptr);
  EXPECT_EQ(w.frmMain.captions, (std::vector<std::u16string>{u"Mavek — 1/3, проход 1/2", u"Mavek — 3/3, проход 1/2",
                                                              u"Mavek — 2/3, проход 2/2", u"Mavek"}));
  EXPECT_EQ(w.frmMain.caption, u"Mavek");
  EXPECT_EQ(guard.begun, 1);
  EXPECT_EQ(guard.ended, 1);
}

// A wait started with "Старт" shows its seconds in the title, and a limit that passes ends
// the run with its message.
TEST_F(StartWithGuard, TitleShowsTheWaitsProgressAndItsLimitEndsTheRun) {
  values.RepeatCount = 1;
  values.AnywayPause = 0;
  AddMoves(1);
  TQueueEvent wait = WindowWait("Nowhere", WindowState::Appears, 0, 0, false);
  wait.Param = 3000;
  guarded.AddEventToQueue(std::make_unique<TQueueEvent>(wait));
  guarded.btnStartClick(nullptr);
  const auto& seen = w.frmMain.captions;
  for (const char16_t* title : {u"Mavek — 2/2, проход 1/1, ждём окно 1/3 с", u"Mavek — 2/2, проход 1/1, ждём окно 2/3 с"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), title), seen.end()) << Utf16ToCp1251(title);
  EXPECT_EQ(w.frmMain.caption, u"Mavek");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, WaitFailedText(wait));
  EXPECT_EQ(w.lstQueue.ItemIndex(), 1);
}

// The command-line run plays before the window shows: no progress, no title change.
TEST_F(StartWithGuard, HiddenWindowShowsNoProgress) {
  values.RepeatCount = 1;
  values.AnywayPause = 500;
  AddMoves(3);
  w.frmMain.SetVisible(false);
  guarded.btnStartClick(nullptr);
  EXPECT_TRUE(w.frmMain.captions.empty());
  EXPECT_EQ(desktop.OnlyCalls("mouse_event").size(), 3u);
}

// Stopped in the second entry's wait: the entry stays current, the title comes back, the
// guard is ended, and nothing more is played.
TEST_F(StartWithGuard, StopLeavesTheEntryThatWasPlayingCurrent) {
  values.RepeatCount = 5;
  values.AnywayPause = 100;
  AddMoves(3);
  guard.stopUs = 150'000;
  guarded.btnStartClick(nullptr);
  EXPECT_EQ(desktop.OnlyCalls("mouse_event").size(), 2u);
  EXPECT_EQ(w.lstQueue.ItemIndex(), 1);
  EXPECT_EQ(values.CurrentEvent, &guarded.queue().At(1));
  EXPECT_EQ(w.frmMain.caption, u"Mavek");
  EXPECT_EQ(guard.ended, 1);
  EXPECT_TRUE(dialogs.calls.empty());
}

// An empty queue shows its message and never arms the stop key.
TEST_F(StartWithGuard, EmptyQueueBeginsNothing) {
  values.RepeatCount = 1;
  guarded.btnStartClick(nullptr);
  EXPECT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(guard.begun, 0);
}

// The pointer hot key would take the queue's own Ctrl+Q: it is let go around that event
// only, and taken back after it while a pointer kind is current.
TEST_F(MainFormTest, AQueuesOwnCtrlQPlaysWithThePointerHotKeyLetGo) {
  Create();
  values.RepeatCount = 1;
  values.AnywayPause = 0;
  for (const TQueueEvent& e : {TQueueEvent{0, 0, ecKeys, 0x151, ""}, TQueueEvent{0, 0, ecKeys, 0x351, ""},
                               TQueueEvent{0, 0, ecKeys, 0x1151, ""}, TQueueEvent{0, 0, ecKeys, 0x151, ""}})
    form.AddEventToQueue(std::make_unique<TQueueEvent>(e));
  const auto played = [&] {
    std::vector<std::string> out;
    for (const std::string& c : desktop.calls) {
      if (c.starts_with("keybd_event(0x51,") && c.ends_with(",1,0)")) out.push_back("Q down");
      if (c.starts_with("UnregisterHotKey") || c.starts_with("RegisterHotKey")) out.push_back(c.substr(0, c.find('(')));
    }
    desktop.calls.clear();
    return out;
  };
  desktop.calls.clear();
  form.btnStartClick(nullptr);
  // Ctrl+Shift+Q is no press of the hot key; bits beyond the combination are ignored, as playback ignores them.
  EXPECT_EQ(played(), (std::vector<std::string>{"UnregisterHotKey", "Q down", "RegisterHotKey", "Q down",
                                                "UnregisterHotKey", "Q down", "Q down", "RegisterHotKey"}));
  EXPECT_TRUE(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)]);
  // With no pointer kind chosen the hot key is not held, and is not taken after.
  w.lstAllEvents.SetItemIndex(ecKeys);
  form.lstAllEventsClick(nullptr);
  desktop.calls.clear();
  form.btnStartClick(nullptr);
  EXPECT_EQ(played(), (std::vector<std::string>{"Q down", "Q down", "Q down", "Q down"}));
  EXPECT_FALSE(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)]);
}

// Every kind whose panel takes Ctrl+Q lets it go for the queue's own, and no other holds it.
TEST_F(MainFormTest, TheKindThatTakesCtrlQLetsItGoForTheQueuesOwn) {
  struct Case {
    int chosen;
    std::vector<std::string> played;
  };
  const std::vector<std::string> letGo = {"UnregisterHotKey", "Q down", "RegisterHotKey"};
  const Case cases[] = {{ecMove, letGo}, {ecMiddleUp, letGo}, {ecWaitColour, letGo},
                        {ecWaitWindow, {"Q down"}}, {ecTypeText, {"Q down"}}};
  desktop.windows = {{0x5001, "Notepad"}};
  Create();
  values.RepeatCount = 1;
  values.AnywayPause = 0;
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecKeys, 0x151, ""}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    w.lstAllEvents.ClickRow(c.chosen);
    desktop.calls.clear();
    form.btnStartClick(nullptr);
    std::vector<std::string> played;
    for (const std::string& call : desktop.calls) {
      if (call.starts_with("keybd_event(0x51,") && call.ends_with(",1,0)")) played.push_back("Q down");
      if (call.starts_with("UnregisterHotKey") || call.starts_with("RegisterHotKey"))
        played.push_back(call.substr(0, call.find('(')));
    }
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)], c.played.size() > 1);
  }
}

}  // namespace
}  // namespace mavek::test

// The Start command against a recording desktop: calls, flags, waits and messages per event.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/labels.h"
#include "playback/engine.h"
#include "support/main_fixture.h"
#include "support/playback_rig.h"
#include "support/quiet_report.h"
#include "ui/playback_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

constexpr int32_t kWindowParam = static_cast<int32_t>(0x80001234);  // a handle above 2^31: sign-extended
const std::string kWindow = std::to_string(ParamToHandle(kWindowParam));

// The engine on its own, with a 1024 x 768 screen, one window and the start settings.
struct Rig : PlaybackRig {
  Rig() {
    desktop.windows.push_back({ParamToHandle(kWindowParam), "Target"});
    values.RepeatCount = 1;
    values.AnywayPause = 100;
    // A dialog shows up in the call log where playback raised it, with what was current then.
    dialogs.onShow = [this] {
      desktop.calls.push_back("dialog at " + std::to_string(lstQueue.ItemIndex()) + " " +
                              (values.CurrentEvent == &queue.At(lstQueue.ItemIndex()) ? "current" : "stale"));
    };
  }
  Rig& Add(uint8_t code, int32_t param = 0, int32_t x = 1, int32_t y = 2, std::string caption = "") {
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{x, y, code, param, std::move(caption)}));
    return *this;
  }
  Calls Play() {
    PlayWith({values.RepeatCount, values.AnywayPause}, nullptr);
    return desktop.calls;
  }
};

// X 1 and Y 2 on a 1024 x 768 screen: dx 64, dy 171.
std::string Mouse(const char* flags, int data = 0) {
  return std::string("mouse_event(") + flags + ",64,171," + std::to_string(data) + ",0)";
}

struct EventCase {
  uint8_t code;
  int32_t param;
  Calls calls;  // between the screen size reads and the wait after the event
};

TEST(Playback, EveryEventCodeReadsTheScreenMakesItsCallsThenWaits) {
  const std::string move = Mouse("0x8001");
  const std::string isWindow = "IsWindow(" + kWindow + ")";
  const EventCase cases[] = {
      {ecMove, 0, {move}},
      {ecLeftClick, 0, {move, Mouse("0x8002"), Mouse("0x8004")}},
      {ecRightClick, 0, {move, Mouse("0x8008"), Mouse("0x8010")}},
      {ecMiddleClick, 0, {move, Mouse("0x8020"), Mouse("0x8040")}},
      {ecLeftDblClick, 0, {move, Mouse("0x8002"), Mouse("0x8004"), Mouse("0x8002"), Mouse("0x8004")}},
      {ecLeftDown, 0, {move, Mouse("0x8002")}},
      {ecLeftUp, 0, {move, Mouse("0x8004")}},
      {ecRightDown, 0, {move, Mouse("0x8008")}},
      {ecRightUp, 0, {move, Mouse("0x8010")}},
      {ecMiddleDown, 0, {move, Mouse("0x8020")}},
      {ecMiddleUp, 0, {move, Mouse("0x8040")}},
      {ecWheel, -3, {Mouse("0x8800", -360)}},  // no move: the wheel turns where the pointer is
      {ecWheel, 20000000, {Mouse("0x8800", -1894967296)}},  // the product wraps in 32 bits
      {ecKeys, 0x141,
       {"MapVirtualKeyA(0x11,0)", "keybd_event(0x11,0xEF,1,0)", "MapVirtualKeyA(0x41,0)", "keybd_event(0x41,0xBF,1,0)",
        "MapVirtualKeyA(0x41,0)", "keybd_event(0x41,0xBF,3,0)", "MapVirtualKeyA(0x11,0)", "keybd_event(0x11,0xEF,3,0)"}},
      {ecTypeText, 0, {}},  // the caption holds no text
      {ecPause, -500, {"Sleep(500)"}},
      {ecPause, 700, {"Sleep(700)"}},
      {ecPause, INT32_MIN, {"Sleep(2147483648)"}},
      {ecCloseApp, kWindowParam, {isWindow, "SendMessageA(" + kWindow + ",0x112,0xF060,0)"}},
      {ecMinimizeApp, kWindowParam, {isWindow, "SendMessageA(" + kWindow + ",0x112,0xF020,0)"}},
      {ecRestoreApp, kWindowParam,
       {isWindow, "SendMessageA(" + kWindow + ",0x112,0xF120,0)", "SetForegroundWindow(" + kWindow + ")"}},
      {ecFirstUnknown, 0, {"dialog at 0 current"}},
  };
  for (const EventCase& c : cases) {
    Rig rig;
    rig.desktop.logMetrics = true;
    rig.Add(c.code, c.param, 1, 2, IsWindowEvent(c.code) ? MakeCaption(c.code, "Target") : "");
    Calls expected{"GetSystemMetrics(0)", "GetSystemMetrics(1)"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    expected.push_back("Sleep(100)");
    EXPECT_EQ(rig.Play(), expected) << "code " << int(c.code) << " param " << c.param;
  }
}

TEST(Playback, UnknownCodeWarnsAndGoesOn) {
  Rig rig;
  rig.Add(ecFirstUnknown).Add(ecMove);
  EXPECT_EQ(rig.Play(), (Calls{"dialog at 0 current", "Sleep(100)", Mouse("0x8001"), "Sleep(100)"}));
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text, u"\n\rНеверное значение кода события");
  EXPECT_EQ(rig.dialogs.calls[0].kind, mkWarning);
  EXPECT_EQ(rig.dialogs.calls[0].buttons, Buttons({btnOK}));
}

TEST(Playback, MissingWindowIsReportedThenTheWaitAndTheNextEntry) {
  Rig rig;
  rig.dialogs.answers = {mrCancel};  // whatever the answer, playback goes on
  rig.Add(ecMove).Add(ecCloseApp, 1234, 1, 2, MakeCaption(ecCloseApp, "Gone"));
  rig.Add(ecRestoreApp, -5, 1, 2, MakeCaption(ecRestoreApp, "Gone")).Add(ecMove);
  EXPECT_EQ(rig.Play(), (Calls{Mouse("0x8001"), "Sleep(100)",                                            //
                               "IsWindow(1234)", "dialog at 1 current", "Sleep(100)",                    //
                               "IsWindow(" + std::to_string(ParamToHandle(-5)) + ")", "dialog at 2 current",
                               "Sleep(100)",  //
                               Mouse("0x8001"), "Sleep(100)"}));
  ASSERT_EQ(rig.dialogs.calls.size(), 2u);
  EXPECT_EQ(rig.dialogs.calls[0].text, u"\n\rНе найдено окно [1234]");
  EXPECT_EQ(rig.dialogs.calls[0].kind, mkError);
  EXPECT_EQ(rig.dialogs.calls[0].buttons, Buttons({btnOK}));
  EXPECT_EQ(rig.dialogs.calls[1].text, u"\n\rНе найдено окно [-5]");
}

// A person takes 5 s to close a message: the pause after its event counts from the close,
// and the next event is not late by the message.
TEST(Playback, ThePauseAfterAMessageStartsWhenItCloses) {
  struct SlowReader : QuietReport {
    explicit SlowReader(RecordingDesktop& d) : desktop(d) {}
    void EventStarting(const PlaybackStep& s, const TQueueEvent&) override { steps.push_back({s.scheduledUs, s.startedUs}); }
    void ShowMessage(const std::u16string&, MessageKind) override {
      desktop.calls.push_back("message");
      desktop.nowUs += 5'000'000;
    }
    RecordingDesktop& desktop;
    std::vector<std::pair<int64_t, int64_t>> steps;  // scheduled and started
  };
  for (const uint8_t code : {ecCloseApp, ecFirstUnknown}) {
    SCOPED_TRACE(code);
    Rig rig;
    rig.Add(ecMove).Add(code, 1234).Add(ecMove);
    SlowReader report(rig.desktop);
    PlaybackContext ctx{rig.queue, {1, 100}, rig.desktop, report};
    PlayQueue(ctx);
    Calls calls = rig.desktop.OnlyCalls("");
    std::erase_if(calls, [](const std::string& c) { return c.starts_with("IsWindow"); });
    EXPECT_EQ(calls, (Calls{Mouse("0x8001"), "Sleep(100)", "message", "Sleep(100)", Mouse("0x8001"), "Sleep(100)"}));
    EXPECT_EQ(report.steps,
              (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {100'000, 100'000}, {5'200'000, 5'200'000}}));
  }
}

// A window event acts on the window its handle names only while that window has the
// stored title; otherwise on the first visible window of another process with that title.
// The stored title is a title, not a pattern, and an empty one names no window.
TEST(Playback, WindowEventsFindTheirWindowByTitle) {
  const std::string notepad = Utf16ToCp1251(u"Без имени — Блокнот");
  const std::string longTitle(70, 'L');  // cut by the caption to its room
  const std::string unsaved = "*1.txt - Notepad", saved = "21.txt - Notepad";
  struct Case {
    const char* what;
    int32_t handle;
    std::string title;                // stored in the caption
    std::vector<FakeWindow> windows;  // topmost first
    int64_t target;                   // the window commanded; 0: the message instead
    bool bare = false;                // the title is the whole caption, without the catalogue's entry
  };
  const FakeWindow ours{10, notepad}, other{20, "Calc"};
  FakeWindow own = ours, hidden = ours, upper = ours;
  own.handle = 30, own.pid = 1000;
  hidden.handle = 40, hidden.visible = false;
  upper.handle = 50;
  FakeWindow upperCase = ours;
  upperCase.title = Utf16ToCp1251(u"БЕЗ ИМЕНИ — БЛОКНОТ");
  const Case cases[] = {
      {"the handle names the window of the title", 10, notepad, {other, ours}, 10},
      {"the handle names a window of another title", 20, notepad, {other, ours}, 10},
      {"the handle names a window of another title, and none has the title", 20, notepad, {other}, 0},
      {"the handle names no window", 999, notepad, {other, ours}, 10},
      {"no window has the title", 999, "Word", {other, ours}, 0},
      {"the program's own and hidden windows are skipped", 999, notepad, {own, hidden, ours}, 10},
      {"the first in z-order counts", 999, notepad, {other, upper, ours}, 50},
      {"letters of either case", 999, notepad, {upperCase}, 10},
      {"a title that fills the caption is a prefix", 999, longTitle, {FakeWindow{60, longTitle + "tail"}}, 60},
      {"a title short of the caption is whole", 999, "LLL", {FakeWindow{60, "LLLL"}}, 0},
      {"a * in the title is no wildcard", 0x999, unsaved, {FakeWindow{11, saved}}, 0},
      {"a * in the title is itself", 0x999, unsaved, {FakeWindow{11, saved}, FakeWindow{12, unsaved}}, 12},
      {"a * in the handle's window's title", 11, unsaved, {FakeWindow{11, saved}}, 0},
      {"a * in a title that fills the caption", 999, "*" + longTitle, {FakeWindow{60, "X" + longTitle}}, 0},
      {"an empty title names no untitled window", 0x999, "", {FakeWindow{21, ""}, FakeWindow{11, saved}}, 0},
      {"an empty title, the handle's window untitled", 21, "", {FakeWindow{21, ""}}, 0},
      {"a caption without the catalogue's entry", 11, saved, {FakeWindow{11, saved}}, 0, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.desktop.windows = c.windows;
    rig.Add(ecMinimizeApp, c.handle, 0, 0, c.bare ? c.title : MakeCaption(ecMinimizeApp, c.title));
    rig.Play();
    const Calls sent = rig.desktop.OnlyCalls("SendMessageA");
    if (c.target == 0) {
      EXPECT_TRUE(sent.empty()) << c.what;
      ASSERT_EQ(rig.dialogs.calls.size(), 1u) << c.what;
      EXPECT_EQ(rig.dialogs.calls[0].text, u"\n\rНе найдено окно [" + ToDecimal16(c.handle) + u"]") << c.what;
    } else {
      EXPECT_EQ(sent, Calls{"SendMessageA(" + std::to_string(c.target) + ",0x112,0xF020,0)"}) << c.what;
      EXPECT_TRUE(rig.dialogs.calls.empty()) << c.what;
    }
  }
}

// The window events find minimized and cloaked windows as any other: restoring one is
// what "Восстановить программу" is for.
TEST(Playback, RestoreFindsAMinimizedOrCloakedWindow) {
  for (bool cloaked : {false, true}) {
    FakeWindow w{11, "Target"};
    (cloaked ? w.cloaked : w.minimized) = true;
    for (int32_t handle : {11, 999}) {
      Rig rig;
      rig.desktop.windows = {w};
      rig.Add(ecRestoreApp, handle, 0, 0, MakeCaption(ecRestoreApp, "Target"));
      rig.Play();
      EXPECT_EQ(rig.desktop.OnlyCalls("S"), (Calls{"SendMessageA(11,0x112,0xF120,0)", "SetForegroundWindow(11)", "Sleep(100)"}))
          << cloaked << " " << handle;
    }
  }
}

TEST(Playback, EveryPassPlaysEveryEntryWithAWaitAfterEach) {
  Rig rig;
  rig.values.RepeatCount = 3;
  rig.Add(ecMove, 0, 0, 0).Add(ecMove, 0, 1023, 767);
  const std::string a = "mouse_event(0x8001,0,0,0,0)", b = "mouse_event(0x8001,65471,65450,0,0)";
  const std::string w = "Sleep(100)";
  EXPECT_EQ(rig.Play(), (Calls{a, w, b, w, a, w, b, w, a, w, b, w}));
  EXPECT_EQ(rig.lstQueue.ItemIndex(), 1);
  EXPECT_EQ(rig.values.CurrentEvent, &rig.queue.At(1));
}

TEST(Playback, RepeatCountBelowOnePlaysAndShowsNothing) {
  for (int32_t repeat : {0, -1, INT32_MIN}) {
    Rig rig;
    rig.values.RepeatCount = repeat;
    rig.Add(ecLeftClick).Add(ecCloseApp, 1234);
    EXPECT_TRUE(rig.Play().empty()) << repeat;
    EXPECT_TRUE(rig.dialogs.calls.empty()) << repeat;
    EXPECT_EQ(rig.values.CurrentEvent, nullptr);
  }
}

TEST(Playback, NegativePauseSettingWaitsNothing) {
  Rig rig;
  rig.values.AnywayPause = -1;
  rig.Add(ecTypeText, 0, 0, 0, Utf16ToCp1251(u" Набрать текст: a")).Add(ecPause, 30);
  rig.Play();
  EXPECT_EQ(rig.desktop.OnlyCalls("Sleep"), (Calls{"Sleep(0)", "Sleep(0)", "Sleep(30)", "Sleep(0)"}));
}

TEST(Playback, QueueChangedDuringAMessageCountsFromTheNextPass) {
  // A dialog's modal loop is the one place where the queue could change: a pass takes the
  // count once at its start.
  Rig rig;
  rig.values.RepeatCount = 2;
  rig.Add(ecCloseApp, 1234, 1, 2, MakeCaption(ecCloseApp, "Gone"));
  rig.dialogs.onShow = [&] {
    if (rig.queue.Count() == 1) rig.queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecMove, 0, ""}));
  };
  EXPECT_EQ(rig.Play(), (Calls{"IsWindow(1234)", "Sleep(100)", "IsWindow(1234)", "Sleep(100)",
                               "mouse_event(0x8001,0,0,0,0)", "Sleep(100)"}));
}

// Each event is reported before its first call with where it stands and when: the
// schedule adds up the waits asked for before it, the start is read from the clock.
TEST(Playback, ReportsPassEntryScheduleAndStartOfEveryEvent) {
  struct Step {
    int64_t pass;
    int32_t passes;
    int index, count;
    int64_t scheduledUs, startedUs;
    size_t callsBefore;
    bool operator==(const Step&) const = default;
  };
  struct Recorder : QuietReport {
    RecordingDesktop& desktop;
    std::vector<Step> steps;
    explicit Recorder(RecordingDesktop& d) : desktop(d) {}
    void EventStarting(const PlaybackStep& s, const TQueueEvent&) override {
      steps.push_back({s.pass, s.passes, s.index, s.count, s.scheduledUs, s.startedUs, desktop.calls.size()});
      desktop.nowUs += 7;  // reporting takes time, which the waits after it take back
    }
  };
  Queue queue;
  for (auto e : {TQueueEvent{0, 0, ecPause, -30, ""}, TQueueEvent{0, 0, ecTypeText, 0, Utf16ToCp1251(u" Набрать текст: ab")},
                 TQueueEvent{0, 0, ecMove, 0, ""}})
    queue.Append(std::make_unique<TQueueEvent>(e));
  RecordingDesktop desktop;
  desktop.nowUs = 5'000'000;  // the clock's origin is not the run's start
  Recorder report(desktop);
  PlaybackContext ctx{queue, {2, 100}, desktop, report};
  PlayQueue(ctx);
  // After the pause: 30 + 100 ms; after the text: 2 x 100 + 100; after the move: 100. Each
  // event starts when due: the 7 us of reporting are not added to the pace.
  const std::vector<Step> expected = {
      {0, 2, 0, 3, 0, 0, 0},              {0, 2, 1, 3, 130'000, 130'000, 2},   {0, 2, 2, 3, 430'000, 430'000, 11},
      {1, 2, 0, 3, 530'000, 530'000, 13}, {1, 2, 1, 3, 660'000, 660'000, 15}, {1, 2, 2, 3, 960'000, 960'000, 24},
  };
  EXPECT_EQ(report.steps, expected);
  // The pause event's own wait and the pause after the move take the 7 us back.
  EXPECT_EQ(desktop.OnlyCalls("SleepMicroseconds"),
            (Calls{"SleepMicroseconds(29993)", "SleepMicroseconds(99993)", "SleepMicroseconds(99993)",
                   "SleepMicroseconds(29993)", "SleepMicroseconds(99993)", "SleepMicroseconds(99993)"}));
}

// Through the window's Start command, with its own empty-queue check.
class StartCommand : public MainFormTest {};

TEST_F(StartCommand, EmptyQueueShowsItsMessageAndNothingElse) {
  values.RepeatCount = 1;
  values.AnywayPause = 100;
  form.btnStartClick(nullptr);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rСписок пуст.");
  EXPECT_EQ(dialogs.calls[0].kind, mkInformation);
  EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnOK}));
  EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(StartCommand, LastEntryPlayedStaysCurrent) {
  values.RepeatCount = 2;
  values.AnywayPause = 0;
  for (int i = 0; i < 3; ++i) form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{i, i, ecMove, 0, ""}));
  form.btnStartClick(nullptr);
  EXPECT_EQ(desktop.OnlyCalls("mouse_event").size(), 6u);
  EXPECT_EQ(desktop.OnlyCalls("Sleep"), Calls(6, "Sleep(0)"));
  EXPECT_EQ(w.lstQueue.ItemIndex(), 2);
  EXPECT_EQ(values.CurrentEvent, &form.queue().At(2));
  EXPECT_TRUE(dialogs.calls.empty());
}

}  // namespace
}  // namespace mavek::test

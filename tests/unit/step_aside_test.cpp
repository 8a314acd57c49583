// "Старт" plays with the editor out of the way: minimized, the window that was active
// before it in front for the queue's keys, and back when the run ends, for each message of
// the run, and before the message of a step that could not be played.
#include <gtest/gtest.h>

#include <utility>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "support/main_fixture.h"
#include "ui/step_aside.h"

namespace mavek::test {
namespace {

constexpr WindowHandle kNotepad = 0x304;

class StepAsideTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    // Topmost first: what lies above the editor, the editor, then what lies below it.
    desktop.windows = {{0x300, "Above"},
                       {kMainWindow, "Mavek", true, 0, {}, false, desktop.ownPid},
                       {0x301, "Minimized"},
                       {0x302, ""},
                       {0x303, "Mavek's own dialog", true, 0, {}, false, desktop.ownPid},
                       {kNotepad, "Notepad"},
                       {0x305, "Below"}};
    desktop.windows[2].minimized = true;
    Create();
    values.RepeatCount = 1;
    values.AnywayPause = 0;
    desktop.foreground = kMainWindow;
    // What happens, in order: the editor going down and coming back, the foreground, the
    // windows the queue's input went to, and each message with whether the editor showed.
    dialogs.onShow = [this] { desktop.calls.push_back(desktop.IsIconic(kMainWindow) ? "message, editor down" : "message"); };
  }
  void Add(TQueueEvent e) { form.AddEventToQueue(std::make_unique<TQueueEvent>(std::move(e))); }
  void AddText() { Add({0, 0, ecTypeText, 0, MakeCaption(ecTypeText, "hi")}); }
  // The calls that matter here; a key's press names the window in front when it came.
  std::vector<std::string> Seen() {
    std::vector<std::string> out;
    std::string front = std::to_string(kMainWindow);
    for (const std::string& c : desktop.calls) {
      if (c == "SendMessageA(65552,0x112,0xF020,0)") out.push_back("down");
      if (c == "SendMessageA(65552,0x112,0xF120,0)") out.push_back("back");
      if (c.starts_with("SetForegroundWindow(")) {
        out.push_back(c);
        front = c.substr(20, c.size() - 21);
      }
      if (c.starts_with("message") || c == "restored") out.push_back(c);
      if (c == "restored") front = std::to_string(kMainWindow);
      if (c.starts_with("keybd_event(0x48,") && c.ends_with(",0,0)")) out.push_back("H to " + front);
    }
    return out;
  }
};

const std::string kToNotepad = "SetForegroundWindow(" + std::to_string(kNotepad) + ")";
const std::string kToEditor = "SetForegroundWindow(" + std::to_string(kMainWindow) + ")";

TEST_F(StepAsideTest, TheWindowActiveBeforeIsTheFirstBelowThatAPersonCouldHaveWorkedIn) {
  EXPECT_EQ(ActiveBefore(desktop, kMainWindow), kNotepad);
  desktop.windows.pop_back();
  desktop.windows.pop_back();
  EXPECT_EQ(ActiveBefore(desktop, kMainWindow), 0u);
}

TEST_F(StepAsideTest, TheQueuesKeysGoToTheWindowActiveBeforeAndTheEditorComesBackAtTheEnd) {
  AddText();
  Add({0, 0, ecPause, 0, MakeCaption(ecPause, "")});
  form.btnStartClick(nullptr);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"down", kToNotepad, "H to " + std::to_string(kNotepad), "back", kToEditor}));
  EXPECT_EQ(desktop.integrityAsked, (std::vector<WindowHandle>{kNotepad}));
  EXPECT_FALSE(desktop.IsIconic(kMainWindow));
  EXPECT_EQ(desktop.foreground, kMainWindow);
  // The entry played last is current, and the title showed the progress while the editor was down.
  EXPECT_EQ(w.lstQueue.ItemIndex(), 1);
  EXPECT_EQ(w.frmMain.captions.front(), u"Mavek — 1/2, проход 1/1");
  EXPECT_EQ(w.frmMain.caption, u"Mavek");
}

// The window given the front takes the keyboard when its thread has handled that; should
// the system give the front to another window meanwhile, it is asked again. The first key
// waits for both.
TEST_F(StepAsideTest, TheFirstKeyWaitsUntilTheWindowActiveBeforeHasTheKeyboard) {
  AddText();
  desktop.focusLooks = 3;
  bool taken = false;
  desktop.afterWait = [&] {
    if (std::exchange(taken, true)) return;
    desktop.calls.push_back("SetForegroundWindow(773)");  // the system's own choice
    desktop.foreground = 0x305;
  };
  form.btnStartClick(nullptr);
  std::vector<std::string> seen;
  for (const std::string& c : desktop.calls) {
    if (c.starts_with("SleepCoarse(") || c.starts_with("SetForegroundWindow(")) seen.push_back(c);
    if (c.starts_with("keybd_event(0x48,") && c.ends_with(",0,0)")) seen.push_back("H");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{kToNotepad, "SleepCoarse(10)", "SetForegroundWindow(773)", kToNotepad,
                                            "SleepCoarse(10)", "SleepCoarse(10)", "H", kToEditor}));
}

// Should the front go to no window, or to the editor, during the run, the window given it
// gets it back before the next event; one the person chose keeps it.
TEST_F(StepAsideTest, TheFrontTakenToNoWindowIsGivenBackBeforeTheNextEvent) {
  const std::string h = "H to " + std::to_string(kNotepad);
  const std::pair<WindowHandle, std::vector<std::string>> cases[] = {
      {0, {"down", kToNotepad, h, "SetForegroundWindow(0)", kToNotepad, h, "back", kToEditor}},
      {kMainWindow, {"down", kToNotepad, h, kToEditor, kToNotepad, h, "back", kToEditor}},
      {0x305, {"down", kToNotepad, h, "SetForegroundWindow(773)", "H to 773", "back", kToEditor}},
  };
  AddText();
  AddText();
  values.AnywayPause = 10;
  for (const auto& [taken, expected] : cases) {
    SCOPED_TRACE(taken);
    desktop.calls.clear();
    desktop.foreground = kMainWindow;
    bool once = false;
    desktop.afterWait = [&] {
      if (std::exchange(once, true)) return;
      desktop.calls.push_back("SetForegroundWindow(" + std::to_string(taken) + ")");  // the system's, or the person's
      desktop.foreground = taken;
    };
    form.btnStartClick(nullptr);
    EXPECT_EQ(Seen(), expected);
  }
}

TEST_F(StepAsideTest, AMessageOfTheRunShowsWithTheEditorWhichStepsAsideAgainAfterIt) {
  Add({0, 0, ecCloseApp, 1234, MakeCaption(ecCloseApp, "Gone")});
  AddText();
  form.btnStartClick(nullptr);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"down", kToNotepad, "back", kToEditor, "message", "down", kToNotepad,
                                              "H to " + std::to_string(kNotepad), "back", kToEditor}));
}

// Brought back by the person during the run, the editor stays after a message.
TEST_F(StepAsideTest, BroughtBackDuringTheRunItStaysAfterAMessage) {
  AddText();
  Add({0, 0, ecCloseApp, 1234, MakeCaption(ecCloseApp, "Gone")});
  AddText();
  // The person restores the editor while the first text is typed.
  bool restored = false;
  desktop.afterWait = [&] {
    if (restored) return;
    restored = true;
    desktop.calls.push_back("restored");
    desktop.Window(kMainWindow)->minimized = false;
    desktop.foreground = kMainWindow;
  };
  values.AnywayPause = 10;
  form.btnStartClick(nullptr);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"down", kToNotepad, "H to " + std::to_string(kNotepad), "restored",
                                              kToEditor, "message", "H to " + std::to_string(kMainWindow)}));
}

TEST_F(StepAsideTest, AStepThatCannotBePlayedShowsItsMessageWithTheEditorBack) {
  TQueueEvent wait = WindowWait("Nowhere", WindowState::Appears, 0, 0, false);
  wait.Param = 1000;
  Add(wait);
  AddText();
  form.btnStartClick(nullptr);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"down", kToNotepad, "back", kToEditor, "message"}));
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, WaitFailedText(wait));
  EXPECT_EQ(w.lstQueue.ItemIndex(), 0);
}

// A window not shown yet (the command line's run) and a run asked to leave the window
// where it is play with the window as it is.
TEST_F(StepAsideTest, AHiddenWindowOrARunThatKeepsTheWindowStaysPut) {
  AddText();
  w.frmMain.SetVisible(false);
  form.btnStartClick(nullptr);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"H to " + std::to_string(kMainWindow)}));
  w.frmMain.SetVisible(true);
  desktop.calls.clear();
  form.PlayQueueOfWindow(false);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"H to " + std::to_string(kMainWindow)}));
}

}  // namespace
}  // namespace mavek::test

// The title names the queue's file and marks a queue that differs from it; Ctrl+S writes to
// that file without asking; F5, Ctrl+O, Ctrl+S and Ctrl+R anywhere but in a key field that
// records a combination.
#include <gtest/gtest.h>

#include "core/record/labels.h"
#include "support/fake_recorder.h"
#include "support/main_fixture.h"
#include "ui/window_title.h"

namespace mavek::test {
namespace {

// Without a file the title is the bare program name, whether or not the queue differs. With one,
// only the part after the last slash of either kind is shown, so "C:/q/form.txt" gives "form.txt".
TEST(MainTitle, NamesTheFileAndMarksADifference) {
  struct Case {
    std::optional<std::u16string> file;
    bool differs;
    std::u16string title;
  };
  const Case cases[] = {
      {std::nullopt, false, u"Mavek"},
      {std::nullopt, true, u"Mavek"},
      {u"C:\\q\\demo.que", false, u"Mavek — demo.que"},
      {u"C:\\q\\demo.que", true, u"Mavek — demo.que *"},
      {u"C:/q/form.txt", true, u"Mavek — form.txt *"},
      {u"bare.que", false, u"Mavek — bare.que"},
  };
  for (const Case& c : cases) EXPECT_EQ(MainTitle(c.file, c.differs), c.title) << (c.file ? "file" : "none");
}

// Drives the form as a user would, by clicks and key presses, with files and dialogs faked. Each
// test starts with a created form, an empty queue and three files: two of one pause each, and a
// text that fails to parse.
class TitleAndKeysTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
    files.files[u"C:\\q\\demo.que"] = FileRecord(ecPause, 10);
    files.files[u"C:\\q\\more.que"] = FileRecord(ecPause, 20);
    // The first line is the header that a saved text queue carries, so it is the line "x" after it
    // that makes the load fail.
    files.files[u"C:\\q\\bad.txt"] = {'m', 'a', 'v', 'e', 'k', '-', 'q', 'u', 'e', 'u', 'e', ' ', '1', '\n', 'x', '\n'};
  }
  // The path is left for the open dialog to hand out when the button asks for it. A path still in
  // openPaths afterwards means that the dialog was not asked.
  void Load(const std::u16string& path) {
    dialogs.openPaths.push_back(path);
    w.btnLoad.Click();
  }
  // The handler takes the key by reference and sets it to 0 when the form has used it, so true
  // means taken and false means left to the control in focus.
  bool Key(uint16_t key, bool ctrl = false) {
    w.frmMain.OnKeyDown(&w.frmMain, key, ui::ShiftState{false, ctrl, false});
    return key == 0;
  }
  void AddPause() {
    w.lstAllEvents.ClickRow(ecPause);
    w.btnAddEvent.Click();
  }
};

TEST_F(TitleAndKeysTest, TheTitleFollowsTheQueuesFile) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char16_t* title;
  };
  // The steps share one form and each starts from what the one before left, so their order
  // matters. Loading behind existing entries makes a queue that is no single file's, hence the
  // bare title; clearing keeps the file's name and only marks the difference.
  const Step steps[] = {
      {"start", [] {}, u"Mavek"},
      {"a load into the empty queue", [&] { Load(u"C:\\q\\demo.que"); }, u"Mavek — demo.que"},
      {"an edit", [&] { AddPause(); }, u"Mavek — demo.que *"},
      {"undone by Ctrl+Z",
       [&] {
         // A variable and not a literal, because the handler may write to it.
         uint16_t z = 'Z';
         w.lstQueue.OnKeyDown(&w.lstQueue, z, ui::ShiftState{false, true, false});
       },
       u"Mavek — demo.que"},
      {"a text that does not parse loads nothing", [&] { Load(u"C:\\q\\bad.txt"); }, u"Mavek — demo.que"},
      {"a load behind the entries", [&] { Load(u"C:\\q\\more.que"); }, u"Mavek"},
      {"saved under a name",
       [&] {
         dialogs.savePaths.push_back(u"C:\\q\\both.que");
         w.btnSave.Click();
       },
       u"Mavek — both.que"},
      {"cleared", [&] { w.btnDeleteAll.Click(); }, u"Mavek — both.que *"},
      {"a drop into the empty queue", [&] { w.frmMain.OnDropFiles(&w.frmMain, {u"C:\\q\\demo.que"}); },
       u"Mavek — demo.que"},
      {"a drop into a queue with entries", [&] { w.frmMain.OnDropFiles(&w.frmMain, {u"C:\\q\\more.que"}); }, u"Mavek"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(w.frmMain.caption, s.title) << s.what;
  }
}

TEST_F(TitleAndKeysTest, CtrlSWritesToTheQueuesFileWithoutAsking) {
  Load(u"C:\\q\\demo.que");
  AddPause();
  EXPECT_TRUE(Key('S', true));
  EXPECT_TRUE(dialogs.savePaths.empty() && dialogs.calls.empty());
  // Two entries of 80 bytes: the loaded pause and the added one.
  EXPECT_EQ(files.files[u"C:\\q\\demo.que"].size(), 160u);
  EXPECT_EQ(w.frmMain.caption, u"Mavek — demo.que");
  EXPECT_TRUE(values.QueueSaved);
  // "Сохранить" still asks for the name.
  dialogs.savePaths.push_back(std::nullopt);
  // The empty answer stands for a cancelled dialog. That it is used up proves the button asked,
  // although the queue has a file by now.
  w.btnSave.Click();
  EXPECT_TRUE(dialogs.savePaths.empty());
}

TEST_F(TitleAndKeysTest, CtrlSWithoutAFileAsksAsSaveDoes) {
  AddPause();
  dialogs.savePaths.push_back(u"C:\\q\\new.txt");
  EXPECT_TRUE(Key('S', true));
  EXPECT_TRUE(dialogs.savePaths.empty());
  EXPECT_EQ(form.queueFile(), u"C:\\q\\new.txt");
  EXPECT_EQ(w.frmMain.caption, u"Mavek — new.txt");
  AddPause();
  // No path is waiting this time, so the write can only go to the name given before.
  EXPECT_TRUE(Key('S', true));  // the text form again, to the same file
  const auto& text = files.files[u"C:\\q\\new.txt"];
  EXPECT_EQ(std::string(text.begin(), text.end()), "mavek-queue 1\npause 1000\npause 1000\n");
}

TEST_F(TitleAndKeysTest, CtrlSFailuresLeaveTheQueueUnsaved) {
  Load(u"C:\\q\\demo.que");
  AddPause();
  files.failWriteAt = 10;  // a full disk
  EXPECT_TRUE(Key('S', true));
  // The key counts as taken even when the write fails; the failure shows in the one error and in
  // the mark that stays in the title.
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(files.files[u"C:\\q\\demo.que"], FileRecord(ecPause, 10));  // the file as it was
  EXPECT_EQ(w.frmMain.caption, u"Mavek — demo.que *");
  // Writing works again, so what stops the next save is the empty queue alone.
  files.failWriteAt = -1;
  // An empty queue is not written, as "Сохранить" writes none.
  w.btnDeleteAll.Click();
  EXPECT_TRUE(Key('S', true));
  EXPECT_EQ(dialogs.calls.back().text, u"\n\rСписок пуст.");
  EXPECT_EQ(files.files[u"C:\\q\\demo.que"], FileRecord(ecPause, 10));
}

TEST_F(TitleAndKeysTest, CtrlSAsksTheWindowEventsQuestion) {
  Load(u"C:\\q\\demo.que");
  // An entry that closes a window makes saving ask first. It goes straight into the queue, with no
  // need of a panel or a real window.
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecCloseApp, 0x1234, MakeCaption(ecCloseApp, "Notepad")}));
  // Only one answer is prepared: the first Ctrl+S meets "no" and leaves the file alone, the second
  // falls back to the default.
  dialogs.answers = {mrNo};
  EXPECT_TRUE(Key('S', true));
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, mkWarning);
  EXPECT_EQ(files.files[u"C:\\q\\demo.que"], FileRecord(ecPause, 10));
  EXPECT_TRUE(Key('S', true));  // yes, the default answer
  EXPECT_EQ(files.files[u"C:\\q\\demo.que"].size(), 160u);
}

TEST_F(TitleAndKeysTest, TheWindowsKeysRunTheBarsCommandsAfterTheFieldCheck) {
  FakeRecorder recorder;
  form.UseRecorder(&recorder);
  // A pause of 0 keeps the playback started by F5 from taking time.
  files.files[u"C:\\q\\demo.que"] = FileRecord(ecPause, 0);
  dialogs.openPaths.push_back(u"C:\\q\\demo.que");
  EXPECT_TRUE(Key('O', true));
  EXPECT_EQ(form.queue().Count(), 1);
  desktop.calls.clear();
  EXPECT_TRUE(Key(0x74));  // F5
  // Either kind of sleep in the log is proof enough that the queue was played.
  EXPECT_FALSE(desktop.OnlyCalls("SleepMicroseconds").empty() && desktop.OnlyCalls("Sleep").empty());
  EXPECT_TRUE(Key('R', true));
  EXPECT_EQ(recorder.starts, 1);
  // Ends the recording before the next keys, with nothing recorded.
  recorder.End({});
  // Other keys and modifiers are the controls' own.
  EXPECT_FALSE(Key(0x74, true));
  EXPECT_FALSE(Key('P', true));
  EXPECT_FALSE(Key('O'));
  // A wrong field: nothing runs, and its message says why.
  w.txtRepeatCount.SetFocus();
  w.txtRepeatCount.SetText(u"0");
  dialogs.openPaths.push_back(u"C:\\q\\more.que");
  EXPECT_TRUE(Key('O', true));
  // The key was taken, yet the path is still waiting: the field check stopped the command before
  // its dialog. The same path serves the remaining steps.
  EXPECT_EQ(dialogs.openPaths.size(), 1u);
  EXPECT_EQ(dialogs.calls.back().kind, mkError);
  // A valid count again, or the field check would also stop the Ctrl+O that has to work below.
  w.txtRepeatCount.SetText(u"1");
  // The key field records them as combinations, but takes them under "Набрать текст".
  w.lstAllEvents.ClickRow(ecKeys);
  w.txtKeybd.SetFocus();
  EXPECT_FALSE(Key('O', true));
  EXPECT_EQ(dialogs.openPaths.size(), 1u);
  // The same field serves both kinds, so it is the chosen row and not the focus that decides who
  // gets Ctrl+O.
  w.lstAllEvents.ClickRow(ecTypeText);
  w.txtKeybd.SetFocus();
  EXPECT_TRUE(Key('O', true));
  EXPECT_TRUE(dialogs.openPaths.empty());
}

}  // namespace
}  // namespace mavek::test

// The creation and destroy sequences of the main window, and the catalogue and queue list basics.
#include <functional>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "support/main_fixture.h"
#include "ui/components/list_selection.h"

namespace mavek::test {
namespace {

TEST_F(MainFormTest, CreationWithoutArgumentPreparesTheEditor) {
  // With no file argument, creation still registers the hot key, fills both lists and takes the
  // settings from the fields, but loads and plays nothing.
  form.RunFormCreate(std::nullopt);
  EXPECT_EQ(desktop.calls.front(), "GlobalAddAtomA(RegisterMyHotkey)");  // the hot key comes first
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey").size(), 1u);
  // ASSERT rather than EXPECT: rows 0 and 16 are read next, which makes sense only if the list has
  // its full length.
  ASSERT_EQ(w.lstAllEvents.Count(), kEventCount);
  EXPECT_EQ(w.lstAllEvents.Text(0), u" Переместить указатель");
  // The two spaces inside this label are part of the expected text, so the comparison fails if
  // only one side is tidied.
  EXPECT_EQ(w.lstAllEvents.Text(16), u" Свернуть  программу");
  EXPECT_EQ(w.lstAllEvents.ItemIndex(), 0);
  EXPECT_EQ(w.lstQueue.ItemIndex(), 0);
  EXPECT_EQ(values.RepeatCount, 1);
  EXPECT_EQ(values.AnywayPause, 100);
  EXPECT_EQ(values.UserPause, 1000);
  EXPECT_EQ(values.ScrollLines, -3);
  EXPECT_FALSE(values.QueueSaved);
  EXPECT_FALSE(values.ParamError);
  EXPECT_NE(values.HotKeyAtom, 0u);
  EXPECT_TRUE(w.pnlMouse.Visible());  // no click handler ran
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainFormTest, SettingsComeFromTheFieldTexts) {
  // The fields are set before Create because creation reads them. A leading dollar sign marks
  // hexadecimal, so $10 gives 1 * 16 + 0 = 16, and in the next field a leading blank and a minus
  // sign are both accepted.
  w.txtRepeatCount.SetText(u"$10");
  w.txtAnywayPause.SetText(u" -5");
  Create();
  EXPECT_EQ(values.RepeatCount, 16);
  EXPECT_EQ(values.AnywayPause, -5);
}

TEST_F(MainFormTest, AMissingFileShowsTheErrorAndOpensEmpty) {
  form.RunFormCreate(u"C:\\missing.que");
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find(u"C:\\missing.que"), std::u16string::npos);
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_TRUE(dialogs.calls.empty());  // nothing played, so no empty-queue message either
}

TEST_F(MainFormTest, AnEmptyFileOnTheCommandLineSaysTheListIsEmpty) {
  // The file exists but holds no bytes, so opening it succeeds with no records. The run then
  // reports the empty list, and QueueSaved ends true, unlike a start without an argument.
  files.files[u"C:\\empty.que"] = {};
  form.RunFormCreate(u"C:\\empty.que");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rСписок пуст.");
  EXPECT_TRUE(values.QueueSaved);
}

// The command-line run plays with the settings of the fields as designed: both are read
// before it, the pause of 100 ms included.
TEST_F(MainFormTest, TheCommandLineRunWaitsTheDesignedPauseAfterEveryEvent) {
  std::vector<uint8_t> bytes;
  // The file is just the encoded records one after the other, with no header or count before them.
  for (int x : {10, 20}) {
    const RecordBytes r = EncodeRecord({x, 5, ecMove, 0, CatalogueEntry(ecMove)});
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  files.files[u"C:\\run.que"] = bytes;
  form.RunFormCreate(u"C:\\run.que");
  EXPECT_EQ(desktop.OnlyCalls("mouse_event").size(), 2u);
  // Two events give two sleeps, so the pause also follows the last event and does not merely
  // separate neighbours.
  EXPECT_EQ(desktop.OnlyCalls("Sleep"), (std::vector<std::string>{"Sleep(100)", "Sleep(100)"}));
}

// The queue the program starts with is where undo stops, as the document an editor opened:
// edits undone back to it leave it whole and saved; a later load is a step as any other.
TEST_F(MainFormTest, UndoStopsAtTheQueueTheProgramStartsWith) {
  std::vector<uint8_t> bytes;
  for (int ms : {1, 2, 3}) {
    const RecordBytes r = EncodeRecord({0, 0, ecPause, ms, CatalogueEntry(ecPause)});
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  files.files[u"C:\\q.que"] = bytes;
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"a file to play", [&] { form.RunFormCreate(u"C:\\q.que"); }},
      {"a file to open", [&] {
         Create();
         form.OpenQueue(u"C:\\q.que");
       }},
  };
  for (const auto& [what, start] : starts) {
    start();
    ASSERT_EQ(form.queue().Count(), 3) << what;
    ASSERT_TRUE(values.QueueSaved) << what;
    w.lstAllEvents.ClickRow(ecPause);
    w.btnAddEvent.Click();
    w.lstQueue.ClickRow(0);
    w.lstQueue.PressKey(ui::kKeyDelete);
    w.lstQueue.PressKey(ui::kKeyDown, {false, true, false});
    for (int i = 0; i < 6; ++i) w.lstQueue.PressKey(ui::kKeyZ, {false, true, false});
    EXPECT_EQ(form.queue().Count(), 3) << what;
    EXPECT_TRUE(values.QueueSaved) << what;
    bool canClose = true;
    dialogs.calls.clear();
    form.FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(dialogs.calls.empty()) << what << ": closing asks nothing";
    // A load after the start can be undone.
    form.LoadQueue(u"C:\\q.que");
    ASSERT_EQ(form.queue().Count(), 6) << what;
    w.lstQueue.PressKey(ui::kKeyZ, {false, true, false});
    EXPECT_EQ(form.queue().Count(), 3) << what;
    EXPECT_TRUE(values.QueueSaved) << what;
    form.RunFormDestroy();
  }
}

TEST_F(MainFormTest, AddEventToQueueListsCodesUpTo17) {
  Create();
  // An accepted code is returned as the result, while 255 means refused. The cases sit on both
  // sides of the limit: kEventCount - 1 is still taken, ecFirstUnknown is not.
  struct Case {
    uint8_t code;
    uint8_t result;
  };
  for (const Case c : {Case{0, 0}, Case{kEventCount - 1, kEventCount - 1}, Case{ecFirstUnknown, 255}, Case{255, 255}}) {
    // Cleared on each pass so that the size checked below counts only the message of this case.
    dialogs.calls.clear();
    const int before = form.queue().Count();
    EXPECT_EQ(form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, c.code, 0, "x"})), c.result);
    EXPECT_EQ(form.queue().Count(), before + (c.result == 255 ? 0 : 1));
    EXPECT_EQ(dialogs.calls.size(), c.result == 255 ? 1u : 0u);
  }
}

TEST_F(MainFormTest, QueueIsEmptyTellsOnlyWhenEmpty) {
  Create();
  EXPECT_TRUE(form.QueueIsEmpty());
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rСписок пуст.");
  EXPECT_EQ(dialogs.calls[0].kind, mkInformation);
  EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnOK}));
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecMove, 0, CatalogueEntry(ecMove)}));
  // The call itself shows the message when the list is empty. With one entry it returns false and
  // the dialog count stays at 1.
  EXPECT_FALSE(form.QueueIsEmpty());
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(MainFormTest, DestroyReleasesTheHotKeyAndFreesEveryRecordSilently) {
  Create();
  for (int i = 0; i < 3; ++i)
    form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{i, i, ecMove, 0, CatalogueEntry(ecMove)}));
  form.RunFormDestroy();
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey").size(), 1u);
  // The atom must be given back as well as the hot key: its reference count has to return to zero.
  EXPECT_EQ(desktop.atomRefs[static_cast<uint16_t>(values.HotKeyAtom)], 0);
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainFormTest, DestroyBeforeTheHotKeyWasTakenReleasesNothing) {
  // Create is skipped on purpose, so no hot key was registered and the destroy sequence must not
  // try to release one.
  form.RunFormDestroy();
  EXPECT_TRUE(desktop.OnlyCalls("UnregisterHotKey").empty());
  EXPECT_TRUE(dialogs.calls.empty());
}

}  // namespace
}  // namespace mavek::test

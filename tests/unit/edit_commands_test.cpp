/*
 * Drives the main form through fake controls, dialogs, files and desktop, and checks how adding,
 * deleting, clearing, saving, loading and closing change the queue, its list and the QueueSaved
 * flag. A test puts values into the fakes, clicks or presses a key, then reads form.queue(), the
 * list's labels and the recorded dialogs. Answers and file paths for dialogs must be queued before
 * the click that opens them. The fakes keep their state inside a test, so table-driven cases
 * either reset it in each round or build on the round before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/encoding/cp1251.h"
#include "support/main_fixture.h"
#include "ui/components/list_selection.h"

namespace mavek::test {
namespace {

// The texts are compared whole, so the leading line feed and carriage return, in that order,
// belong to the expected message.
const std::u16string kEmpty = u"\n\rСписок пуст.";
const std::u16string kBadValue = u"\n\rНеверное значение параметра.";
const std::u16string kUnsaved = u"\n\rВ очереди есть не сохраненные данные. Сохранить?";

// The list label is the caption followed by Param, so PauseEvent(2) is listed as " Пауза: 2" and
// tests can tell entries apart by their labels.
std::unique_ptr<TQueueEvent> PauseEvent(int32_t ms) {
  auto e = std::make_unique<TQueueEvent>();
  e->EventCode = ecPause;
  e->Param = ms;
  e->Caption = CatalogueEntry(ecPause);
  return e;
}

// Gives an event that acts on a window. Saving a queue that holds one raises an extra warning,
// which the close tests need to reach.
std::unique_ptr<TQueueEvent> WindowEvent(int32_t handle) {
  auto e = std::make_unique<TQueueEvent>();
  e->EventCode = ecCloseApp;
  e->Param = handle;
  e->Caption = CatalogueEntry(ecCloseApp) + ": x";
  return e;
}

// Creates the form in SetUp, so each test starts with a working form and an empty queue.
class EditCommandsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
  }
  // Adds pauses of 1, 2, ... count milliseconds, so entry i carries the label of i + 1. Goes
  // straight to the form, without the checks behind the Add button.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) form.AddEventToQueue(PauseEvent(i + 1));
  }
  std::vector<std::u16string> Labels() const { return w.lstQueue.Texts(); }
  // Needs a queue with at least one entry, since on an empty one the index would be -1.
  const TQueueEvent& Last() const { return form.queue().At(form.queue().Count() - 1); }
};

// One row of the Add table. index is both the row to click and the EventCode expected from it.
struct AddCase {
  int index;
  // A pointer to member, so the table names a field and the loop applies it to w. When it is null,
  // text is not read.
  FakeEdit MainWindowFakes::*field;  // a field to type into after choosing the kind, or none
  const char16_t* text;
  const char16_t* caption;
  int32_t param;
  const char16_t* label;
};

// The cases run in order on one form and the queue grows by an entry each time. The 100 typed into
// X by the first case stays there, which is why the later cases also expect X=100.
TEST_F(EditCommandsTest, AddBuildsTheEventOfTheChosenKind) {
  // The caption holds 60 characters. " Набрать текст: " takes 16 of them, leaving 44 of the 50
  // typed letters; " Закрыть программу: " takes 20, leaving 40 of the 60 letters of the title.
  const std::u16string long50(50, u'ж');
  const std::u16string caption44 = u" Набрать текст: " + std::u16string(44, u'ж');
  const std::u16string title60(60, u'я');
  const std::u16string caption15 = u" Закрыть программу: " + std::u16string(40, u'я');
  // The windows must be on the desktop before a window kind is clicked. The cases that pick no
  // window expect the first one, whose handle 0x2A0 shows as [672] in the label.
  desktop.windows = {{0x2A0, Utf16ToCp1251(u"Блокнот")}, {0x2A1, Utf16ToCp1251(title60)}};
  values.KeyComboText = u"Ctrl A";
  // Expected as Param both for the key combination and for typed text, but not for clicks, the
  // wheel or pauses.
  values.KeyComboFlags = 0x141;
  const AddCase cases[] = {
      {ecLeftClick, &MainWindowFakes::txtXCoord, u"100", u" Щелчок левой кнопкой", 0,
       u" Щелчок левой кнопкой: X=100; Y=200"},
      {ecMiddleUp, nullptr, nullptr, u" Отпустить среднюю кнопку", 0, u" Отпустить среднюю кнопку: X=100; Y=200"},
      {ecWheel, &MainWindowFakes::txtScroll, u"5", u" Прокрутить ролик", 5, u" Прокрутить ролик: 5"},
      {ecKeys, nullptr, nullptr, u" Нажать клавишу/комбинацию: Ctrl A", 0x141,
       u" Нажать клавишу/комбинацию: Ctrl A"},
      {ecTypeText, &MainWindowFakes::txtKeybd, u"привет", u" Набрать текст: привет", 0x141,
       u" Набрать текст: привет"},
      {ecTypeText, &MainWindowFakes::txtKeybd, long50.c_str(), caption44.c_str(), 0x141, caption44.c_str()},
      {ecTypeText, &MainWindowFakes::txtKeybd, u"日本", u" Набрать текст: ??", 0x141, u" Набрать текст: ??"},
      {ecPause, &MainWindowFakes::txtUserPause, u"-250", u" Пауза", -250, u" Пауза: -250"},
      {ecCloseApp, nullptr, nullptr, u" Закрыть программу: Блокнот", 0x2A0, u" Закрыть программу: Блокнот [672]"},
      {ecMinimizeApp, nullptr, nullptr, u" Свернуть  программу: Блокнот", 0x2A0,
       u" Свернуть  программу: Блокнот [672]"},
  };
  w.txtYCoord.SetText(u"200");
  for (const auto& c : cases) {
    // The kind is chosen before its field is filled, the order a user follows.
    w.lstAllEvents.ClickRow(c.index);
    if (c.field) (w.*c.field).SetText(c.text);
    // Set again in each round, so the false expected below comes from this Add and not from an
    // earlier one.
    values.QueueSaved = true;
    w.btnAddEvent.Click();
    // Stops the test on a refusal, because Last() would then read the entry of an earlier case, or
    // index -1 in the first round.
    ASSERT_TRUE(dialogs.calls.empty()) << c.index;
    const TQueueEvent& e = Last();
    EXPECT_EQ(e.EventCode, c.index);
    EXPECT_EQ(Cp1251ToUtf16(e.Caption), c.caption);
    EXPECT_EQ(e.Param, c.param) << c.index;
    EXPECT_EQ(e.X, 100);
    EXPECT_EQ(e.Y, 200);
    EXPECT_EQ(Labels().back(), c.label);
    EXPECT_FALSE(values.QueueSaved);
  }
  // A picked window with a long title: only as much as the caption holds.
  w.lstAllEvents.ClickRow(ecCloseApp);
  // Picks the second window after the kind is chosen, so both the title and the handle must come
  // from the picked row and not from the first.
  w.clstSelectApp.SetItemIndex(1);
  w.btnAddEvent.Click();
  EXPECT_EQ(Cp1251ToUtf16(Last().Caption), caption15);
  EXPECT_EQ(Last().Param, 0x2A1);
}

// A refused Add must leave the queue, the saved flag and CurrentEvent as they were, and give just
// the message of its case.
TEST_F(EditCommandsTest, AddRefusesWithoutAddingAnything) {
  struct Case {
    const char* what;
    // Runs after the common reset, so each case spoils one thing and leaves the rest valid.
    std::function<void()> prepare;
    const char16_t* message;  // the flat dialog shown, or none
    const char16_t* error;    // the standard error box's text, or none
    bool savedAfter;          // QueueSaved starts true
  };
  const Case cases[] = {
      {"no kind chosen", [&] { w.lstAllEvents.SetItemIndex(-1); }, u"\n\rВыберите действие.", nullptr, true},
      {"X is no integer",
       [&] {
         w.lstAllEvents.ClickRow(ecMove);
         w.txtXCoord.SetText(u"abc");
       },
       kBadValue.c_str(), nullptr, true},
      {"a window kind with no title",
       [&] {
         w.lstAllEvents.ClickRow(ecCloseApp);
         w.clstSelectApp.SetText(u"");
       },
       kBadValue.c_str(), nullptr, true},
  };
  // Undoes what the case before has spoiled: the text "abc" in X, for example, would otherwise
  // make the next case fail for the wrong reason.
  for (const auto& c : cases) {
    w.clstSelectApp.SetText(u"some window");
    w.txtXCoord.SetText(u"0");
    w.lstAllEvents.ClickRow(ecMove);
    // Cleared after the reset and before prepare, so messages raised while resetting are not
    // counted.
    dialogs.calls.clear();
    dialogs.errors.clear();
    c.prepare();
    values.QueueSaved = true;
    w.btnAddEvent.Click();
    EXPECT_EQ(form.queue().Count(), 0) << c.what;
    // Checked with ASSERT because the text of the first call is read next.
    ASSERT_EQ(dialogs.calls.size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_EQ(dialogs.calls[0].text, c.message) << c.what;
    }
    ASSERT_EQ(dialogs.errors.size(), c.error ? 1u : 0u) << c.what;
    if (c.error) {
      EXPECT_EQ(dialogs.errors[0], c.error) << c.what;
    }
    EXPECT_EQ(values.QueueSaved, c.savedAfter) << c.what;
    EXPECT_EQ(values.CurrentEvent, nullptr) << c.what << ": no record of a refused Add is left behind";
  }
}

// The index stays where it was and is lowered only when it would pass the new end. With 3 entries,
// deleting at 0 leaves 0, now the former second entry; deleting at 2 leaves 1; deleting the sole
// entry leaves -1.
TEST_F(EditCommandsTest, DeleteKeepsThePositionOfTheCurrentIndex) {
  struct Case {
    int entries;
    int index;
    int indexAfter;
    std::vector<std::u16string> labelsAfter;
  };
  const Case cases[] = {
      {3, 2, 1, {u" Пауза: 1", u" Пауза: 2"}},
      {3, 0, 0, {u" Пауза: 2", u" Пауза: 3"}},
      {3, 1, 1, {u" Пауза: 1", u" Пауза: 3"}},
      {1, 0, -1, {}},
  };
  for (const auto& c : cases) {
    // Empties the queue and its list between rounds. Without it the 2 entries left by the first
    // case would stand before the new ones and shift the labels and indexes.
    form.FormDestroy();
    Fill(c.entries);
    w.lstQueue.ClickRow(c.index);
    values.QueueSaved = true;
    w.btnDeleteEvent.Click();
    EXPECT_EQ(Labels(), c.labelsAfter) << c.entries << " at " << c.index;
    EXPECT_EQ(w.lstQueue.ItemIndex(), c.indexAfter) << c.entries << " at " << c.index;
    EXPECT_FALSE(values.QueueSaved);
    EXPECT_TRUE(dialogs.calls.empty());
  }
}

// No click and no key reaches the list's index error: a click below the last entry of either
// list only takes the focus, as in a standard list box, and the commands that need a current
// entry do nothing without one.
TEST_F(EditCommandsTest, NoClickOrKeyReachesAListIndexError) {
  // The clicks are repeated with Shift and with Ctrl, since a click with a modifier could change
  // the selection without moving the current index.
  constexpr ui::ShiftState kShift{true, false, false}, kCtrl{false, true, false};
  Fill(3);
  w.lstAllEvents.ClickRow(ecPause);
  w.lstQueue.ClickRow(1);
  for (const ui::ShiftState shift : {ui::ShiftState{}, kShift, kCtrl}) {
    // Beyond the last kind. The chosen kind must survive, and with it the visible panel of its
    // parameters.
    w.lstAllEvents.ClickRow(kEventCount + 2, shift);
    EXPECT_EQ(w.lstAllEvents.ItemIndex(), ecPause);
    EXPECT_TRUE(w.lstAllEvents.Focused());
    EXPECT_TRUE(w.pnlUserPause.Visible());
    // The queue has rows 0 to 2, so 3 is the first row below its end.
    w.lstQueue.ClickRow(3, shift);
    EXPECT_EQ(w.lstQueue.ItemIndex(), 1);
    EXPECT_EQ(w.lstQueue.Selected(), (std::vector<int>{1}));
    EXPECT_TRUE(w.lstQueue.Focused());
  }
  // The pause field has not been touched, so the new entry takes its starting value of 1000.
  w.btnAddEvent.Click();
  EXPECT_EQ(Labels().back(), u" Пауза: 1000") << "the kind chosen before";
  // Adding did not move the current index from 1, so the key removes " Пауза: 2" and not the entry
  // just added.
  w.lstQueue.PressKey(ui::kKeyDelete);
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u" Пауза: 1", u" Пауза: 3", u" Пауза: 1000"}));

  // Cleared and added to: no entry is current and none selected.
  w.btnDeleteAll.Click();
  w.btnAddEvent.Click();
  // The premise of the commands below: there is an entry to harm, but none is current.
  ASSERT_EQ(w.lstQueue.ItemIndex(), -1);
  values.QueueSaved = true;
  // Keys, buttons and menu items that delete or replace the current entry, each of which must cope
  // with an index of -1.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Del", [&] { w.lstQueue.PressKey(ui::kKeyDelete); }},
      {"Ctrl+Enter", [&] { w.lstQueue.PressKey(ui::kKeyReturn, kCtrl); }},
      {"Enter", [&] { w.lstQueue.PressKey(ui::kKeyReturn); }},
      {"Удалить", [&] { w.btnDeleteEvent.Click(); }},
      {"the menu's Удалить", [&] { w.lstQueue.RunMenu(5, u"Удалить"); }},
      {"the menu's Заменить", [&] { w.lstQueue.RunMenu(5, u"Заменить"); }},
      {"Ctrl+Enter in a field", [&] { w.txtUserPause.PressKey(ui::kKeyReturn, kCtrl); }},
  };
  // Labels and flag are both compared after each command, so a replacement by an equal entry would
  // still show through QueueSaved.
  for (const auto& [what, command] : commands) {
    command();
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u" Пауза: 1000"})) << what;
    EXPECT_TRUE(values.QueueSaved) << what;
  }

  // A title typed with no window listed: the event finds its window by its title.
  desktop.windows.clear();
  // Chosen after the desktop is emptied, so the picker has no window to offer and the typed title
  // has no handle: Param is 0.
  w.lstAllEvents.ClickRow(ecRestoreApp);
  w.clstSelectApp.SetText(u"typed");
  w.btnAddEvent.Click();
  EXPECT_EQ(Cp1251ToUtf16(Last().Caption), u" Восстановить программу: typed");
  EXPECT_EQ(Last().Param, 0);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(EditCommandsTest, ClearEmptiesTheQueue) {
  Fill(5);
  w.lstQueue.ClickRow(3);
  values.QueueSaved = true;
  // The counter may already have moved during filling and clicking, so only its growth from here
  // on is tested.
  const int changes = w.lstQueue.changes;
  w.btnDeleteAll.Click();
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_EQ(w.lstQueue.Count(), 0);
  EXPECT_GT(w.lstQueue.changes, changes);
  EXPECT_EQ(w.lstQueue.ItemIndex(), -1);
  EXPECT_FALSE(values.QueueSaved);
  EXPECT_TRUE(dialogs.calls.empty());
}

// Both commands share one rule: with nothing queued they show an information message and change
// neither the flag nor the index.
TEST_F(EditCommandsTest, DeleteAndClearOnAnEmptyQueueOnlySaySo) {
  for (FakeButton* b : {&w.btnDeleteEvent, &w.btnDeleteAll}) {
    dialogs.calls.clear();
    values.QueueSaved = true;
    // An index other than -1, so that a command which reset it would be noticed.
    w.lstQueue.SetItemIndex(0);
    b->Click();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text, kEmpty);
    EXPECT_EQ(dialogs.calls[0].kind, mkInformation);
    EXPECT_TRUE(values.QueueSaved);
    EXPECT_EQ(w.lstQueue.ItemIndex(), 0);
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

TEST_F(EditCommandsTest, ACommandIsDroppedWhileTheLeftFieldIsWrong) {
  Fill(2);
  w.lstQueue.ClickRow(0);
  // Focus comes first, so the button click below takes it from a field that is already wrong. The
  // check on leaving then fails, focus goes back and the clear is not carried out.
  w.txtRepeatCount.SetFocus();
  w.txtRepeatCount.SetText(u"x");
  w.btnDeleteAll.Click();
  EXPECT_EQ(form.queue().Count(), 2);
  EXPECT_TRUE(w.txtRepeatCount.Focused());
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, kBadValue);
}

// The check of the field that is left runs first, then the kind is looked at: a wrong
// field and no kind chosen give both messages, in this order.
TEST_F(EditCommandsTest, AddWithAWrongFieldAndNoKindGivesBothMessages) {
  // Unlike in the test before, the wrong field does not have the focus, so its message does not
  // stop the command from going on to look at the kind.
  w.lstAllEvents.SetItemIndex(-1);
  w.lstQueue.SetFocus();  // a control without a check of its own
  w.txtRepeatCount.SetText(u"x");
  w.btnAddEvent.Click();
  EXPECT_EQ(form.queue().Count(), 0);
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[0].text, kBadValue);
  EXPECT_EQ(dialogs.calls[1].text, u"\n\rВыберите действие.");
  EXPECT_EQ(dialogs.calls[1].kind, mkWarning);
  EXPECT_EQ(dialogs.calls[1].buttons, Buttons({btnOK}));
}

// Leaving the window picker runs the same check as leaving a field.
TEST_F(EditCommandsTest, LeavingThePickerWithNoTitleIsChecked) {
  w.lstAllEvents.ClickRow(ecMinimizeApp);
  w.clstSelectApp.SetFocus();
  w.clstSelectApp.SetText(u"");
  // Drops messages from choosing the kind and entering the picker, so the one counted below comes
  // from leaving it.
  dialogs.calls.clear();
  w.txtRepeatCount.SetFocus();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, kBadValue);
  EXPECT_TRUE(values.ParamError);
}

// One way of closing with the Exit button: the state of the queue, the scripted replies, and what
// must be left afterwards.
struct CloseCase {
  const char* what;
  int entries;  // pause events; a window event follows them when withWindowEvent
  bool withWindowEvent;
  bool saved;
  std::vector<int> answers;  // to the close question, then to the window-event warning
  // The reply of the save dialog; nullopt stands for canceling it. It is queued even in cases
  // where the dialog should not open.
  std::optional<std::u16string> savePath;
  bool failWrite;
  bool closes;
  int questions;  // flat dialogs shown
  bool savedAfter;
};

class CloseQueryTest : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {};

// googletest finds this by the argument's type, so it must stay in the namespace of CloseCase. A
// failing case is then shown by its description instead of its bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

TEST_P(CloseQueryTest, AsksOnlyForUnsavedEntriesAndClosesAsAnswered) {
  const CloseCase& c = GetParam();
  Create();
  for (int i = 0; i < c.entries; ++i) form.AddEventToQueue(PauseEvent(i));
  if (c.withWindowEvent) form.AddEventToQueue(WindowEvent(0x2A0));
  // Set after the entries are added, so that adding them cannot change the state the case asks
  // for.
  values.QueueSaved = c.saved;
  dialogs.answers.assign(c.answers.begin(), c.answers.end());
  dialogs.savePaths.push_back(c.savePath);
  if (c.failWrite) files.failWriteAt = 0;

  w.btnExit.Click();

  EXPECT_EQ(w.frmMain.closed, c.closes);
  ASSERT_EQ(dialogs.calls.size(), static_cast<size_t>(c.questions));
  if (c.questions > 0) {
    EXPECT_EQ(dialogs.calls[0].text, kUnsaved);
    EXPECT_EQ(dialogs.calls[0].kind, mkConfirmation);
    EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnYes, btnNo, btnCancel}));
  }
  EXPECT_EQ(values.QueueSaved, c.savedAfter);
  const bool written = c.savePath && !c.failWrite && files.files.count(*c.savePath);
  // A file may appear only when the form closed, the queue went from unsaved to saved and it had
  // entries; the bool counts as 0 or 1 in the sum. For "No" a path is queued, yet savedAfter is
  // false, so no file is expected.
  EXPECT_EQ(written, c.closes && c.savedAfter && !c.saved && c.entries + c.withWindowEvent > 0);
  EXPECT_EQ(dialogs.errors.size(), c.failWrite ? 1u : 0u);
}

// Cancel, a canceled save dialog, No to the window-event warning and a failed write keep the form
// open. An answer other than Yes or Cancel, such as mrAbort, closes it without saving, just as No
// does.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQueryTest,
    ::testing::Values(
        CloseCase{"empty queue", 0, false, false, {}, std::nullopt, false, true, 0, false},
        CloseCase{"saved queue", 2, false, true, {}, std::nullopt, false, true, 0, true},
        CloseCase{"Cancel", 2, false, false, {mrCancel}, std::nullopt, false, false, 1, false},
        CloseCase{"Yes, saved", 2, false, false, {mrYes}, u"q.que", false, true, 1, true},
        CloseCase{"Yes, save dialog canceled", 2, false, false, {mrYes}, std::nullopt, false, false, 1, false},
        CloseCase{"Yes, then No to the window-event warning", 1, true, false, {mrYes, mrNo}, u"q.que", false, false, 2,
                  false},
        CloseCase{"Yes, then Yes to the window-event warning", 1, true, false, {mrYes, mrYes}, u"q.que", false, true,
                  2, true},
        CloseCase{"Yes, the write fails", 2, false, false, {mrYes}, u"q.que", true, false, 1, false},
        CloseCase{"No", 2, false, false, {mrNo}, u"q.que", false, true, 1, false},
        CloseCase{"any other answer", 2, false, false, {mrAbort}, u"q.que", false, true, 1, false}));

// One form goes through the whole sequence, so each step starts from the queue and flag left by
// the step before. Moving or removing a step changes what later ones test.
TEST_F(EditCommandsTest, QueueSavedFollowsEveryCommand) {
  files.files[u"two.que"] = FileRecord(ecPause, 10);
  // Held in a variable because insert needs both iterators from the same vector; two calls of
  // FileRecord would give two.
  auto second = FileRecord(ecPause, 20);
  files.files[u"two.que"].insert(files.files[u"two.que"].end(), second.begin(), second.end());
  files.files[u"bad.que"] = FileRecord(ecFirstUnknown, 0);
  files.files[u"empty.que"] = {};
  struct Step {
    const char* what;
    std::function<void()> act;
    bool saved;
  };
  // Loading sets the flag only when the file is read to its end into an empty queue. two.que gives
  // true as the first load but false later, behind other entries, and even an empty file gives
  // true once the queue has been cleared.
  const Step steps[] = {
      {"program start", [] {}, false},
      {"load to the end",
       [&] {
         dialogs.openPaths.push_back(u"two.que");
         w.btnLoad.Click();
       },
       true},
      {"Add refused by the check",
       [&] {
         w.lstAllEvents.ClickRow(ecMove);
         w.txtXCoord.SetText(u"-1");
         w.btnAddEvent.Click();
         // Makes X valid again and moves the focus away, so the next step is refused for its
         // missing kind and not for this field.
         w.txtXCoord.SetText(u"0");
         w.txtYCoord.SetFocus();
       },
       true},
      {"Add with no kind",
       [&] {
         w.lstAllEvents.SetItemIndex(-1);
         w.btnAddEvent.Click();
       },
       true},
      {"Delete with no entry at the index",
       [&] {
         // The queue holds 2 entries here, so index 7 points at none and Delete must leave the
         // flag alone.
         w.lstQueue.SetItemIndex(7);
         w.btnDeleteEvent.Click();
       },
       true},
      {"Add",
       [&] {
         w.lstAllEvents.ClickRow(ecCloseApp);
         w.clstSelectApp.SetText(u"typed");
         // Ties the typed title to a handle. The event added is a window event, so the saves that
         // follow have the warning to answer.
         w.clstSelectApp.AddItem(u"typed", 0x2A0);
         w.clstSelectApp.SetItemIndex(0);
         w.btnAddEvent.Click();
       },
       false},
      {"Save, window-event warning answered Yes",
       [&] {
         dialogs.answers = {mrYes};
         dialogs.savePaths.push_back(u"out.que");
         w.btnSave.Click();
       },
       true},
      {"Start",
       [&] {
         w.btnStart.Click();
       },
       true},
      {"edits and choices in both lists",
       [&] {
         // A wrong value, a try to leave, the corrected value and a second leave: editing settings
         // is not a change to the queue.
         w.txtAnywayPause.SetFocus();
         w.txtAnywayPause.SetText(u"x");
         w.txtRepeatCount.SetFocus();
         w.txtAnywayPause.SetText(u"5");
         w.txtRepeatCount.SetFocus();
         w.lstQueue.ClickRow(1);
         w.lstAllEvents.ClickRow(ecPause);
       },
       true},
      {"Save, window-event warning answered No",
       [&] {
         // No save path is queued, as No ends the save before the file dialog. The flag keeps its
         // true.
         dialogs.answers = {mrNo};
         w.btnSave.Click();
       },
       true},
      {"Save dialog canceled",
       [&] {
         // Canceling at the file dialog does change the flag: it was true before this step and is
         // false after it, though the entries are the same.
         dialogs.answers = {mrYes};
         dialogs.savePaths.push_back(std::nullopt);
         w.btnSave.Click();
       },
       false},
      {"load refused at a bad code",
       [&] {
         dialogs.openPaths.push_back(u"bad.que");
         w.btnLoad.Click();
       },
       false},
      {"load to the end behind other entries", [&] { form.LoadQueue(u"two.que"); }, false},
      {"Delete",
       [&] {
         w.lstQueue.ClickRow(0);
         w.btnDeleteEvent.Click();
       },
       false},
      {"load canceled", [&] { w.btnLoad.Click(); }, false},
      {"load a missing file",
       [&] {
         dialogs.openPaths.push_back(u"missing.que");
         w.btnLoad.Click();
       },
       false},
      {"Clear", [&] { w.btnDeleteAll.Click(); }, false},
      {"Save of the empty queue", [&] { w.btnSave.Click(); }, false},
      {"load an empty file into the empty queue", [&] { form.LoadQueue(u"empty.que"); }, true},
      {"Clear of the empty queue", [&] { w.btnDeleteAll.Click(); }, true},
  };
  // EXPECT lets the later steps run after a mismatch, and the step's description tells which one
  // differed.
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(values.QueueSaved, s.saved) << s.what;
  }
  // The refused code in bad.que does not use the standard error box, so it adds nothing to this
  // count.
  EXPECT_EQ(dialogs.errors.size(), 1u);  // the missing file
}

}  // namespace
}  // namespace mavek::test

// Editing in the queue list: selection, clipboard, delete, move, change, undo and redo,
// through the list's keys and its context menu, on the in-memory window.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/picture_step.h"
#include "core/queue/queue_file.h"
#include "core/record/record_io.h"
#include "core/record/waits.h"
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/encoding/utf8.h"
#include "support/main_fixture.h"
#include "ui/components/list_selection.h"

namespace mavek::test {
namespace {

using ui::ShiftState;
// The first flag is Shift and the second is Ctrl; where both are needed, the tests spell out
// {true, true, false}.
constexpr ShiftState kCtrl{false, true, false};
constexpr ShiftState kShift{true, false, false};

// Six entries at positions 0 to 5, which the tests address by number. Position 5 is a window
// event, so saving this queue first raises a warning.
const std::string kLoaded =
    "mavek-queue 1\n"
    "click left 10 20\n"
    "wheel -3\n"
    "keys Ctrl+A\n"
    "type \"привет\"\n"
    "pause 500\n"
    "close-window 0x000002A0 \"Блокнот\"\n";

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class QueueEditingTest : public MainFormTest {
 protected:
  // The load goes through the form and is itself a step in the history: one undo more than a test
  // made changes empties the queue.
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
    files.files[u"q.txt"] = Bytes(kLoaded);
    form.LoadQueue(u"q.txt");
    ASSERT_EQ(form.queue().Count(), 6);
    ASSERT_TRUE(values.QueueSaved);
  }
  // The queue as its text form's lines, without the first line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < form.queue().Count(); ++i) out.push_back(EventLine(form.queue().At(i)));
    return out;
  }
  // Parsed and printed again rather than split from kLoaded, so that both sides of a comparison
  // come from EventLine. ParseQueueText gives a false result when it succeeds.
  std::vector<std::string> LoadedLines() const {
    std::vector<TQueueEvent> events;
    EXPECT_FALSE(ParseQueueText(kLoaded, events));
    std::vector<std::string> out;
    for (const TQueueEvent& e : events) out.push_back(EventLine(e));
    return out;
  }
  void Key(uint16_t key, ShiftState shift = {}) { w.lstQueue.PressKey(key, shift); }
  // The answer and the path must be in place before the click, because the dialogs come up during
  // it. A successful save also makes the present state the saved one, so a call here moves the
  // point in the history at which QueueSaved is true.
  std::vector<uint8_t> Saved(const std::u16string& path) {
    dialogs.answers = {mrYes};  // to the window-event warning
    dialogs.savePaths.push_back(path);
    w.btnSave.Click();
    return files.files[path];
  }
  // Closing the window now: whether it asks.
  bool CloseAsks() {
    // The question is recognised by a growing number of dialog calls, not by canClose. Cancel is
    // prepared as the answer in case a dialog does come up.
    bool canClose = true;
    const size_t before = dialogs.calls.size();
    dialogs.answers = {mrCancel};
    form.FormCloseQuery(nullptr, canClose);
    return dialogs.calls.size() > before;
  }
};

TEST(ListSelection, ClicksAndKeysChooseAsInAListOfLines) {
  struct Step {
    const char* what;
    std::function<void(ui::ListSelection&)> act;
    std::vector<int> selected;
    int caret;
  };
  constexpr int kCount = 20, kPage = 5;
  const Step steps[] = {
      {"click", [](auto& s) { s.Click(3, {}, true, kCount); }, {3}, 3},
      {"Shift+click below", [](auto& s) { s.Click(6, kShift, true, kCount); }, {3, 4, 5, 6}, 6},
      {"Shift+click above the anchor", [](auto& s) { s.Click(1, kShift, true, kCount); }, {1, 2, 3}, 1},
      {"Ctrl+click adds", [](auto& s) { s.Click(8, kCtrl, true, kCount); }, {1, 2, 3, 8}, 8},
      {"Ctrl+click takes away", [](auto& s) { s.Click(2, kCtrl, true, kCount); }, {1, 3, 8}, 2},
      {"Shift+Down from the new anchor", [](auto& s) { s.Key(ui::kKeyDown, kShift, kCount, kPage); }, {2, 3}, 3},
      {"Down", [](auto& s) { s.Key(ui::kKeyDown, {}, kCount, kPage); }, {4}, 4},
      {"Up", [](auto& s) { s.Key(ui::kKeyUp, {}, kCount, kPage); }, {3}, 3},
      {"Page Down", [](auto& s) { s.Key(ui::kKeyPageDown, {}, kCount, kPage); }, {7}, 7},
      {"Shift+Page Up", [](auto& s) { s.Key(ui::kKeyPageUp, kShift, kCount, kPage); }, {3, 4, 5, 6, 7}, 3},
      {"End", [](auto& s) { s.Key(ui::kKeyEnd, {}, kCount, kPage); }, {19}, 19},
      {"Down at the end stays", [](auto& s) { s.Key(ui::kKeyDown, {}, kCount, kPage); }, {19}, 19},
      {"Shift+Home", [](auto& s) { s.Key(ui::kKeyHome, kShift, kCount, kPage); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 0},
      {"Up at the top stays", [](auto& s) { s.Key(ui::kKeyUp, {}, kCount, kPage); }, {0}, 0},
      {"Ctrl+A keeps the caret", [](auto& s) { s.Key(ui::kKeyA, kCtrl, kCount, kPage); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 0},
      {"Shift and Ctrl ignored in a list of one", [](auto& s) { s.Click(5, kShift, false, kCount); }, {5}, 5},
      {"a click past the entries changes nothing", [](auto& s) { EXPECT_FALSE(s.Click(kCount, {}, true, kCount)); },
       {5}, 5},
      {"with Shift or Ctrl neither",
       [](auto& s) {
         EXPECT_FALSE(s.Click(kCount + 3, kShift, true, kCount));
         EXPECT_FALSE(s.Click(kCount, kCtrl, true, kCount));
         EXPECT_FALSE(s.Click(-1, {}, true, kCount));
       },
       {5}, 5},
  };
  ui::ListSelection s;
  for (const Step& step : steps) {
    step.act(s);
    EXPECT_EQ(s.Selected().Indices(), step.selected) << step.what;
    EXPECT_EQ(s.Caret(), step.caret) << step.what;
  }
  EXPECT_FALSE(s.Key(ui::kKeyUp, kCtrl, kCount, kPage)) << "Ctrl+Up is the form's: it moves entries";
  EXPECT_FALSE(s.Key(ui::kKeyDelete, {}, kCount, kPage));
}

TEST_F(QueueEditingTest, AClickInTheQueueShowsTheKindsPanelAndKeepsTheFocus) {
  w.lstAllEvents.ClickRow(ecPause);
  ASSERT_TRUE(w.txtUserPause.Focused());
  // Position 2 holds a key combination, yet the pause panel is expected to be visible: it belongs
  // to the kind chosen in lstAllEvents, and clicking a queue entry does not choose another kind.
  w.lstQueue.ClickRow(2);
  EXPECT_TRUE(w.lstQueue.Focused());
  EXPECT_TRUE(w.pnlUserPause.Visible());
  Key(ui::kKeyDown, kShift);
  EXPECT_EQ(w.lstQueue.Selected(), (std::vector<int>{2, 3}));
  EXPECT_EQ(w.lstQueue.ItemIndex(), 3);
}

TEST_F(QueueEditingTest, CopyPutsTheSelectionInTheTextForm) {
  // Selects 1 and 2 by keyboard and adds 4 by Ctrl+click, which leaves a gap at 3. The copied
  // lines skip the gap, keep the queue's order and start with the format line, each ending in CR
  // LF.
  w.lstQueue.ClickRow(1);
  Key(ui::kKeyDown, kShift);
  w.lstQueue.ClickRow(4, kCtrl);
  Key(ui::kKeyC, kCtrl);
  ASSERT_TRUE(clipboard.text);
  EXPECT_EQ(Utf16ToUtf8(*clipboard.text),
            "mavek-queue 1\r\nwheel -3\r\nkeys Ctrl+A\r\npause 500\r\n");
  EXPECT_EQ(form.queue().Count(), 6);
  EXPECT_TRUE(values.QueueSaved);
}

// A picture's wait copied, or cut, and pasted through the clipboard carries its picture
// whole: the smallest, odd sides taken at another density, and the largest; undo takes each
// paste and cut away again.
TEST_F(QueueEditingTest, CopyAndCutAndPasteCarryAPicturesWaitWithItsPicture) {
  struct Case {
    const char* what;
    int32_t width, height;
    int dpi;
  };
  const Case cases[] = {{"the smallest", kPictureSideMin, kPictureSideMin, kDefaultDpi},
                        {"odd sides at another density", 5, 9, 144},
                        {"the largest", kPictureSideMax, kPictureSideMax, 120}};
  const int loaded = form.queue().Count();
  for (const Case& c : cases) {
    TQueueEvent step{-40, 700, ecWaitPicture, 2500, MakeCaption(ecWaitPicture, "")};
    step.Extra = {0, kFollowPicture | kPictureInWindow, 0};
    step.Tolerance = 12;
    PixelImage image(c.width, c.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint32_t>(i * 2654435761u) >> 8;
    SetPicture(step, image, c.dpi);
    files.files[u"p.que"] = Bytes(EventsToQueueBytes({step}));
    form.LoadQueue(u"p.que");
    ASSERT_EQ(form.queue().Count(), loaded + 1) << c.what;
    ASSERT_EQ(form.queue().At(loaded), step) << c.what;

    w.lstQueue.ClickRow(loaded);
    Key(ui::kKeyC, kCtrl);
    ASSERT_TRUE(clipboard.text) << c.what;
    EXPECT_TRUE(Utf16ToUtf8(*clipboard.text).starts_with("mavek-queue 1\r\nwait-picture -40 700 ")) << c.what;
    w.lstQueue.ClickRow(0);
    Key(ui::kKeyV, kCtrl);
    ASSERT_EQ(form.queue().Count(), loaded + 2) << c.what;
    EXPECT_EQ(form.queue().At(1), step) << c.what << ": pasted with its picture";
    const auto pasted = PictureOf(form.queue().At(1));
    ASSERT_TRUE(pasted) << c.what;
    EXPECT_EQ(pasted->image.pixels, PictureOf(step)->image.pixels) << c.what;
    EXPECT_EQ(pasted->dpi, c.dpi) << c.what;

    // Cut from its place, pasted at the end.
    w.lstQueue.ClickRow(1);
    Key(ui::kKeyX, kCtrl);
    ASSERT_EQ(form.queue().Count(), loaded + 1) << c.what;
    w.lstQueue.ClickRow(loaded);
    Key(ui::kKeyV, kCtrl);
    ASSERT_EQ(form.queue().Count(), loaded + 2) << c.what;
    EXPECT_EQ(form.queue().At(loaded + 1), step) << c.what << ": cut and pasted with its picture";
    EXPECT_TRUE(dialogs.calls.empty()) << c.what;

    for (int undo = 0; undo < 4; ++undo) Key(ui::kKeyZ, kCtrl);  // the pastes, the cut and the load
    EXPECT_EQ(Lines(), LoadedLines()) << c.what;
  }
}

TEST_F(QueueEditingTest, PasteInsertsAfterTheCurrentEntryAndSelectsIt) {
  struct Case {
    const char* what;
    int current;
    const char16_t* text;
    int at;
  };
  const Case cases[] = {
      {"after the current", 1, u"mavek-queue 1\r\npause 1\r\npause 2\r\n", 2},
      {"lines without the first line", 1, u"pause 1\npause 2", 2},
      {"none current", -1, u"pause 1\npause 2\n", 0},
      {"after the last", 5, u"# two pauses\npause 1\n\npause 2\n", 6},
      {"blank and comment lines before the first line", 1,
       u"\r\n# copied from my notes\r\n \t\r\nmavek-queue 1\r\npause 1\r\npause 2\r\n", 2},
  };
  for (const Case& c : cases) {
    w.lstQueue.SetItemIndex(c.current);
    clipboard.text = c.text;
    Key(ui::kKeyV, kCtrl);
    std::vector<std::string> expected = LoadedLines();
    expected.insert(expected.begin() + c.at, {"pause 1", "pause 2"});
    EXPECT_EQ(Lines(), expected) << c.what;
    EXPECT_EQ(w.lstQueue.Selected(), (std::vector<int>{c.at, c.at + 1})) << c.what;
    EXPECT_EQ(w.lstQueue.ItemIndex(), c.at + 1) << c.what;
    EXPECT_FALSE(values.QueueSaved) << c.what;
    Key(ui::kKeyZ, kCtrl);
    EXPECT_EQ(Lines(), LoadedLines()) << c.what;
    EXPECT_TRUE(values.QueueSaved) << c.what;
  }
  EXPECT_TRUE(dialogs.calls.empty());
  // Into an empty queue.
  form.FormDestroy();
  clipboard.text = u"pause 7";
  Key(ui::kKeyV, kCtrl);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"pause 7"}));
}

TEST_F(QueueEditingTest, PasteRefusesWhatIsNoQueueAndChangesNothing) {
  struct Case {
    std::optional<std::u16string> text;
    const char16_t* message;
  };
  const Case cases[] = {
      {std::nullopt, u"\n\rВ буфере обмена нет текста."},
      {u" \r\n", u"\n\rВ буфере обмена нет текста."},
      {u"pause 1\npause x\n", u"\n\rБуфер обмена:2:7: "},
      {u"mavek-queue 1\npause 1\nwheel\n", u"\n\rБуфер обмена:3:"},
      {u"mavek-queue 2\npause 1\n", u"\n\rБуфер обмена:1:13: "},
      {u"\n# notes\nmavek-queue 1\npause x\n", u"\n\rБуфер обмена:4:7: "},
      {u"# notes\n\nmavek-queue 2\npause 1\n", u"\n\rБуфер обмена:3:13: "},
      {u"# nothing but a comment\n", u"\n\rВ буфере обмена нет действий."},
  };
  w.lstQueue.SetItemIndex(2);
  for (const Case& c : cases) {
    dialogs.calls.clear();
    clipboard.text = c.text;
    ASSERT_TRUE(w.lstQueue.RunMenu(2, u"Вставить"));
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text.substr(0, std::u16string(c.message).size()), c.message);
    EXPECT_EQ(Lines(), LoadedLines());
    EXPECT_TRUE(values.QueueSaved);
  }
  Key(ui::kKeyZ, kCtrl);
  EXPECT_EQ(form.queue().Count(), 0) << "no refused paste was a step: the load is undone";
}

TEST_F(QueueEditingTest, DeleteCutAndMoveWorkOnTheSelection) {
  const std::vector<std::string> loaded = LoadedLines();
  // The loaded lines without the given positions, in their old order. For {1, 2, 4} these are the
  // entries 0, 3 and 5.
  auto without = [&](std::vector<int> gone) {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(loaded.size()); ++i)
      if (std::find(gone.begin(), gone.end(), i) == gone.end()) out.push_back(loaded[i]);
    return out;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> lines;
    // After a removal, the selection is the entry that slid into the first gap: the former 3 now
    // stands at 1. After a move, the selection travels with its entries: {1, 2, 4} becomes {0, 1,
    // 3} upwards and {2, 3, 5} downwards, and the current entry goes from 4 to 3 or 5.
    std::vector<int> selected;
    int current;
  };
  const Case cases[] = {
      {"Del", [&] { Key(ui::kKeyDelete); }, without({1, 2, 4}), {1}, 1},
      {"Удалить", [&] { w.btnDeleteEvent.Click(); }, without({1, 2, 4}), {1}, 1},
      {"Ctrl+X", [&] { Key(ui::kKeyX, kCtrl); }, without({1, 2, 4}), {1}, 1},
      {"Ctrl+Up",
       [&] { Key(ui::kKeyUp, kCtrl); },
       {loaded[1], loaded[2], loaded[0], loaded[4], loaded[3], loaded[5]},
       {0, 1, 3},
       3},
      {"Ctrl+Down",
       [&] { Key(ui::kKeyDown, kCtrl); },
       {loaded[0], loaded[3], loaded[1], loaded[2], loaded[5], loaded[4]},
       {2, 3, 5},
       5},
  };
  for (const Case& c : cases) {
    // Builds the selection {1, 2, 4} with 4 as the current entry. It has a run and a single entry,
    // so each command has to work across a gap.
    w.lstQueue.ClickRow(1);
    w.lstQueue.ClickRow(2, kShift);
    w.lstQueue.ClickRow(4, kCtrl);
    c.act();
    EXPECT_EQ(Lines(), c.lines) << c.what;
    EXPECT_EQ(w.lstQueue.Selected(), c.selected) << c.what;
    EXPECT_EQ(w.lstQueue.ItemIndex(), c.current) << c.what;
    EXPECT_FALSE(values.QueueSaved) << c.what;
    EXPECT_TRUE(CloseAsks()) << c.what;
    // One step back, whatever the command; the entries come back selected.
    Key(ui::kKeyZ, kCtrl);
    EXPECT_EQ(Lines(), loaded) << c.what;
    EXPECT_EQ(w.lstQueue.Selected(), (std::vector<int>{1, 2, 4})) << c.what;
    EXPECT_TRUE(values.QueueSaved) << c.what;
    EXPECT_FALSE(CloseAsks()) << c.what;
  }
  // This text was left by the Ctrl+X case. The two move cases and the undos after it must not
  // touch the clipboard.
  EXPECT_EQ(Utf16ToUtf8(*clipboard.text), "mavek-queue 1\r\nwheel -3\r\nkeys Ctrl+A\r\npause 500\r\n");
  // Nothing moves past an end, and nothing is recorded.
  w.lstQueue.ClickRow(0);
  Key(ui::kKeyUp, kCtrl);
  w.lstQueue.ClickRow(5);
  Key(ui::kKeyDown, kCtrl);
  EXPECT_EQ(Lines(), loaded);
  EXPECT_TRUE(values.QueueSaved);
}

// With any entry selected, the selected ones go, wherever the caret stands; the caret's
// entry only when none is selected.
TEST_F(QueueEditingTest, DeleteRemovesTheSelectedEntriesNotTheCaretsAlone) {
  const std::vector<std::string> loaded = LoadedLines();
  struct Case {
    const char* what;
    std::function<void()> del;
  };
  const Case cases[] = {
      {"Del", [&] { Key(ui::kKeyDelete); }},
      {"Удалить", [&] { w.btnDeleteEvent.Click(); }},
      {"the menu, opened below the entries", [&] { ASSERT_TRUE(w.lstQueue.RunMenu(10, u"Удалить")); }},
  };
  for (const Case& c : cases) {
    // Entry 1 selected, the caret on 3, which is not.
    w.lstQueue.ClickRow(1);
    w.lstQueue.ClickRow(3, kCtrl);
    w.lstQueue.ClickRow(3, kCtrl);
    ASSERT_EQ(w.lstQueue.Selected(), (std::vector<int>{1}));
    ASSERT_EQ(w.lstQueue.ItemIndex(), 3);
    c.del();
    EXPECT_EQ(Lines(), (std::vector<std::string>{loaded[0], loaded[2], loaded[3], loaded[4], loaded[5]})) << c.what;
    Key(ui::kKeyZ, kCtrl);
    ASSERT_EQ(Lines(), loaded) << c.what;
    // None selected: the caret's entry.
    w.lstQueue.ClickRow(4);
    w.lstQueue.ClickRow(4, kCtrl);
    ASSERT_TRUE(w.lstQueue.Selected().empty());
    c.del();
    EXPECT_EQ(Lines(), (std::vector<std::string>{loaded[0], loaded[1], loaded[2], loaded[3], loaded[5]})) << c.what;
    EXPECT_EQ(w.lstQueue.ItemIndex(), 4) << c.what << ": the entry that followed";
    Key(ui::kKeyZ, kCtrl);
    ASSERT_EQ(Lines(), loaded) << c.what;
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(QueueEditingTest, TheMenuHoldsEveryCommandWithItsKeys) {
  std::vector<std::pair<std::u16string, std::u16string>> items;
  for (const ui::MenuItem& m : w.lstQueue.menu)
    if (!m.text.empty()) items.emplace_back(m.text, m.shortcut);
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"Вырезать", u"Ctrl+X"},           {u"Копировать", u"Ctrl+C"},        {u"Вставить", u"Ctrl+V"},
      {u"Удалить", u"Del"},               {u"Выделить все", u"Ctrl+A"},      {u"Переместить вверх", u"Ctrl+↑"},
      {u"Переместить вниз", u"Ctrl+↓"},   {u"Изменить", u"Enter"},           {u"Заменить", u"Ctrl+Enter"},
      {u"Отменить", u"Ctrl+Z"},           {u"Вернуть", u"Ctrl+Y"},
  };
  EXPECT_EQ(items, expected);
  // A right click on an unselected entry selects it first; on a selected one keeps the selection.
  w.lstQueue.ClickRow(0);
  w.lstQueue.ClickRow(1, kShift);
  ASSERT_TRUE(w.lstQueue.RunMenu(1, u"Копировать"));
  EXPECT_EQ(Utf16ToUtf8(*clipboard.text), "mavek-queue 1\r\nclick left 10 20\r\nwheel -3\r\n");
  // Entry 4 lies outside the selection {0, 1}, so the right click selects it alone and the cut
  // takes one entry, leaving five.
  ASSERT_TRUE(w.lstQueue.RunMenu(4, u"Вырезать"));
  EXPECT_EQ(Utf16ToUtf8(*clipboard.text), "mavek-queue 1\r\npause 500\r\n");
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Выделить все"));
  EXPECT_EQ(w.lstQueue.Selected(), (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Переместить вниз"));
  EXPECT_EQ(form.queue().Count(), 5) << "all selected: nothing can move";
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Удалить"));
  EXPECT_EQ(form.queue().Count(), 0);
  // Two steps are to be taken back: the deletion of five entries and the cut of one. Copying,
  // selecting all and the refused move recorded nothing; otherwise two undos would not reach the
  // loaded queue.
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Отменить"));
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Отменить"));
  EXPECT_EQ(Lines(), LoadedLines());
  // Redo goes forward in the order of the original changes: first the cut, which leaves five
  // entries, then the deletion, which leaves none.
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Вернуть"));
  EXPECT_EQ(form.queue().Count(), 5);
  Key(ui::kKeyY, kCtrl);
  EXPECT_EQ(form.queue().Count(), 0);
  // Ctrl+Shift+Z is tried twice. Here a count of 0 shows that it does nothing at the newest state;
  // after the next undo has brought back five entries, the same 0 shows that it does redo.
  Key(ui::kKeyZ, {true, true, false});
  EXPECT_EQ(form.queue().Count(), 0) << "nothing left to redo";
  Key(ui::kKeyZ, kCtrl);
  Key(ui::kKeyZ, {true, true, false});
  EXPECT_EQ(form.queue().Count(), 0) << "Ctrl+Shift+Z redoes";
}

TEST_F(QueueEditingTest, ChangeFillsThePanelAndReplaceKeepsWhatItDoesNotShow) {
  // The only window on the desktop has the handle 0x2A1, so 0x2A0 in the loaded close-window entry
  // belongs to no window.
  desktop.windows = {{0x2A1, Utf16ToCp1251(u"Калькулятор")}};
  struct Case {
    int entry;
    int kind;
    FakeEdit MainWindowFakes::*field;  // the field that shows the entry's value, and gets a new one
    const char16_t* shown;
    const char16_t* typed;
    const char* replaced;  // the entry's line afterwards
  };
  const Case cases[] = {
      {0, ecLeftClick, &MainWindowFakes::txtXCoord, u"10", u"15", "click left 15 20"},
      {1, ecWheel, &MainWindowFakes::txtScroll, u"-3", u"4", "wheel 4"},
      {3, ecTypeText, &MainWindowFakes::txtKeybd, u"привет", u"мир", "type \"мир\""},
      {4, ecPause, &MainWindowFakes::txtUserPause, u"500", u"750", "pause 750"},
  };
  for (const Case& c : cases) {
    // Another kind and a stray X are set first, so that what Enter shows must come from the entry.
    // The 33 is also still in the X field when the wheel and pause entries are replaced, and must
    // not end up in them.
    w.lstAllEvents.ClickRow(ecMove);
    w.txtXCoord.SetText(u"33");
    w.lstQueue.ClickRow(c.entry);
    // Enter leaves the queue alone: it chooses the entry's kind, fills the field and puts the
    // focus there. Ctrl+Enter, sent to the list below, writes the panel's value over the selected
    // entry.
    Key(ui::kKeyReturn);
    EXPECT_EQ(w.lstAllEvents.ItemIndex(), c.kind);
    EXPECT_EQ((w.*c.field).Text(), c.shown) << c.entry;
    EXPECT_TRUE((w.*c.field).Focused()) << c.entry;
    (w.*c.field).SetText(c.typed);
    Key(ui::kKeyReturn, kCtrl);
    EXPECT_TRUE(dialogs.calls.empty()) << c.entry;
    EXPECT_EQ(Lines()[c.entry], c.replaced);
    EXPECT_EQ(w.lstQueue.Selected(), (std::vector<int>{c.entry}));
  }
  // The key kind shows the entry's combination, and a new one replaces it.
  w.lstQueue.DoubleClickRow(2);
  EXPECT_EQ(w.lstAllEvents.ItemIndex(), ecKeys);
  EXPECT_EQ(w.txtKeybd.Text(), u"Ctrl A");
  w.txtKeybd.PressKey(0x74, kShift);  // Shift+F5
  ASSERT_TRUE(w.lstQueue.RunMenu(2, u"Заменить"));
  EXPECT_EQ(Lines()[2], "keys Shift+F5");
  // A window that is gone: its title is shown, and its handle stays; another picked replaces it.
  w.lstQueue.DoubleClickRow(5);
  EXPECT_EQ(w.lstAllEvents.ItemIndex(), ecCloseApp);
  EXPECT_EQ(w.clstSelectApp.Text(), u"Блокнот");
  ASSERT_TRUE(w.lstQueue.RunMenu(5, u"Заменить"));
  EXPECT_EQ(Lines()[5], "close-window 0x000002A0 \"Блокнот\"");
  w.lstQueue.DoubleClickRow(5);
  w.clstSelectApp.SetItemIndex(0);
  ASSERT_TRUE(w.lstQueue.RunMenu(5, u"Заменить"));
  EXPECT_EQ(Lines()[5], "close-window 0x000002A1 \"Калькулятор\"");
  // X and Y of a kind without a point stay the entry's, whatever the fields hold.
  EXPECT_EQ(form.queue().At(1).X, 0);
  EXPECT_EQ(form.queue().At(4).Y, 0);
  // A wrong value is refused as Add refuses it, and the entry stays.
  w.lstQueue.DoubleClickRow(0);
  w.txtXCoord.SetText(u"x");
  ASSERT_TRUE(w.lstQueue.RunMenu(0, u"Заменить"));
  EXPECT_EQ(dialogs.calls.back().text, u"\n\rНеверное значение параметра.");
  EXPECT_EQ(Lines()[0], "click left 15 20");
  // Every replacement undoes, back to the loaded queue.
  w.txtXCoord.SetText(u"10");
  w.lstQueue.SetFocus();
  // Seven steps: four from the table, one for the key combination and two for the window entry,
  // the first of which counts although the line stayed the same. The refused value added none. An
  // eighth undo would take back the load and empty the queue.
  for (int i = 0; i < 7; ++i) Key(ui::kKeyZ, kCtrl);
  EXPECT_EQ(Lines(), LoadedLines());
  EXPECT_TRUE(values.QueueSaved);
}

// "Изменить" then "Заменить" with nothing changed: the entry keeps every byte while its
// kind stays, whatever the box does not show (a pointer kind's Param, a caption unlike the
// one "Добавить" builds, a combination's bits above what the key field records).
TEST_F(QueueEditingTest, ReplacingWithNothingChangedKeepsTheEntrysBytes) {
  TQueueEvent colour{300, 200, ecWaitColour, 5000, "my colour"};
  SetWaitedColour(colour, 0xFF8000);
  colour.Tolerance = 8;
  TQueueEvent window{104, 130, ecWaitWindow, 10000, WindowWaitCaption(Utf16ToCp1251(u"* — Блокнот"))};
  window.Extra = {1, kRelativePoints, 0};
  const TQueueEvent entries[] = {
      {10, 20, ecLeftClick, 77, CatalogueEntry(ecLeftClick)},
      {10, 20, ecMove, 0, "xyz"},
      {5, 6, ecKeys, 65601, MakeCaption(ecKeys, "A")},
      {0, 0, ecKeys, 0x41, "weird"},
      {0, 0, ecTypeText, 0x141, "abc"},
      {0, 0, ecTypeText, 0, MakeCaption(ecTypeText, "hello")},
      {0, 0, ecWheel, -3, "custom wheel"},
      {7, 8, ecPause, 500, CatalogueEntry(ecPause) + " "},
      {0, 0, ecRestoreApp, 0x00010010, MakeCaption(ecRestoreApp, Utf16ToCp1251(u"Окно"))},
      window,
      colour,
  };
  w.btnDeleteAll.Click();
  std::vector<uint8_t> bytes;
  for (const TQueueEvent& e : entries) {
    const RecordBytes r = EncodeRecord(e);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  files.files[u"odd.que"] = bytes;
  form.LoadQueue(u"odd.que");
  ASSERT_EQ(form.queue().Count(), static_cast<int>(std::size(entries)));
  for (int i = 0; i < form.queue().Count(); ++i) {
    const RecordBytes before = EncodeRecord(form.queue().At(i));
    w.lstQueue.ClickRow(i);
    Key(ui::kKeyReturn);
    ASSERT_EQ(w.lstAllEvents.ItemIndex(), entries[i].EventCode) << i;
    Key(ui::kKeyReturn, kCtrl);
    EXPECT_TRUE(dialogs.calls.empty()) << i;
    EXPECT_EQ(EncodeRecord(form.queue().At(i)), before) << i << ": " << EventLine(entries[i]);
  }
  // Another kind, or another combination: made anew as "Добавить" makes it.
  w.lstQueue.ClickRow(0);
  Key(ui::kKeyReturn);
  w.lstAllEvents.ClickRow(ecMove);
  Key(ui::kKeyReturn, kCtrl);
  EXPECT_EQ(form.queue().At(0), (TQueueEvent{10, 20, ecMove, 0, CatalogueEntry(ecMove)}));
  w.lstQueue.ClickRow(2);
  Key(ui::kKeyReturn);
  w.txtKeybd.PressKey('B');
  Key(ui::kKeyReturn, kCtrl);
  EXPECT_EQ(form.queue().At(2), (TQueueEvent{5, 6, ecKeys, 0x42, MakeCaption(ecKeys, "B")}));
}

TEST_F(QueueEditingTest, UndoingEveryChangeSavesTheLoadedBytes) {
  const std::vector<uint8_t> atLoad = Saved(u"load.que");
  clipboard.text = u"pause 9";
  const std::function<void()> changes[] = {
      [&] {
        w.lstAllEvents.ClickRow(ecPause);
        w.btnAddEvent.Click();
      },
      [&] {
        w.lstQueue.ClickRow(1);
        Key(ui::kKeyDown, kShift);
        Key(ui::kKeyC, kCtrl);
        w.lstQueue.ClickRow(4);
        Key(ui::kKeyV, kCtrl);
      },
      [&] { Key(ui::kKeyUp, kCtrl); },
      [&] { Key(ui::kKeyDelete); },
      [&] { Key(ui::kKeyX, kCtrl); },
      [&] {
        dialogs.openPaths.push_back(u"q.txt");
        w.btnLoad.Click();
      },
      [&] { w.btnDeleteAll.Click(); },
  };
  for (const auto& change : changes) change();
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_FALSE(CloseAsks()) << "an empty queue never asks";
  // The second load came behind other entries: no file holds what it made, so closing asks.
  Key(ui::kKeyZ, kCtrl);
  EXPECT_EQ(form.queue().Count(), 12);
  EXPECT_FALSE(values.QueueSaved);
  EXPECT_TRUE(CloseAsks());
  for (size_t i = 1; i < std::size(changes); ++i) {
    Key(ui::kKeyZ, kCtrl);
    EXPECT_EQ(values.QueueSaved, i + 1 == std::size(changes)) << i << ": saved only back at the state saved first";
  }
  EXPECT_EQ(Lines(), LoadedLines());
  EXPECT_EQ(Saved(u"undone.que"), atLoad);
  EXPECT_TRUE(values.QueueSaved);
  Key(ui::kKeyY, kCtrl);
  EXPECT_FALSE(values.QueueSaved);
  Key(ui::kKeyZ, kCtrl);
  EXPECT_TRUE(values.QueueSaved) << "back at the state just saved";
}

}  // namespace
}  // namespace mavek::test

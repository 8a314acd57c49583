// The flat list as a real window: the list box messages, ItemIndex as a plain value, the
// click on any row, keys and wheel that only scroll, and a million rows drawn on demand.
#include <gtest/gtest.h>

#include <memory>

#include "widgets/flat_list_box.h"
#include "widgets/panel.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using win32::TFlatListBox;

// Rows "entry N", counting how often a text was asked for.
class CountingSource : public ui::ListSource {
 public:
  explicit CountingSource(int count) : count_(count) {}
  int Count() const override { return count_; }
  std::u16string Text(int index) const override {
    // Counted even though Text is const, which is why the counter is mutable.
    ++asked;
    std::u16string s = u"entry ";
    for (char c : std::to_string(index)) s.push_back(static_cast<char16_t>(c));
    return s;
  }
  // Tests change this directly and must then call ItemsChanged, which is how the list learns of
  // the new count.
  int count_;
  mutable int asked = 0;
};

// Shows a list ten rows high, 10 * 16 plus 2, over a source of 40 entries. The list is given a
// pointer to the source, so the source is declared first and outlives it. Each click event is
// recorded along with the state at that moment.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = std::make_unique<TFlatListBox>(form.hwnd(), 7, win32::Bounds{10, 10, 200, 2 + 10 * 16}, u"Список");
    list->SetSource(&source);
    list->OnClick = [this](ui::Control* sender) {
      // Index and focus are read inside the handler, which proves that both were already set when
      // the event came.
      clicks.push_back(list->ItemIndex());
      focusedAtClick = GetFocus() == list->hwnd();
      EXPECT_EQ(sender, list.get());
    };
    form.ShowInFront();
  }
  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(list->hwnd(), msg, wp, lp); }
  // The middle of a row in client coordinates, counted from the first row on view. With rows 16
  // high and the top at 0, row 7 gives 7 * 16 + 8 = 120. The row need not hold an entry.
  int RowY(int row) const { return (row - list->TopIndex()) * list->RowHeight() + list->RowHeight() / 2; }

  HostForm form;
  CountingSource source{40};
  std::unique_ptr<TFlatListBox> list;
  std::vector<int> clicks;
  bool focusedAtClick = false;
};

TEST_F(ListBoxTest, WindowClassCarriesTheComponentName) {
  EXPECT_EQ(ClassOf(list->hwnd()), L"TFlatListBox");
  EXPECT_EQ(TextOf(list->hwnd()), L"Список");
}

TEST_F(ListBoxTest, AnswersTheListBoxMessages) {
  list->SetItemIndex(3);
  wchar_t text[32] = {};
  EXPECT_EQ(Send(LB_GETCOUNT), 40);
  EXPECT_EQ(Send(LB_GETTEXTLEN, 12), 8);
  EXPECT_EQ(Send(LB_GETTEXT, 12, reinterpret_cast<LPARAM>(text)), 8);
  EXPECT_STREQ(text, L"entry 12");
  // With 40 entries the last index is 39, so 40 is the first one refused; -1 is refused as well.
  EXPECT_EQ(Send(LB_GETTEXT, 40, reinterpret_cast<LPARAM>(text)), LB_ERR);
  EXPECT_EQ(Send(LB_GETTEXTLEN, static_cast<WPARAM>(-1)), LB_ERR);
  EXPECT_EQ(Send(LB_GETCURSEL), 3);
  EXPECT_EQ(Send(LB_SETCURSEL, 5), 5);
  EXPECT_EQ(list->ItemIndex(), 5);
  EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
  RECT r{};
  EXPECT_EQ(Send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), 0);
  // Row 2 lies two rows down because the list is not scrolled; the rectangle is relative to the
  // client area.
  EXPECT_EQ(r.top, 2 * list->RowHeight());
  EXPECT_EQ(r.bottom - r.top, list->RowHeight());
  EXPECT_EQ(Send(LB_GETITEMRECT, 99, reinterpret_cast<LPARAM>(&r)), LB_ERR);
}

TEST_F(ListBoxTest, ItemIndexIsAPlainValueThatEntryChangesNeverAdjust) {
  list->SetItemIndex(30);
  // Index 30 now lies past the 10 entries left, and it is neither clamped nor reset. Code that
  // uses ItemIndex has to check it against the count.
  source.count_ = 10;
  list->ItemsChanged();
  EXPECT_EQ(list->ItemIndex(), 30);
  EXPECT_EQ(Send(LB_GETCURSEL), 30);
  source.count_ = 0;
  list->ItemsChanged();
  EXPECT_EQ(list->ItemIndex(), 30);
}

// A left click on an entry: ItemIndex, focus, then the click event. Below the last entry
// the click takes the focus and nothing else.
TEST_F(ListBoxTest, LeftClickOnAnEntrySetsIndexTakesFocusThenClicks) {
  source.count_ = 4;
  list->ItemsChanged();
  for (int row : {2, 0}) {
    SetFocus(form.hwnd());
    ClickAt(list->hwnd(), 20, RowY(row));
    ASSERT_TRUE(PumpUntil([&] { return !clicks.empty() && clicks.back() == row; })) << row;
    EXPECT_TRUE(focusedAtClick) << row;
    EXPECT_EQ(Send(LB_GETCURSEL), row);
  }
  SetFocus(form.hwnd());
  ClickAt(list->hwnd(), 20, RowY(7));
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == list->hwnd(); }));
  Settle();
  EXPECT_EQ(Send(LB_GETCURSEL), 0);
  EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
}

// The system's own list box gets the same clicks below its last entry as ours, in a list of
// one selected entry and in one of several, with Shift and Ctrl too: both take the focus
// and keep the caret and the selection.
TEST_F(ListBoxTest, AClickBelowTheLastEntryChangesWhatAStandardListBoxChanges) {
  source.count_ = 4;
  list->ItemsChanged();
  struct State {
    int caret;
    std::vector<int> selected;
    bool focused;
    bool operator==(const State&) const = default;
  };
  auto stateOf = [](HWND h, bool multi) {
    State s{static_cast<int>(SendMessageW(h, LB_GETCARETINDEX, 0, 0)), {}, GetFocus() == h};
    if (!multi) {
      if (const auto sel = SendMessageW(h, LB_GETCURSEL, 0, 0); sel != LB_ERR) s.selected.push_back(static_cast<int>(sel));
      return s;
    }
    s.selected.resize(static_cast<size_t>(SendMessageW(h, LB_GETSELCOUNT, 0, 0)));
    SendMessageW(h, LB_GETSELITEMS, s.selected.size(), reinterpret_cast<LPARAM>(s.selected.data()));
    return s;
  };
  auto click = [](HWND h, int y, WPARAM keys) {
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(20, y));
    SendMessageW(h, WM_LBUTTONUP, keys, MAKELPARAM(20, y));
  };
  for (const bool multi : {false, true}) {
    list->SetMultiSelect(multi);
    HWND standard = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT | (multi ? LBS_EXTENDEDSEL : 0),
                                    220, 10, 150, 2 + 10 * 16, form.hwnd(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(standard);
    for (const wchar_t* text : {L"entry 0", L"entry 1", L"entry 2", L"entry 3"})
      SendMessageW(standard, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    const int standardRow = static_cast<int>(SendMessageW(standard, LB_GETITEMHEIGHT, 0, 0));
    for (const WPARAM keys : {WPARAM{0}, WPARAM{MK_SHIFT}, WPARAM{MK_CONTROL}}) {
      const std::string what = std::string(multi ? "several" : "one") + ", keys " + std::to_string(keys);
      clicks.clear();
      click(list->hwnd(), RowY(1), 0);
      click(standard, standardRow + standardRow / 2, 0);
      SetFocus(form.hwnd());
      click(list->hwnd(), RowY(8), keys);
      const State ours = stateOf(list->hwnd(), multi);
      SetFocus(form.hwnd());
      click(standard, 8 * standardRow + standardRow / 2, keys);
      const State theirs = stateOf(standard, multi);
      EXPECT_EQ(theirs, (State{1, {1}, true})) << what;
      EXPECT_EQ(ours, theirs) << what << ": caret " << ours.caret << ", " << ours.selected.size() << " selected";
      EXPECT_EQ(clicks, (std::vector<int>{1})) << what << ": no click event below the entries";
    }
    DestroyWindow(standard);
  }
}

// Another program's index outside the list answers LB_ERR and changes nothing; -1 selects
// none, as in a standard list box.
TEST_F(ListBoxTest, AnIndexOutsideTheListChangesNothing) {
  for (const bool multi : {false, true}) {
    list->SetMultiSelect(multi);
    list->SetItemIndex(3);
    for (const WPARAM index : {WPARAM{40}, WPARAM{0x7FFFFFFF}, WPARAM{0x80000000}, static_cast<WPARAM>(-2)}) {
      EXPECT_EQ(Send(LB_SETCURSEL, index), LB_ERR) << index;
      EXPECT_EQ(Send(LB_GETCURSEL), 3) << index;
      EXPECT_EQ(list->Selection(), IndexRanges::One(3)) << index;
    }
    list->SelectItem(40);  // an accessibility client's choice that is gone by the time it is handled
    EXPECT_EQ(Send(LB_GETCURSEL), 3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Send(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(LB_GETCURSEL), -1);
    EXPECT_TRUE(list->Selection().Empty());
  }
}

TEST_F(ListBoxTest, KeysAndWheelOnlyScroll) {
  source.count_ = 1000;
  list->ItemsChanged();
  list->SetItemIndex(0);
  const int page = 10;
  // Each case starts where the one before ended: 1, 11, 10, then a wheel notch of three rows to
  // 13, back a page to 3, the end at 990, 987, and 0. The end is 1000 - 10, since the last page
  // stays full.
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wp;
    int top;
  } cases[] = {
      {"down", WM_KEYDOWN, VK_DOWN, 1},          {"page down", WM_KEYDOWN, VK_NEXT, 1 + page},
      {"up", WM_KEYDOWN, VK_UP, page},           {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), page + 3},
      {"page up", WM_KEYDOWN, VK_PRIOR, 3},      {"end", WM_KEYDOWN, VK_END, 1000 - page},
      {"wheel up", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 1000 - page - 3},
      {"home", WM_KEYDOWN, VK_HOME, 0},
  };
  for (const Case& c : cases) {
    Send(c.msg, c.wp);
    EXPECT_EQ(list->TopIndex(), c.top) << c.what;
    EXPECT_EQ(list->ItemIndex(), 0) << c.what;
  }
  EXPECT_TRUE(clicks.empty());
}

// A list of several selected entries: clicks with Shift and Ctrl, keys that move the caret,
// the selection messages, the screen reader's view, and the keys it leaves to the form.
TEST_F(ListBoxTest, SeveralSelectedEntriesAnswerTheSelectionMessages) {
  list->SetMultiSelect(true);
  std::vector<uint16_t> passed;
  list->OnKeyDown = [&](ui::Control*, uint16_t& key, ui::ShiftState) { passed.push_back(key); };
  // Asks for the number of selected entries to size the buffer, then cuts it to the number
  // actually copied.
  auto selection = [&] {
    std::vector<int> items(static_cast<size_t>(Send(LB_GETSELCOUNT)));
    items.resize(static_cast<size_t>(Send(LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()))));
    return items;
  };
  // The plain click selects 2, Shift extends that to 2 through 5, Ctrl adds 8, and Ctrl on the
  // selected 3 takes it out again, leaving 2, 4, 5 and 8.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, RowY(2)));
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(20, RowY(5)));
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(20, RowY(8)));
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(20, RowY(3)));
  EXPECT_EQ(selection(), (std::vector<int>{2, 4, 5, 8}));
  EXPECT_EQ(Send(LB_GETCURSEL), 3) << "the caret is the entry last clicked";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Send(LB_GETSEL, i), i == 2 || i == 4 || i == 5 || i == 8) << i;
    EXPECT_EQ((list->DescribeItem(i).state & STATE_SYSTEM_SELECTED) != 0, Send(LB_GETSEL, i) == 1) << i;
  }
  EXPECT_TRUE(list->Describe().state & STATE_SYSTEM_MULTISELECTABLE);
  // Unlike a click, LB_SETSEL changes one entry and leaves the others as they are.
  Send(LB_SETSEL, FALSE, 4);
  Send(LB_SETSEL, TRUE, 9);
  EXPECT_EQ(selection(), (std::vector<int>{2, 5, 8, 9}));
  // Down moves the caret from 9, the entry just set by message, to 10 and makes that the only
  // selection. Entry 10 is the eleventh row of a ten-row view, so the list scrolls by one.
  Send(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(selection(), (std::vector<int>{10}));
  EXPECT_EQ(Send(LB_GETCURSEL), 10);
  EXPECT_EQ(list->TopIndex(), 1) << "the caret is brought on view";
  Send(WM_KEYDOWN, VK_DELETE);
  Send(WM_KEYDOWN, VK_RETURN);
  // The Down key before these is missing here: the list used it itself and passed on only the two
  // keys it has no use for.
  EXPECT_EQ(passed, (std::vector<uint16_t>{VK_DELETE, VK_RETURN}));
  // An index of -1 stands for every entry.
  Send(LB_SETSEL, TRUE, static_cast<LPARAM>(-1));
  EXPECT_EQ(Send(LB_GETSELCOUNT), 40);
  // Shrinking the source drops the selected entries past the new end, whereas ItemIndex in a
  // single-selection list keeps its value.
  source.count_ = 6;
  list->ItemsChanged();
  EXPECT_EQ(Send(LB_GETSELCOUNT), 6) << "only entries listed are selected";
  // Each of the four mouse presses raised a click, including the one that took entry 3 out of the
  // selection; keys and messages raised none.
  EXPECT_EQ(clicks, (std::vector<int>{2, 5, 8, 3}));
}

// The mended fault: the mark is drawn at any position, past entry 255 too.
TEST_F(ListBoxTest, MarksTheCurrentEntryAtAnyPosition) {
  source.count_ = 1000;
  list->ItemsChanged();
  // Covers both sides of the step from 255 to 256, and the last entry.
  for (int index : {3, 255, 256, 999}) {
    list->SetItemIndex(index);
    UpdateWindow(list->hwnd());
    Settle();
    RECT r{};
    Send(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    // The pixel is read from the screen, so this works only because setting the index has brought
    // the row on view.
    POINT p{r.right - 4, (r.top + r.bottom) / 2};
    ClientToScreen(list->hwnd(), &p);
    const Shot shot = ShootScreen(RECT{p.x, p.y, p.x + 1, p.y + 1});
    EXPECT_EQ(shot.At(0, 0), win32::Rgb(ui::kAccent)) << index;
  }
}

// A million entries: a paint asks only for the rows on view.
TEST_F(ListBoxTest, AMillionEntriesDrawOnlyTheRowsOnView) {
  source.count_ = 1000000;
  list->ItemsChanged();
  Send(WM_KEYDOWN, VK_END);
  // Finishes the paint caused by scrolling before the counter is zeroed, so that only the next
  // full repaint is counted.
  UpdateWindow(list->hwnd());
  source.asked = 0;
  InvalidateRect(list->hwnd(), nullptr, FALSE);
  UpdateWindow(list->hwnd());
  EXPECT_GT(source.asked, 0);
  // Ten whole rows and at most one cut off at the bottom edge.
  EXPECT_LE(source.asked, 11);
  EXPECT_EQ(list->TopIndex(), 1000000 - 10);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(list->hwnd(), SB_VERT, &si);
  // The scroll range ends at the last index, not at the count.
  EXPECT_EQ(si.nMax, 999999);
  EXPECT_EQ(si.nPos, 1000000 - 10);
}

}  // namespace
}  // namespace mavek::test

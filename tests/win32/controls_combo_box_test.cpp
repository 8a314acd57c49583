// The flat combo box as a real window: the standard messages answer, items carry their
// numbers, Clear keeps the text, and the drop-down event comes before the list opens.
#include <gtest/gtest.h>

#include <memory>

#include "core/errors.h"
#include "widgets/flat_combo_box.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using win32::TFlatComboBox;

// Drives a real TFlatComboBox on a HostForm from two sides: through its own methods and through
// the CB_ messages that any Windows program may send, so that the two views of items, index and
// text are held to agree. SetUp registers both the combo window and its inner edit window with the
// form before showing it. The form is declared before the combo, so the combo is destroyed while
// its parent still exists. Where a result depends on focus, typed keys or the list opening, a test
// pumps messages until the state appears.
class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    combo = std::make_unique<TFlatComboBox>(form.hwnd(), 5, win32::Bounds{8, 18, 169, 22});
    form.AddFocusable(combo->hwnd(), *combo);
    form.AddFocusable(combo->EditWindow(), *combo, false);
    form.ShowInFront();
  }
  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(combo->hwnd(), msg, wp, lp); }
  // CB_GETLBTEXT takes no buffer size, so titles used with this helper must fit in 63 characters
  // and the closing zero. A bad index gives "<error>", which no expected title equals.
  std::wstring ItemText(int i) {
    wchar_t text[64] = {};
    if (Send(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text)) == CB_ERR) return L"<error>";
    return text;
  }
  // The drop-down list is a window apart from the combo's edit, so its handle has to be asked for.
  // The call needs cbSize filled in first; if it fails, the zeroed struct yields a null handle.
  HWND ListWindow() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo->hwnd(), &info);
    return info.hwndList;
  }

  HostForm form;
  std::unique_ptr<TFlatComboBox> combo;
};

TEST_F(ComboBoxTest, ClassAndDesignedSize) {
  EXPECT_EQ(ClassOf(combo->hwnd()), L"TFlatComboBox");
  const RECT place = PlaceOf(combo->hwnd());
  auto S = [&](int v) { return win32::Scale(v, form.Dpi()); };
  EXPECT_EQ(place.left, S(8));
  EXPECT_EQ(place.top, S(18));
  // PlaceOf puts the width in right, not an edge: at a scale of one the expected value is 169, not
  // 8 + 169 = 177. The same holds for the height in bottom.
  EXPECT_EQ(place.right, S(169));
  EXPECT_EQ(place.bottom, S(22));
  EXPECT_EQ(Send(CB_GETITEMHEIGHT, 0), S(TFlatComboBox::kItemHeight));
}

TEST_F(ComboBoxTest, StandardMessagesAnswer) {
  combo->AddItem(u"Блокнот", 0x10010);
  combo->AddItem(u"Калькулятор", 0x20020);
  EXPECT_EQ(Send(CB_GETCOUNT), 2);
  // Adding items selects none of them.
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Send(CB_GETLBTEXTLEN, 1), 11);
  EXPECT_EQ(ItemText(0), L"Блокнот");
  EXPECT_EQ(ItemText(1), L"Калькулятор");
  EXPECT_EQ(Send(CB_SETCURSEL, 1), 1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Object(1), 0x20020u);
  wchar_t text[64] = {};
  Send(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Калькулятор");
  // The other direction: the index is set by the method and read back by message.
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), u"Блокнот");
  EXPECT_EQ(Send(CB_GETCURSEL), 0);
}

// A title typed over a picked one names no item any more: the index goes to -1, so that
// Add finds no window behind it.
TEST_F(ComboBoxTest, TypingClearsTheCurrentItem) {
  combo->AddItem(u"Блокнот", 0x10010);
  combo->AddItem(u"Калькулятор", 0x20020);
  combo->SetItemIndex(1);
  SetFocus(combo->EditWindow());
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == combo->EditWindow(); }));
  // End puts the caret behind the title, so the typed letter is appended instead of going in
  // elsewhere or replacing selected text.
  Chord({VK_END});
  Chord({'X'});
  ASSERT_TRUE(PumpUntil([&] { return combo->Text() == u"Калькуляторx"; }));
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
}

TEST_F(ComboBoxTest, ClearRemovesTheItemsAndKeepsTheText) {
  combo->AddItem(u"Блокнот", 1);
  combo->SetItemIndex(0);
  // The text must differ from the item's own title; otherwise the test could not tell kept text
  // from a leftover of the item.
  combo->SetText(u"набранный заголовок");
  combo->Clear();
  EXPECT_EQ(combo->Count(), 0);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"набранный заголовок");
  EXPECT_THROW(combo->Object(0), ListIndexError);
  EXPECT_THROW(combo->Object(-1), ListIndexError);
}

TEST_F(ComboBoxTest, DropDownEventComesBeforeTheListOpens) {
  // Starts as true so that the check below fails if the handler never runs.
  bool listShownAtEvent = true;
  int events = 0;
  combo->OnDropDown = [&](ui::Control* sender) {
    EXPECT_EQ(sender, combo.get());
    ++events;
    listShownAtEvent = IsWindowVisible(ListWindow());
    combo->Clear();  // a fresh list, as the window picker makes it
    for (auto t : {u"первое", u"второе", u"третье"}) combo->AddItem(t, 0);
    combo->SetDropDownCount(3);
  };
  combo->SetFocus();
  Send(CB_SHOWDROPDOWN, TRUE);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(ListWindow()); }));
  // Clearing and refilling the list inside the handler must not raise the event a second time.
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(listShownAtEvent);
  EXPECT_EQ(SendMessageW(ListWindow(), LB_GETCOUNT, 0, 0), 3);
  Send(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(ComboBoxTest, DrawnFlatWithTheArrowOnTheAccentColour) {
  RedrawWindow(combo->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Settle();
  const Shot shot = ShootWindow(combo->hwnd());
  EXPECT_EQ(shot.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(shot.At(shot.width - 1, shot.height - 1), RGB(0, 0, 0));
  EXPECT_EQ(shot.At(shot.width - 3, 3), win32::Rgb(ui::kAccent));
  // The area is inset from the edges so that the black frame is not counted as part of the arrow.
  EXPECT_GT(shot.Count(RGB(0, 0, 0), RECT{shot.width - 14, 6, shot.width - 3, shot.height - 6}), 3);  // the arrow
}

}  // namespace
}  // namespace mavek::test

/*
 * Gives a system COMBOBOX a flat look while the system keeps its items, text and list. Queries and
 * changes go to it as CB_ messages, so no second copy of the items exists here. What the combo box
 * tells its parent comes back through Reflect, which draws and measures the rows and raises
 * OnDropDown; Handle takes over only the painting. The heights are worked out in FitHeights, which
 * ends in ApplyDropDownCount, and again whenever ApplyDpi is called.
 */
#include "widgets/flat_combo_box.h"

#include <commctrl.h>

#include <algorithm>

#include "core/errors.h"
#include "widgets/application.h"

namespace mavek::win32 {

TFlatComboBox::TFlatComboBox(HWND parent, int id, const Bounds& design)
    : designHeight_(design.height) {
  RegisterClassOnce({.name = kClassName, .base = L"COMBOBOX"});
  // Created with room for the list; the system keeps the closed height to the text part.
  CreateChild(kClassName, u"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN | CBS_DROPDOWN | CBS_AUTOHSCROLL |
                                   CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
              0, parent, id, Bounds{design.left, design.top, design.width, design.height * 8}, this);
  SetWindowTextW(EditWindow(), L"");
  // The height given at creation is provisional; this sets the real row and closed heights and
  // sizes the list for dropDownCount_ rows.
  ApplyDpi(DpiOf(hwnd_));
}

HWND TFlatComboBox::EditWindow() const {
  COMBOBOXINFO info{};
  // GetComboBoxInfo needs the size filled in. The rest starts at zero, so a failed call yields a
  // null window.
  info.cbSize = sizeof(info);
  GetComboBoxInfo(hwnd_, &info);
  return info.hwndItem;
}

void TFlatComboBox::Clear() {
  if (Count() == 0) return;  // as at start: nothing to remove, and the text is already there
  // CB_RESETCONTENT empties the edit part as well, so the text must be read before it and put back
  // after.
  const std::u16string text = Text();
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  SetText(text);  // the edit text stays
}

void TFlatComboBox::AddItem(const std::u16string& text, uint64_t object) {
  const LRESULT i = SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(text)));
  // CB_ADDSTRING answers with the new entry's position, or a negative value on failure, when there
  // is no entry to attach the number to.
  if (i >= 0) SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(object));
}

int TFlatComboBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }
int TFlatComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
void TFlatComboBox::SetItemIndex(int index) {
  // CB_SETCURSEL sends no CBN_SELCHANGE, so a change made by code is reported here and the user's
  // in Reflect. Positions are compared before and after, and choosing the current entry again
  // reports nothing.
  const int before = ItemIndex();
  SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (ItemIndex() == before) return;
  NotifySelection(hwnd_, ItemIndex(), false);
  NotifyValueChange(hwnd_);
}

uint64_t TFlatComboBox::Object(int index) const {
  // CB_GETITEMDATA reports failure as -1, which could also be a stored number, so the range is
  // tested first.
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  return static_cast<uint64_t>(SendMessageW(hwnd_, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

std::u16string TFlatComboBox::Text() const { return WindowText(hwnd_); }

void TFlatComboBox::SetText(const std::u16string& text) {
  SetWindowTextW(hwnd_, W(text));
  NotifyValueChange(hwnd_);
}

void TFlatComboBox::SetDropDownCount(int rows) {
  dropDownCount_ = std::max(1, rows);
  ApplyDropDownCount();
}

void TFlatComboBox::ApplyDropDownCount() {
  // The height the window is given is the height of the open list.
  RECT r{};
  GetWindowRect(hwnd_, &r);
  const int rowHeight = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
  // With a closed height of 21 and 8 rows of 14 this gives 21 + 112 + 2 = 135.
  const int open = (r.bottom - r.top) + dropDownCount_ * rowHeight + 2;
  // The system also keeps a row count of its own for the list, so it is told the number besides
  // the height.
  SendMessageW(hwnd_, CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
  SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, open, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(hwnd_));
}

void TFlatComboBox::FitHeights() {
  const int dpi = DpiOf(hwnd_);
  // With CBS_OWNERDRAWFIXED, index 0 sets the height of all rows in the list; -1, used below,
  // means the text part.
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, Scale(kItemHeight, dpi));
  // The closed height follows the text part's height, plus a frame the system decides:
  // set it once, measure, and correct by the difference.
  const int want = Scale(designHeight_, dpi);
  auto closed = [this] {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return static_cast<int>(r.bottom - r.top);
  };
  // A first guess. For a wanted height of 24 the field starts at 18; if the window then measures
  // 26, the field becomes 18 + 24 - 26 = 16.
  int field = want - 6;
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  if (closed() != want) {
    field += want - closed();
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
  // Last, because it adds up the closed height and the row height that were set above.
  ApplyDropDownCount();
}

void TFlatComboBox::ApplyDpi(int dpi) {
  // The base goes first: a new font can change the height of the text part, which FitHeights then
  // corrects.
  WinControl::ApplyDpi(dpi);
  FitHeights();
}

// Returns true when the message is dealt with and result holds the answer. Selection and text
// changes are announced but still return false, so the parent can handle them too.
bool TFlatComboBox::Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // The user's choice and typing, told to screen readers.
      if (HIWORD(wp) == CBN_SELCHANGE) NotifySelection(hwnd_, ItemIndex(), false);
      if (HIWORD(wp) == CBN_SELCHANGE || HIWORD(wp) == CBN_EDITCHANGE) NotifyValueChange(hwnd_);
      if (HIWORD(wp) != CBN_DROPDOWN) return false;
      // The list is not open yet, so the handler can still fill it.
      if (OnDropDown) OnDropDown(this);
      result = 0;
      return true;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(Scale(kItemHeight, DpiOf(hwnd_)));
      result = TRUE;
      return true;
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      result = TRUE;
      return true;
  }
  return false;
}

Accessible::Element TFlatComboBox::Describe() const {
  Element e;
  e.role = ROLE_SYSTEM_COMBOBOX;
  e.name = LabelBefore(hwnd_);
  e.value = Text();
  const bool open = SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != 0;
  e.state = open ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
  e.defaultAction = open ? kActionClose : kActionOpen;
  return e;
}

Accessible::Element TFlatComboBox::DescribeItem(int index) const {
  Element e;
  e.role = ROLE_SYSTEM_LISTITEM;
  const auto len = SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // The length leaves out the terminator that CB_GETLBTEXT writes, hence one more character below.
  // CB_ERR is negative and, like an empty text, leaves the name empty.
  if (len > 0) {
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    e.name = U16(text.c_str());
  }
  e.state = STATE_SYSTEM_SELECTABLE | (index == ItemIndex() ? STATE_SYSTEM_SELECTED : 0);
  e.defaultAction = kActionSelect;
  return e;
}

// The control's own action opens or closes the list; an item's chooses it.
void TFlatComboBox::DoDefaultAction(int index) {
  if (index >= 0) return SelectItem(index);
  const bool open = SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != 0;
  SendMessageW(hwnd_, CB_SHOWDROPDOWN, open ? FALSE : TRUE, 0);
}

void TFlatComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  ScopedBrush back(CreateSolidBrush(selected ? Rgb(ui::kAccent) : GetSysColor(COLOR_WINDOW)));
  FillRect(item.hDC, &item.rcItem, back.get());
  // An item of -1 comes when there is no entry to draw; the background is enough then.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const auto len = SendMessageW(hwnd_, CB_GETLBTEXTLEN, item.itemID, 0);
  if (len <= 0) return;
  std::wstring text(static_cast<size_t>(len) + 1, L'\0');
  SendMessageW(hwnd_, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  ScopedSelect font(item.hDC, Font());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
  RECT r = item.rcItem;
  r.left += Scale(2, DpiOf(hwnd_));
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(len), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TFlatComboBox::OnPaint() {
  // The system draws into a bitmap; the border and the arrow are drawn over it, flat.
  ScopedPaint paint(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  ScopedMemDC dc(CreateCompatibleDC(paint));
  ScopedGdiObj bitmap(CreateCompatibleBitmap(paint, client.right, client.bottom));
  ScopedSelect selBitmap(dc.get(), bitmap.get());
  // Given a DC in wParam, the system's painting draws there instead of calling BeginPaint. Calling
  // base_ directly keeps the message from coming back to Handle.
  CallWindowProcW(base_, hwnd_, WM_PAINT, reinterpret_cast<WPARAM>(dc.get()), 0);

  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(hwnd_, &info);
  const int dpi = DpiOf(hwnd_);
  ScopedBrush window(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  RECT inner = client;
  // The ring just inside the outer edge is painted in the window colour to cover the system's own
  // frame; the black border follows last, on the edge itself.
  InflateRect(&inner, -1, -1);
  FrameRect(dc.get(), &inner, window.get());
  RECT button = info.rcButton;
  // The system's rectangle serves for the left side; the other three are stretched to meet the
  // border.
  button.top = client.top + 1, button.bottom = client.bottom - 1, button.right = client.right - 1;
  ScopedBrush accent(CreateSolidBrush(Rgb(ui::kAccent)));
  FillRect(dc.get(), &button, accent.get());
  // The arrow: a small black triangle in the middle of the button.
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  const int a = std::max(2, Scale(3, dpi));
  // At 96 DPI a is 3. Around a middle of 100,10 the corners are 97,9 and 104,9 with the tip at
  // 100,12.
  POINT arrow[3] = {{cx - a, cy - a / 2}, {cx + a + 1, cy - a / 2}, {cx, cy + a / 2 + 1}};
  ScopedBrush black(CreateSolidBrush(RGB(0, 0, 0)));
  ScopedSelect selBrush(dc.get(), black.get());
  ScopedSelect selPen(dc.get(), GetStockObject(BLACK_PEN));
  Polygon(dc.get(), arrow, 3);
  FrameRect(dc.get(), &client, black.get());
  BitBlt(paint, 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

LRESULT TFlatComboBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      // A DC in wParam asks for a drawing into that DC, and the message is passed on; only an
      // ordinary paint is taken over.
      if (wp) break;
      OnPaint();
      return 0;
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

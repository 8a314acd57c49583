#include "widgets/flat_list_box.h"

#include <algorithm>

#include "widgets/application.h"

namespace mavek::win32 {

TFlatListBox::TFlatListBox(HWND parent, int id, const Bounds& design, const std::u16string& name) {
  RegisterClassOnce({.name = kClassName});
  CreateChild(kClassName, name, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL, 0, parent, id, design, this);
  ApplyDpi(DpiOf(hwnd_));
  UpdateScrollBar();
}

int TFlatListBox::Count() const { return source_ ? source_->Count() : 0; }

int TFlatListBox::RowHeight() const { return std::max(1, Scale(kRowHeight, DpiOf(hwnd_))); }

int TFlatListBox::VisibleRows() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return std::max(1, static_cast<int>(r.bottom / RowHeight()));
}

int TFlatListBox::MaxTop() const { return std::max(0, Count() - VisibleRows()); }

void TFlatListBox::SetSource(const ui::ListSource* source) {
  source_ = source;
  ItemsChanged();
}

void TFlatListBox::ItemsChanged() {
  if (!hwnd_) return;
  top_ = std::clamp(top_, 0, MaxTop());
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TFlatListBox::SetItemIndex(int index) {
  Select(index);
  if (!hwnd_) return;
  // The entry is brought on view with the next message the list handles, not now: playback
  // sets the index for every event it plays while no message is handled, and scrolling
  // each time would redraw the scroll bar each time.
  revealPending_ = true;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TFlatListBox::Select(int index) {
  const bool changed = index != itemIndex_;
  itemIndex_ = index;
  if (changed && hwnd_ && InRange(index)) NotifySelection(hwnd_, index, GetFocus() == hwnd_);
}

void TFlatListBox::Reveal() {
  revealPending_ = false;
  if (!InRange(itemIndex_)) return;
  if (itemIndex_ < top_) ScrollTo(itemIndex_);
  else if (itemIndex_ >= top_ + VisibleRows()) ScrollTo(itemIndex_ - VisibleRows() + 1);
}

void TFlatListBox::SetColor(ui::Color color) {
  color_ = color;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TFlatListBox::SetScrollBars(bool on) {
  scrollBars_ = on;
  ShowScrollBar(hwnd_, SB_VERT, on);
  UpdateScrollBar();
}

void TFlatListBox::ScrollTo(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (top == top_) return;
  top_ = top;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TFlatListBox::UpdateScrollBar() {
  if (!scrollBars_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::max(0, Count() - 1);
  si.nPage = static_cast<UINT>(VisibleRows());
  si.nPos = top_;
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

void TFlatListBox::OnPaint() {
  ScopedPaint paint(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn off screen, then copied: no flicker while scrolling.
  ScopedMemDC dc(CreateCompatibleDC(paint));
  ScopedGdiObj bitmap(CreateCompatibleBitmap(paint, client.right, client.bottom));
  ScopedSelect selBitmap(dc.get(), bitmap.get());
  ScopedBrush back(CreateSolidBrush(ResolveColor(color_, hwnd_)));
  ScopedBrush mark(CreateSolidBrush(Rgb(ui::kAccent)));
  FillRect(dc.get(), &client, back.get());
  ScopedSelect selFont(dc.get(), Font());
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextColor(dc.get(), GetSysColor(COLOR_WINDOWTEXT));
  const int h = RowHeight(), count = Count(), pad = Scale(2, DpiOf(hwnd_));
  for (int row = top_, y = 0; row < count && y < client.bottom; ++row, y += h) {
    RECT r{0, y, client.right, y + h};
    if (row == itemIndex_) FillRect(dc.get(), &r, mark.get());
    const std::u16string text = source_->Text(row);
    RECT t{r.left + pad, r.top, r.right - pad, r.bottom};
    DrawTextW(dc.get(), W(text), static_cast<int>(text.size()), &t,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (GetFocus() == hwnd_ && itemIndex_ >= top_ && itemIndex_ < top_ + VisibleRows() + 1) {
    RECT r{0, (itemIndex_ - top_) * h, client.right, (itemIndex_ - top_ + 1) * h};
    DrawFocusRect(dc.get(), &r);
  }
  BitBlt(paint, 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

// The row is marked before the focus moves, so the check of the field left sees it. A field
// that refuses to let the focus go cancels the click, as it cancels a button's: the mark
// goes back and no click event follows, unless the form lets such a click through.
void TFlatListBox::OnLButtonDown(int y) {
  const int before = itemIndex_;
  Select(top_ + std::max(0, y) / RowHeight());
  InvalidateRect(hwnd_, nullptr, FALSE);
  ::SetFocus(hwnd_);
  const HWND focus = GetFocus();
  const bool refused = focus && focus != hwnd_ && IsChild(GetAncestor(hwnd_, GA_ROOT), focus);
  if (refused && !(ClickAfterRefusal && ClickAfterRefusal())) {
    Select(before);
    return;
  }
  if (OnClick) OnClick(this);
}

void TFlatListBox::OnKeyDown(WPARAM key) {
  switch (key) {
    case VK_UP: ScrollTo(top_ - 1); break;
    case VK_DOWN: ScrollTo(top_ + 1); break;
    case VK_PRIOR: ScrollTo(top_ - VisibleRows()); break;
    case VK_NEXT: ScrollTo(top_ + VisibleRows()); break;
    case VK_HOME: ScrollTo(0); break;
    case VK_END: ScrollTo(MaxTop()); break;
  }
}

void TFlatListBox::OnMouseWheel(int delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == WHEEL_PAGESCROLL) lines = static_cast<UINT>(VisibleRows());
  wheelRest_ += delta;
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  ScrollTo(top_ - notches * static_cast<int>(lines));
}

void TFlatListBox::OnVScroll(int code) {
  switch (code) {
    case SB_LINEUP: ScrollTo(top_ - 1); break;
    case SB_LINEDOWN: ScrollTo(top_ + 1); break;
    case SB_PAGEUP: ScrollTo(top_ - VisibleRows()); break;
    case SB_PAGEDOWN: ScrollTo(top_ + VisibleRows()); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxTop()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd_, SB_VERT, &si);  // 32 bits, unlike the message's position
      ScrollTo(si.nTrackPos);
      break;
    }
  }
}

Accessible::Element TFlatListBox::Describe() const {
  Element e;
  e.role = ROLE_SYSTEM_LIST;
  e.name = Trimmed(WindowText(hwnd_));
  return e;
}

Accessible::Element TFlatListBox::DescribeItem(int index) const {
  Element e;
  e.role = ROLE_SYSTEM_LISTITEM;
  e.name = source_->Text(index);
  e.defaultAction = kActionSelect;
  e.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (index == itemIndex_) {
    e.state |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == hwnd_) e.state |= STATE_SYSTEM_FOCUSED;
  }
  if (index < top_ || index >= top_ + VisibleRows()) e.state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  return e;
}

bool TFlatListBox::ItemBounds(int index, RECT& bounds) const {
  return SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&bounds)) != LB_ERR;
}

int TFlatListBox::ItemAt(POINT client) const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  if (!PtInRect(&r, client)) return -1;
  const int row = top_ + static_cast<int>(client.y) / RowHeight();
  return InRange(row) ? row : -1;
}

// As a click on the entry does, without taking the focus.
void TFlatListBox::SelectItem(int index) {
  SetItemIndex(index);
  if (OnClick) OnClick(this);
}

LRESULT TFlatListBox::OnListMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  handled = true;
  const int index = static_cast<int>(wp);
  switch (msg) {
    case LB_GETCOUNT: return Count();
    case LB_GETCURSEL: return itemIndex_;
    case LB_GETCARETINDEX: return itemIndex_;
    case LB_GETSEL: return InRange(index) && index == itemIndex_ ? 1 : 0;
    case LB_SETCURSEL:
      SetItemIndex(index);
      return InRange(index) ? index : LB_ERR;
    case LB_GETTOPINDEX: return top_;
    case LB_SETTOPINDEX:
      if (!InRange(index)) return LB_ERR;
      ScrollTo(index);
      return 0;
    case LB_GETITEMHEIGHT: return RowHeight();
    case LB_GETTEXTLEN:
      return InRange(index) ? static_cast<LRESULT>(source_->Text(index).size()) : LB_ERR;
    case LB_GETTEXT: {
      if (!InRange(index) || !lp) return LB_ERR;
      const std::u16string text = source_->Text(index);
      auto* out = reinterpret_cast<wchar_t*>(lp);
      std::copy(text.begin(), text.end(), out);
      out[text.size()] = L'\0';
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETITEMRECT: {
      if (!InRange(index) || !lp) return LB_ERR;
      RECT client{};
      GetClientRect(hwnd_, &client);
      const int y = (index - top_) * RowHeight();
      *reinterpret_cast<RECT*>(lp) = RECT{0, y, client.right, y + RowHeight()};
      return 0;
    }
    case LB_ITEMFROMPOINT: {
      RECT client{};
      GetClientRect(hwnd_, &client);
      const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      const int row = top_ + std::max(0, static_cast<int>(p.y)) / RowHeight();
      const bool outside = !PtInRect(&client, p) || row >= Count();
      return MAKELRESULT(std::min(row, 0xFFFF), outside ? 1 : 0);
    }
  }
  handled = false;
  return 0;
}

LRESULT TFlatListBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (revealPending_ && msg != WM_NCDESTROY) Reveal();
  bool handled = false;
  const LRESULT r = OnListMessage(msg, wp, lp, handled);
  if (handled) return r;
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_NCPAINT: {  // the system's frame and scroll bar, then the border in black
      const LRESULT r = DefWindowProcW(hwnd_, msg, wp, lp);
      RECT w{};
      GetWindowRect(hwnd_, &w);
      OffsetRect(&w, -w.left, -w.top);
      ScopedWindowDC dc(hwnd_);
      FrameRect(dc, &w, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return r;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: ItemsChanged(); return 0;
    case WM_SETFONT: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(Font());
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<short>(HIWORD(lp))); return 0;
    case WM_KEYDOWN: OnKeyDown(wp); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wp)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

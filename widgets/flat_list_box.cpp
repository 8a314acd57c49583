#include "widgets/flat_list_box.h"

#include <algorithm>

#include "platform/win32/handles.h"
#include "widgets/application.h"

namespace mavek::win32 {

TFlatListBox::TFlatListBox(HWND parent, int id, const Bounds& design, const std::u16string& name) {
  RegisterClassOnce({.name = kClassName, .style = CS_DBLCLKS});
  CreateChild(kClassName, name, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL, 0, parent, id, design, this);
  ApplyDpi(DpiOf(hwnd_));
  UpdateScrollBar();
}

// Without a source the list counts as empty, so the paint loop never touches source_.
int TFlatListBox::Count() const { return source_ ? source_->Count() : 0; }

// At least one pixel, because VisibleRows divides by it.
int TFlatListBox::RowHeight() const { return std::max(1, Scale(kRowHeight, DpiOf(hwnd_))); }

int TFlatListBox::VisibleRows() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  // Counts whole rows only: 100 pixels with rows of 14 give 7. The minimum of one keeps paging
  // moving in a very low window.
  return std::max(1, static_cast<int>(r.bottom / RowHeight()));
}

// The top row at which the last entry is just wholly on view: 20 entries with 7 visible give 13.
// It is 0 when all of them fit.
int TFlatListBox::MaxTop() const { return std::max(0, Count() - VisibleRows()); }

void TFlatListBox::SetSource(const ui::ListSource* source) {
  source_ = source;
  ItemsChanged();
}

void TFlatListBox::ItemsChanged() {
  // Clipped before the window test, so the selection fits the source even while there is no
  // window.
  sel_.Clip(Count());
  if (!hwnd_) return;
  // Before UpdateScrollBar, which reads top_: a shorter list may have left it past the new end.
  top_ = std::clamp(top_, 0, MaxTop());
  UpdateScrollBar();
  Invalidate(hwnd_);
}

void TFlatListBox::SetItemIndex(int index) {
  Select(index);
  if (!hwnd_) return;
  // The entry is brought on view with the next message the list handles, not now: playback
  // sets the index for every event it plays while no message is handled, and scrolling
  // each time would redraw the scroll bar each time.
  revealPending_ = true;
  Invalidate(hwnd_);
}

void TFlatListBox::Select(int index) {
  const int before = sel_.Caret();
  sel_.SetCaret(index);
  sel_.Clip(Count());
  // Setting the index to where the caret already is announces nothing, which matters when the same
  // entry is set repeatedly.
  if (index != before && hwnd_ && InRange(index)) NotifySelection(hwnd_, index, GetFocus() == hwnd_);
}

void TFlatListBox::SetSelection(const IndexRanges& entries, int itemIndex) {
  const int before = sel_.Caret();
  sel_.Set(entries, itemIndex);
  Changed(before);
}

void TFlatListBox::Changed(int caretBefore) {
  sel_.Clip(Count());
  if (!hwnd_) return;
  const int caret = sel_.Caret();
  // Reported even when the caret has not moved, since the marks around it may have changed. The
  // last argument is true only if the caret moved while the list has the focus.
  if (InRange(caret)) NotifySelection(hwnd_, caret, GetFocus() == hwnd_ && caret != caretBefore);
  revealPending_ = true;
  Invalidate(hwnd_);
}

int TFlatListBox::SelectedItem() const {
  const int caret = sel_.Caret();
  // Several rows may be marked but one is asked for: the caret's if it is marked, else the first
  // marked one, else -1.
  if (InRange(caret) && sel_.Contains(caret)) return caret;
  return sel_.Selected().Empty() ? -1 : sel_.Selected().First();
}

void TFlatListBox::Reveal() {
  // Cleared first, so that a message sent during the scrolling does not start it again.
  revealPending_ = false;
  const int caret = sel_.Caret();
  if (!InRange(caret)) return;
  // Scrolls no further than needed: a caret above the view becomes the top row, one below it the
  // last whole row. With 7 visible rows and top_ at 0, caret 9 moves top_ to 3.
  if (caret < top_) ScrollTo(caret);
  else if (caret >= top_ + VisibleRows()) ScrollTo(caret - VisibleRows() + 1);
}

void TFlatListBox::SetColor(ui::Color color) {
  color_ = color;
  Invalidate(hwnd_);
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
  Invalidate(hwnd_);
}

void TFlatListBox::UpdateScrollBar() {
  // SetScrollInfo can bring a hidden bar back, so it is not called while the bars are off; keys
  // and wheel still scroll.
  if (!scrollBars_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  // SIF_DISABLENOSCROLL greys the bar when all rows fit instead of hiding it, so the width of the
  // rows stays the same.
  si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  // The last index, not the count. The system stops the thumb at nMax - nPage + 1, which for 20
  // entries and 7 visible is 19 - 7 + 1 = 13, the same as MaxTop.
  si.nMax = std::max(0, Count() - 1);
  si.nPage = static_cast<UINT>(VisibleRows());
  si.nPos = top_;
  SetScrollInfo(hwnd_, SB_VERT, &si, IsWindowVisible(hwnd_));  // off view: drawn when it shows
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
  // Runs until y leaves the window, so a partly visible row at the bottom is drawn although
  // VisibleRows does not count it.
  for (int row = top_, y = 0; row < count && y < client.bottom; ++row, y += h) {
    RECT r{0, y, client.right, y + h};
    if (sel_.Contains(row)) FillRect(dc.get(), &r, mark.get());
    const std::u16string text = source_->Text(row);
    RECT t{r.left + pad, r.top, r.right - pad, r.bottom};
    DrawTextW(dc.get(), W(text), static_cast<int>(text.size()), &t,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  const int caret = sel_.Caret();
  // The extra row takes in the partly visible one below the whole rows.
  if (GetFocus() == hwnd_ && caret >= top_ && caret < top_ + VisibleRows() + 1) {
    RECT r{0, (caret - top_) * h, client.right, (caret - top_ + 1) * h};
    // DrawFocusRect inverts pixels, so a second call would erase the first; the bitmap is filled
    // anew for each paint, which rules that out.
    DrawFocusRect(dc.get(), &r);
  }
  BitBlt(paint, 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

// The row is marked before the focus moves, so the check of the field left sees it. A field
// that refuses to let the focus go cancels the click, as it cancels a button's: the mark
// goes back and no click event follows, unless the form lets such a click through. Below
// the last entry a click only takes the focus.
void TFlatListBox::OnLButtonDown(int y, WPARAM buttons) {
  const ui::ListSelection before = sel_;
  if (!sel_.Click(RowAt(y), {(buttons & MK_SHIFT) != 0, (buttons & MK_CONTROL) != 0, false}, multi_, Count())) {
    ::SetFocus(hwnd_);
    return;
  }
  Changed(before.Caret());
  ::SetFocus(hwnd_);
  const HWND focus = GetFocus();
  const bool refused = focus && focus != hwnd_ && IsChild(GetAncestor(hwnd_, GA_ROOT), focus);
  if (refused && !(ClickAfterRefusal && ClickAfterRefusal())) {
    sel_ = before;
    Invalidate(hwnd_);
    return;
  }
  if (OnClick) OnClick(this);
}

// The second press of a double click: a click, then the double click on an entry.
void TFlatListBox::OnLButtonDblClk(int y, WPARAM buttons) {
  OnLButtonDown(y, buttons);
  // The row is worked out again because OnClick may have scrolled or changed the list. The double
  // click counts only if the caret is still on the row under the pointer.
  if (GetFocus() == hwnd_ && InRange(RowAt(y)) && sel_.Caret() == RowAt(y) && OnDblClick) OnDblClick(this);
}

// A right click keeps a selection it falls in, as the menu works on it; elsewhere it
// selects the entry under it first.
void TFlatListBox::OnRButtonDown(int y) {
  ::SetFocus(hwnd_);
  if (GetFocus() != hwnd_) return;  // a wrong field keeps the focus
  const int row = RowAt(y);
  // A click below the last entry, or on a marked one, leaves the selection alone.
  if (InRange(row) && !sel_.Contains(row)) {
    const int before = sel_.Caret();
    sel_.SetCaret(row);
    Changed(before);
  }
}

void TFlatListBox::OnContextMenu(LPARAM at) {
  if (menu_.empty() || GetFocus() != hwnd_) return;
  POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {  // from the keyboard: under the current entry, or at the list's corner
    const int caret = sel_.Caret();
    p = {Scale(8, DpiOf(hwnd_)), InRange(caret) ? std::max(0, caret - top_ + 1) * RowHeight() : 0};
    ClientToScreen(hwnd_, &p);
  }
  UINT chosen = 0;
  {
    const ScopedMenu menu(CreatePopupMenu());
    for (size_t i = 0; i < menu_.size(); ++i) {
      const ui::MenuItem& item = menu_[i];
      if (item.text.empty()) {
        AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      } else {
        const std::u16string text = item.text + u"\t" + item.shortcut;
        AppendMenuW(menu.get(), MF_STRING, i + 1, W(text));
      }
    }
    chosen = static_cast<UINT>(
        TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, p.x, p.y, 0, hwnd_, nullptr));
  }  // the menu is gone before the chosen command runs

  if (chosen > 0 && chosen <= menu_.size() && menu_[chosen - 1].run) menu_[chosen - 1].run();
}

void TFlatListBox::KeyDown(WPARAM key) {
  if (key == VK_APPS) return OnContextMenu(-1);
  // With multi_ the selection gets the key first, and OnKeyDown sees only what it did not use.
  // Without it the keys below scroll the view and leave the selection as it is.
  if (multi_) {
    const ui::ShiftState shift{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
    const int before = sel_.Caret();
    if (sel_.Key(static_cast<uint16_t>(key), shift, Count(), VisibleRows())) return Changed(before);
    uint16_t k = static_cast<uint16_t>(key);
    if (OnKeyDown) OnKeyDown(this, k, shift);
    return;
  }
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
  // Three lines stand if the system setting cannot be read.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == WHEEL_PAGESCROLL) lines = static_cast<UINT>(VisibleRows());
  // Fine wheels send less than a notch of 120 at a time, so the rest is carried over: three deltas
  // of 50 give no notch, no notch, then one with 30 left. Division rounds toward zero, so this
  // works downwards as well.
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
      // Only the position under a dragged thumb is asked for; ScrollTo clamps it.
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
  // The window text is not drawn anywhere in the list; it holds the name given at construction,
  // for screen readers.
  e.name = Trimmed(WindowText(hwnd_));
  if (multi_) e.state = STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
  return e;
}

Accessible::Element TFlatListBox::DescribeItem(int index) const {
  Element e;
  e.role = ROLE_SYSTEM_LISTITEM;
  e.name = source_->Text(index);
  e.defaultAction = kActionSelect;
  e.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (sel_.Contains(index)) e.state |= STATE_SYSTEM_SELECTED;
  if (index == sel_.Caret() && GetFocus() == hwnd_) e.state |= STATE_SYSTEM_FOCUSED;
  // VisibleRows counts whole rows, so a partly visible bottom row is described as off view.
  if (index < top_ || index >= top_ + VisibleRows()) e.state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  return e;
}

bool TFlatListBox::ItemBounds(int index, RECT& bounds) const {
  // Sent as a message rather than computed here, so Handle first carries out a pending reveal and
  // the bounds are those after the scrolling. An index out of range gives false.
  return SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&bounds)) != LB_ERR;
}

int TFlatListBox::ItemAt(POINT client) const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  if (!PtInRect(&r, client)) return -1;
  const int row = RowAt(static_cast<int>(client.y));
  return InRange(row) ? row : -1;
}

// As a click on the entry does, without taking the focus; posted, so the entry may be gone.
void TFlatListBox::SelectItem(int index) {
  if (!InRange(index)) return;
  SetItemIndex(index);
  if (OnClick) OnClick(this);
}

LRESULT TFlatListBox::OnListMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  handled = true;
  const int index = static_cast<int>(wp);
  switch (msg) {
    case LB_GETCOUNT: return Count();
    case LB_GETCURSEL: return sel_.Caret();
    case LB_GETCARETINDEX: return sel_.Caret();
    case LB_GETSEL: return InRange(index) && sel_.Contains(index) ? 1 : 0;
    case LB_GETSELCOUNT: return sel_.Selected().Count();
    case LB_GETSELITEMS: {  // up to wp positions into the array at lp, in order
      if (!lp) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lp);
      int n = 0;
      for (const IndexRun& run : sel_.Selected().Runs())
        for (int i = run.begin; i < run.end && n < index; ++i) out[n++] = i;
      return n;
    }
    case LB_SETSEL: {  // wp: select or not; lp: the entry, -1 for all
      if (!multi_) return LB_ERR;
      const int entry = static_cast<int>(lp);
      if (entry != -1 && !InRange(entry)) return LB_ERR;
      IndexRanges selected = entry == -1 ? (wp ? IndexRanges::Span(0, Count()) : IndexRanges{}) : sel_.Selected();
      if (entry != -1 && selected.Contains(entry) != (wp != 0)) selected.Toggle(entry);
      SetSelection(selected, entry == -1 ? sel_.Caret() : entry);
      return 0;
    }
    case LB_SETCURSEL:  // -1 selects none; another index outside the list changes nothing
      if (index != -1 && !InRange(index)) return LB_ERR;
      SetItemIndex(index);
      return index == -1 ? LB_ERR : index;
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
      const int row = RowAt(static_cast<int>(p.y));
      const bool outside = !PtInRect(&client, p) || row >= Count();
      return MAKELRESULT(std::min(row, 0xFFFF), outside ? 1 : 0);
    }
  }
  handled = false;
  return 0;
}

LRESULT TFlatListBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The scrolling put off by SetItemIndex and Changed happens before the message is handled, so a
  // paint or LB_GETTOPINDEX already sees the new top_. WM_NCDESTROY is left out because the window
  // is going away.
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
      // A window DC counts from the window's own corner, so the screen rectangle is moved to 0,0.
      OffsetRect(&w, -w.left, -w.top);
      ScopedWindowDC dc(hwnd_);
      FrameRect(dc, &w, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return r;
    }
    // OnPaint copies a bitmap over the whole client area; erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // Another height changes VisibleRows and with it MaxTop, so top_ and the scroll bar are fitted
    // as after a change of items.
    case WM_SIZE: ItemsChanged(); return 0;
    case WM_SETFONT: Invalidate(hwnd_); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(Font());
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<short>(HIWORD(lp)), wp); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<short>(HIWORD(lp)), wp); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<short>(HIWORD(lp))); return 0;
    case WM_CONTEXTMENU:  // from the mouse; the keyboard's come as keys below, so they come once
      if (lp != -1) OnContextMenu(lp);
      return 0;
    case WM_SYSKEYDOWN:
      if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        OnContextMenu(-1);
        return 0;
      }
      break;
    case WM_KEYDOWN: KeyDown(wp); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wp)); return 0;
    // With multi_ a dialog must leave keys such as Enter, Esc and Tab to the list, which can pass
    // them to OnKeyDown; otherwise the arrows are enough.
    case WM_GETDLGCODE: return multi_ ? DLGC_WANTALLKEYS | DLGC_WANTARROWS : DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Invalidate(hwnd_); return 0;
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

/*
 * Paints a push button by hand and turns the mouse, the space bar and BM_CLICK into clicks. Handle
 * sorts the messages; mousePressed_ and keyPressed_ record which input holds the button, and down_
 * is the look that follows from them. Each path to a click ends in Fire, which is reached only
 * while the button has the keyboard focus. The colour and picture setters just store a value and
 * ask for a repaint; DrawContent reads the state when it draws, for WM_PAINT and WM_PRINTCLIENT
 * alike.
 */
#include "widgets/flat_button.h"

#include "platform/win32/handles.h"
#include "widgets/container.h"

namespace mavek::win32 {
namespace {

void FillSolid(HDC dc, const RECT& r, COLORREF c) {
  ScopedBrush brush(CreateSolidBrush(c));
  FillRect(dc, &r, brush.get());
}

// One-pixel frame: top and left edges in one colour, bottom and right in the other.
void Frame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// The colour the parent paints its background with: a container's own, else its class brush.
COLORREF BackgroundOf(HWND button) {
  if (Container* c = Container::Of(button)) return c->BackColor();
  const HWND parent = GetParent(button);
  const ULONG_PTR bg = parent ? GetClassLongPtrW(parent, GCLP_HBRBACKGROUND) : 0;
  if (bg == 0) return GetSysColor(COLOR_BTNFACE);
  // A window class may hold a system colour index plus one where a brush handle would stand, so
  // small values must not reach GetObjectW: 16 means index 15, COLOR_BTNFACE.
  if (bg <= COLOR_MENUBAR + 1) return GetSysColor(static_cast<int>(bg) - 1);  // COLOR_x + 1
  LOGBRUSH lb{};
  // Only a solid brush has a single colour to give; a hatched or pattern brush falls through to
  // the button face colour.
  if (GetObjectW(reinterpret_cast<HGDIOBJ>(bg), sizeof lb, &lb) == sizeof lb && lb.lbStyle == BS_SOLID)
    return lb.lbColor;
  return GetSysColor(COLOR_BTNFACE);
}

// The other window of a focus message may be null, when the focus comes from or goes to another
// thread's window; that counts as a different root.
bool SameRoot(HWND a, HWND b) { return a && b && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT); }

}  // namespace

TFlatButton::TFlatButton(HWND parent, int id, const Bounds& design, const std::u16string& caption) {
  const Bounds b = ScaleBounds(design, DpiOf(parent));
  Create(parent, id, RECT{b.left, b.top, b.left + b.width, b.top + b.height}, caption);
}

TFlatButton::TFlatButton(HWND parent, int id, const RECT& pixels, const std::u16string& caption) {
  Create(parent, id, pixels, caption);
}

void TFlatButton::Create(HWND parent, int id, const RECT& b, const std::u16string& caption) {
  // No CS_DBLCLKS: a quick second click is a click too.
  RegisterClassOnce({.name = kClassName, .style = CS_HREDRAW | CS_VREDRAW});
  // The pointer passes through a void*, which loses its type, so it is cast to the WinControl base
  // first: with several bases that address can differ from this.
  CreateWindowExW(0, kClassName, W(caption), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, b.left, b.top,
                  b.right - b.left, b.bottom - b.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                  GetModuleHandleW(nullptr), static_cast<WinControl*>(this));
  ApplyDpi(DpiOf(hwnd_));
}

void TFlatButton::ApplyDpi(int dpi) {
  // ownFont_ is still false when Create calls this, so the base runs at least once, until SetFont
  // stops it.
  if (!ownFont_) WinControl::ApplyDpi(dpi);
}

LRESULT TFlatButton::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The halves are signed: with the capture held the pointer may be left of or above the button,
  // and 0xFFFB must read as -5, not 65531.
  const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_PRINTCLIENT: {
      RECT r;
      GetClientRect(hwnd_, &r);
      DrawContent(reinterpret_cast<HDC>(wp), r);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_SETTEXT: {
      // Default handling stores the text but knows nothing of the drawing here, so the repaint is
      // asked for separately.
      const LRESULT done = PassOn(msg, wp, lp);
      Redraw();
      return done;
    }
    case WM_SETFONT:
      // Only the handle is kept, so the font must live as long as the button draws with it. A
      // nonzero lp asks for a repaint.
      font_ = reinterpret_cast<HFONT>(wp);
      if (lp) Redraw();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE: Redraw(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnLButtonDown(); return 0;
    case WM_LBUTTONUP: OnLButtonUp(at); return 0;
    case WM_MOUSEMOVE: OnMouseMove(at); return 0;
    case WM_CAPTURECHANGED:
      // The capture went to another window in mid-press: the press ends without a click, and the
      // button stays down only if the space bar holds it.
      if (mousePressed_ && reinterpret_cast<HWND>(lp) != hwnd_) {
        mousePressed_ = false;
        SetDown(keyPressed_);
      }
      return 0;
    case WM_KEYDOWN: OnKeyDown(wp); return 0;
    case WM_KEYUP: OnKeyUp(wp); return 0;
    case WM_SETFOCUS: OnFocusChange(reinterpret_cast<HWND>(wp), true); return 0;
    case WM_KILLFOCUS: OnFocusChange(reinterpret_cast<HWND>(wp), false); return 0;
    case WM_GETDLGCODE: return OnGetDlgCode(reinterpret_cast<const MSG*>(lp));
    case BM_CLICK: Click(); return 0;
    case BM_GETSTATE: return (down_ ? BST_PUSHED : 0) | (HasFocus() ? BST_FOCUS : 0);
    default: return PassOn(msg, wp, lp);
  }
}

// A press takes the focus first; the field that had it may refuse to let it go.
void TFlatButton::OnLButtonDown() {
  // Focus handlers run inside this call, so on return the focus may be elsewhere or hwnd_ may be
  // gone; both are tested before the press counts.
  if (!HasFocus()) ::SetFocus(hwnd_);
  if (!hwnd_ || !HasFocus()) return;
  mousePressed_ = true;
  // With the capture the release arrives here even when the pointer has left the button; otherwise
  // mousePressed_ could stay set.
  SetCapture(hwnd_);
  SetDown(true);
}

void TFlatButton::OnLButtonUp(POINT p) {
  if (!mousePressed_) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then finds
  // no press to cancel.
  mousePressed_ = false;
  ReleaseCapture();
  SetDown(keyPressed_);
  if (Inside(p) && HasFocus()) Fire();
}

void TFlatButton::OnMouseMove(POINT p) {
  // Dragging off the button lifts it and dragging back presses it again, as mousePressed_ stays
  // set until the release.
  if (mousePressed_) SetDown(Inside(p));
}

void TFlatButton::OnKeyDown(WPARAM key) {
  // A held space bar repeats WM_KEYDOWN; keyPressed_ lets only the first one through.
  if (key != VK_SPACE || keyPressed_ || mousePressed_) return;
  keyPressed_ = true;
  SetDown(true);
}

void TFlatButton::OnKeyUp(WPARAM key) {
  // A release whose press went to another control, or was dropped with the focus, is no click.
  if (key != VK_SPACE || !keyPressed_) return;
  keyPressed_ = false;
  SetDown(false);
  if (HasFocus()) Fire();
}

void TFlatButton::OnFocusChange(HWND other, bool gained) {
  if (!gained) {
    // The release of the space bar will go to another window, so its press ends here. A mouse
    // press still has the capture and keeps its look.
    keyPressed_ = false;
    down_ = mousePressed_ && down_;
  }
  Redraw();
  // Enter and exit report moves between controls of one window, not window activation; a
  // form that tracks the button raises them itself, by its focus rule.
  if (!SameRoot(other, hwnd_)) return;
  if (FocusWatched()) return;
  if (gained && OnEnter) OnEnter(this);
  if (!gained && OnExit) OnExit(this);
}

// A button of the keyboard's own: a dialog manager must not turn Enter or Esc into commands.
LRESULT TFlatButton::OnGetDlgCode(const MSG* msg) const {
  LRESULT code = DLGC_BUTTON;
  // A dialog manager hands over the key it is about to translate, or null when it asks in general.
  // Claimed this way, Enter and Esc arrive in OnKeyDown, which ignores them.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    code |= DLGC_WANTMESSAGE;
  return code;
}

void TFlatButton::Click() {
  // A disabled window gets no mouse or key input, but BM_CLICK and direct calls still arrive, so
  // the state is tested here.
  if (!hwnd_ || !IsWindowEnabled(hwnd_)) return;
  if (!HasFocus()) ::SetFocus(hwnd_);
  if (hwnd_ && HasFocus()) Fire();
}

// The parent learns of the click (a dialog reads ModalResult from it) before OnClick runs.
void TFlatButton::Fire() {
  SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), BN_CLICKED),
               reinterpret_cast<LPARAM>(hwnd_));
  if (OnClick) OnClick(this);
}

void TFlatButton::SetDown(bool down) {
  // OnMouseMove calls this for each move during a press; without the test each would repaint.
  if (down_ == down) return;
  down_ = down;
  Redraw();
}

void TFlatButton::Redraw() const { Invalidate(hwnd_); }

bool TFlatButton::Inside(POINT p) const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return PtInRect(&r, p) != 0;
}

// The parent's colour is looked up at each use, not kept, so a change shows with the next repaint.
// After SetColor the parent is no longer asked.
COLORREF TFlatButton::FaceColor() const { return ownColor_ ? color_ : BackgroundOf(hwnd_); }

void TFlatButton::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT r;
  GetClientRect(hwnd_, &r);
  DrawContent(dc, r);
}

// Draws from back to front: face, frame, picture, caption. The rectangle must start at 0,0, since
// the positions are worked out from its width and height alone.
void TFlatButton::DrawContent(HDC dc, const RECT& r) {
  const bool focused = HasFocus();
  FillSolid(dc, r, down_ ? colorDown_ : focused ? colorFocused_ : FaceColor());
  // Pressed wins over focused, and it swaps the two edge colours, which turns a raised frame into
  // a sunken one.
  if (down_)
    Frame(dc, r, colorShadow_, colorHighLight_);
  else if (focused)
    Frame(dc, r, colorHighLight_, colorShadow_);
  else
    Frame(dc, r, colorBorder_, colorBorder_);

  HFONT font = font_;
  if (!font) font = reinterpret_cast<HFONT>(SendMessageW(GetParent(hwnd_), WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  ScopedSelect selectFont(dc, font);
  const std::u16string text = Caption();
  RECT tr{0, 0, 0, 0};
  // DT_CALCRECT measures without drawing. An empty caption leaves tr at zero and so takes no room.
  if (!text.empty()) DrawTextW(dc, W(text), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
  const int tw = tr.right, th = tr.bottom;

  int pw = 0, ph = 0;
  if (bitmap_) {
    BITMAP bm{};
    GetObjectW(bitmap_, sizeof bm, &bm);
    pw = bm.bmWidth, ph = bm.bmHeight;
  } else if (icon_) {
    pw = ph = iconSize_;
  }
  const int gap = (pw && tw) ? spacing_ : 0;
  const int shift = down_ ? 1 : 0;
  const int w = r.right - r.left, h = r.bottom - r.top;
  int px, py, tx, ty;
  if (layout_ == PictureLayout::Top) {
    const int top = (h - (ph + gap + th)) / 2;
    px = (w - pw) / 2, py = top;
    tx = (w - tw) / 2, ty = top + ph + gap;
  } else {
    // Picture, gap and caption are centred as one block. In a width of 100, a picture of 16, a gap
    // of 2 and a text of 40 make 58: left is 21 and the text starts at 39. A block wider than the
    // button gives a negative left and is cut on both sides.
    const int left = (w - (pw + gap + tw)) / 2;
    px = left, py = (h - ph) / 2;
    tx = left + pw + gap, ty = (h - th) / 2;
  }
  px += shift, py += shift, tx += shift, ty += shift;

  if (bitmap_) {
    ScopedMemDC mem(CreateCompatibleDC(dc));
    ScopedSelect selectBitmap(mem.get(), bitmap_);
    // Row ph - 1 is the bottom one, as the DC counts from the top. Pixels of that colour are left
    // out inside the picture too, not just around it.
    TransparentBlt(dc, px, py, pw, ph, mem.get(), 0, 0, pw, ph, GetPixel(mem.get(), 0, ph - 1));
  } else if (icon_) {
    DrawIconEx(dc, px, py, icon_, pw, ph, 0, nullptr, DI_NORMAL);
  }
  if (!text.empty()) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT box{tx, ty, tx + tw, ty + th};
    DrawTextW(dc, W(text), -1, &box, DT_SINGLELINE | DT_NOCLIP);
  }
}

Accessible::Element TFlatButton::Describe() const {
  Element e;
  e.role = ROLE_SYSTEM_PUSHBUTTON;
  e.name = Caption();
  e.defaultAction = kActionPress;
  if (down_) e.state = STATE_SYSTEM_PRESSED;
  return e;
}

std::u16string TFlatButton::Caption() const { return WindowText(hwnd_); }

void TFlatButton::SetCaption(const std::u16string& caption) { SetWindowTextW(hwnd_, W(caption)); }

void TFlatButton::SetBounds(const RECT& b) {
  SetWindowPos(hwnd_, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFlatButton::SetFont(HFONT font) {
  ownFont_ = true;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TFlatButton::SetTabStop(bool on) {
  const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
  // Create leaves WS_TABSTOP out, so the Tab key of a dialog passes the button by until this turns
  // it on.
  SetWindowLongW(hwnd_, GWL_STYLE, on ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

void TFlatButton::SetColor(ui::Color c) {
  ownColor_ = true;
  color_ = c;
  Redraw();
}

ui::Color TFlatButton::GetColor() const { return FaceColor(); }

void TFlatButton::SetPicture(HBITMAP bitmap) {
  // One picture at a time: DrawContent looks at the bitmap first, so a bitmap left behind would
  // hide an icon.
  bitmap_ = bitmap, icon_ = nullptr;
  Redraw();
}

void TFlatButton::SetPicture(HICON icon, int size) {
  icon_ = icon, iconSize_ = size, bitmap_ = nullptr;
  Redraw();
}

}  // namespace mavek::win32

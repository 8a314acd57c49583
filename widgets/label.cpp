#include "widgets/label.h"

#include "widgets/application.h"
#include "widgets/container.h"

namespace mavek::win32 {

TLabel::TLabel(HWND parent, const std::u16string& caption, const Bounds& design, const FontDesign& font, bool autoHeight)
    : designHeight_(design.height), autoHeight_(autoHeight) {
  RegisterClassOnce({.name = kClassName, .base = L"STATIC"});
  fontDesign_ = font;
  CreateChild(kClassName, caption, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, parent, 0, design, this);
  ApplyDpi(DpiOf(hwnd_));
}

std::u16string TLabel::Caption() const { return WindowText(hwnd_); }

void TLabel::SetCaption(const std::u16string& caption) {
  SetWindowTextW(hwnd_, W(caption));
  AutoSize();
}

void TLabel::SetLink(std::function<void()> onClick) {
  onClick_ = std::move(onClick);
  SetWindowLongW(hwnd_, GWL_STYLE, GetWindowLongW(hwnd_, GWL_STYLE) | SS_NOTIFY);
}

void TLabel::ApplyDpi(int dpi) {
  // DpiOf must already report the new density here, since AutoSize reads it from there and not
  // from dpi.
  WinControl::ApplyDpi(dpi);
  AutoSize();
}

void TLabel::AutoSize() {
  const SIZE s = TextSize(Font(), Caption());
  const int dpi = DpiOf(hwnd_);
  const int height = autoHeight_ ? s.cy : Scale(designHeight_, dpi);
  SetWindowPos(hwnd_, nullptr, 0, 0, s.cx + Scale(kInkAllowance, dpi), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(hwnd_));
  Invalidate(hwnd_, true);
}

Accessible::Element TLabel::Describe() const {
  Element e;
  e.name = Caption();
  if (IsLink()) {
    e.role = ROLE_SYSTEM_LINK;
    e.state = STATE_SYSTEM_LINKED;
    e.defaultAction = kActionJump;
  } else {
    e.role = ROLE_SYSTEM_STATICTEXT;
    e.state = STATE_SYSTEM_READONLY;
  }
  return e;
}

bool TLabel::Reflect(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  if (msg != WM_CTLCOLORSTATIC) return false;
  result = OnParentBackground(hwnd_, reinterpret_cast<HDC>(wp));
  return true;
}

LRESULT TLabel::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      if (IsLink()) return HTCLIENT;
      break;
    case WM_SETCURSOR:
      if (IsLink()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!IsLink()) break;
      pressed_ = true;
      // With the capture, the release arrives here even when the pointer has left the label.
      SetCapture(hwnd_);
      return 0;
    case WM_LBUTTONUP:
      if (!IsLink()) break;
      if (pressed_) {
        pressed_ = false;
        ReleaseCapture();
        RECT r{};
        GetClientRect(hwnd_, &r);
        // Under capture the point can lie left of or above the label: the cast reads 0xFFFB as -5,
        // not 65531.
        const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        if (PtInRect(&r, p)) onClick_();
      }
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = false;
      break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (IsLink()) return 0;
      break;
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

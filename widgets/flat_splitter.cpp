#include "widgets/flat_splitter.h"

#include <algorithm>

#include "widgets/application.h"
#include "widgets/container.h"

namespace mavek::win32 {

TFlatSplitter::TFlatSplitter(HWND parent, const Bounds& design, int minSize, ui::Control& resized)
    : minSize_(minSize), resized_(resized) {
  RegisterClassOnce({.name = kClassName, .cursor = LoadCursorW(nullptr, IDC_SIZEWE)});
  CreateChild(kClassName, u"", WS_VISIBLE, 0, parent, 0, design, this);
}

void TFlatSplitter::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT r{};
  GetClientRect(hwnd_, &r);
  Container* parent = Container::Of(hwnd_);
  FillRect(dc, &r, parent ? parent->BackBrush() : GetSysColorBrush(COLOR_WINDOW));
  ScopedBrush border(CreateSolidBrush(RGB(255, 255, 255)));
  FrameRect(dc, &r, border.get());
}

void TFlatSplitter::OnDrag(int screenX) {
  RECT parent{};
  GetClientRect(GetParent(hwnd_), &parent);
  RECT self{};
  GetWindowRect(hwnd_, &self);
  const int least = Scale(minSize_, DpiOf(hwnd_));
  const int min = std::max(least, resizedNeed_);
  const int max = std::max(min, static_cast<int>(parent.right - (self.right - self.left) - std::max(least, restNeed_)));
  const int width = std::clamp(startWidth_ + (startX_ - screenX), min, max);
  if (width != resized_.Width()) resized_.SetWidth(width);
}

LRESULT TFlatSplitter::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN: {
      POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      // Screen coordinates, as the bar itself moves during the drag.
      ClientToScreen(hwnd_, &p);
      dragging_ = true;
      startX_ = p.x;
      startWidth_ = resized_.Width();
      SetCapture(hwnd_);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        ClientToScreen(hwnd_, &p);
        OnDrag(p.x);
      }
      return 0;
    case WM_LBUTTONUP:
      // This sends WM_CAPTURECHANGED, which clears dragging_, so a capture lost in another way
      // ends the drag too.
      if (dragging_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return 0;
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

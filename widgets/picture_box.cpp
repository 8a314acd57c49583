#include "widgets/picture_box.h"

#include <algorithm>

#include "platform/win32/handles.h"
#include "widgets/application.h"

namespace mavek::win32 {

TPictureBox::TPictureBox(HWND parent, const Bounds& design) {
  RegisterClassOnce({.name = kClassName});
  CreateChild(kClassName, u"", WS_VISIBLE | WS_BORDER, 0, parent, 0, design, this);
}

void TPictureBox::SetPicture(const PixelImage& image) {
  image_ = image;
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateWindow(hwnd_);  // on the screen at once: a run that hides it looks at the screen next
}

LRESULT TPictureBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // the paint fills it all
    case WM_PAINT: Paint(); return 0;
  }
  return PassOn(msg, wp, lp);
}

void TPictureBox::Paint() {
  ScopedPaint dc(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  if (image_.Empty() || client.right <= 0 || client.bottom <= 0) return;
  // The larger scale that fits both sides, at most 1.
  const double scale = std::min({1.0, static_cast<double>(client.right) / image_.width,
                                 static_cast<double>(client.bottom) / image_.height});
  const int w = std::max(1, static_cast<int>(image_.width * scale + 0.5));
  const int h = std::max(1, static_cast<int>(image_.height * scale + 0.5));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image_.width;
  info.bmiHeader.biHeight = -image_.height;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, HALFTONE);  // a mean of the pixels scaled away, not a pick of them
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, (client.right - w) / 2, (client.bottom - h) / 2, w, h, 0, 0, image_.width, image_.height,
                image_.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace mavek::win32

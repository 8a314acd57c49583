#include "platform/win32/screen_capture_win32.h"

#include <algorithm>
#include <utility>

namespace mavek::win32 {

bool Win32ScreenCapture::Fit(int32_t width, int32_t height) {
  dc_.reset();
  bitmap_.reset();
  bits_ = nullptr;
  width_ = height_ = 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ScopedGdiObj bitmap(CreateDIBSection(screen_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ScopedMemDC dc(bitmap ? CreateCompatibleDC(screen_) : nullptr);
  if (!dc) return false;
  SelectObject(dc.get(), bitmap.get());
  bitmap_ = std::move(bitmap);
  dc_ = std::move(dc);
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

bool Win32ScreenCapture::Capture(const ScreenRect& area, PixelView& view) {
  view = {};
  const int64_t width = int64_t{area.right} - area.left, height = int64_t{area.bottom} - area.top;
  if (width <= 0 || height <= 0 || width > INT32_MAX / 4 / height || !screen_) return false;
  const auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
  if ((w != width_ || h != height_) && !Fit(w, h)) return false;
  // What lies beyond the virtual screen is black: only the rest is copied. The screen DC's
  // clipping box is the virtual screen, at hand (the system metrics of its size cost a look
  // at the monitors each under Wine, several times a window's copy).
  RECT clip{};
  if (GetClipBox(screen_, &clip) == ERROR) return false;
  const auto x0 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{clip.left} - area.left, 0, w));
  const auto x1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{clip.right} - area.left, x0, w));
  const auto y0 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{clip.top} - area.top, 0, h));
  const auto y1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{clip.bottom} - area.top, y0, h));
  // A strip of rows of at most 256 KB at a time: under Wine the processor time of a copy
  // grows far faster than its size beyond that. A 1280 x 1024 screen, captured 100 ms apart,
  // cost 12.5 ms at once, 9.5 ms in strips of 128 rows (640 KB) and 4.6 ms in strips of 64.
  constexpr int64_t kStripBytes = 256 * 1024;
  const auto strip = static_cast<int32_t>(std::max<int64_t>(1, kStripBytes / 4 / std::max(x1 - x0, 1)));
  for (int32_t top = y0; x1 > x0 && top < y1; top += strip)
    if (!BitBlt(dc_.get(), x0, top, x1 - x0, std::min(strip, y1 - top), screen_, area.left + x0, area.top + top,
                SRCCOPY))
      return false;
  GdiFlush();  // the section's memory holds the copy only once GDI has drawn it
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* row = bits_ + static_cast<ptrdiff_t>(y) * w;
    if (y < y0 || y >= y1) {
      std::fill_n(row, w, 0);
    } else {
      std::fill(row, row + x0, 0);
      std::fill(row + x1, row + w, 0);
    }
  }
  view = {bits_, w, h, w};
  return true;
}

}  // namespace mavek::win32

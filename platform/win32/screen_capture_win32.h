// Captures of the screen read in place: a 32-bit top-down DIB section of the area's size,
// kept from one capture to the next and made anew when the area's size changes.
#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/screen.h"
#include "platform/win32/handles.h"

namespace mavek::win32 {

class Win32ScreenCapture : public ScreenCapture {
 public:
  // screen: the screen's DC of the thread that captures, which outlives this object.
  explicit Win32ScreenCapture(HDC screen) : screen_(screen) {}
  bool Capture(const ScreenRect& area, PixelView& view) override;

 private:
  bool Fit(int32_t width, int32_t height);

  HDC screen_;
  ScopedGdiObj bitmap_;  // selected into dc_, which goes first
  ScopedMemDC dc_;
  uint32_t* bits_ = nullptr;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace mavek::win32

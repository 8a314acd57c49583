// The desktop's screen: its pixels, its monitors and the primary screen's size.
#pragma once
#include <cstdint>
#include <memory>

#include "core/monitors.h"
#include "core/pixels.h"
#include "platform/desktop_types.h"

namespace mavek {

constexpr int SM_CXSCREEN_ = 0, SM_CYSCREEN_ = 1;

// A colour as the system gives it: 0x00BBGGRR.
constexpr uint32_t CLR_INVALID_ = 0xFFFFFFFF;

// Captures of one area after another, each read in place: the buffers a capture needs last
// from one to the next (a wait looks ten times a second).
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // What Screen::CaptureScreen gives for the area, into `view`, which holds until the next
  // Capture or the end of this object; each pixel's top byte is undefined. False, and `view`
  // empty, as there.
  virtual bool Capture(const ScreenRect& area, PixelView& view) = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // The colour on the screen at the point; CLR_INVALID_ off the screen.
  virtual uint32_t GetPixel(int32_t x, int32_t y) = 0;
  // What the screen shows in a rectangle of the virtual desktop (a window's, or the whole
  // virtual screen's), into `into`, whose buffer is reused: rows top first; pixels that lie
  // on no monitor are black. False, and `into` empty, when the rectangle is empty or the
  // system gave nothing.
  virtual bool CaptureScreen(const ScreenRect& area, PixelImage& into) = 0;
  // Captures that keep their buffers between them; here through CaptureScreen into an image
  // of their own.
  virtual std::unique_ptr<ScreenCapture> NewCapture();
  // The screen's density in dots per inch, the system's (96 at 100 %): what a picture taken
  // from the screen was drawn at.
  virtual int ScreenDpi() = 0;
  virtual int GetSystemMetrics(int index) = 0;
  // Every monitor as it is now, the primary one among them; no input call.
  virtual MonitorLayout EnumDisplayMonitors() = 0;
};

class ImageCapture : public ScreenCapture {
 public:
  explicit ImageCapture(Screen& screen) : screen_(screen) {}
  bool Capture(const ScreenRect& area, PixelView& view) override {
    const bool captured = screen_.CaptureScreen(area, image_);
    view = image_;
    return captured;
  }

 private:
  Screen& screen_;
  PixelImage image_;
};

inline std::unique_ptr<ScreenCapture> Screen::NewCapture() { return std::make_unique<ImageCapture>(*this); }

}  // namespace mavek

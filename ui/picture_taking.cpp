/*
 * Works out which desktop rectangle a picture around the pointer covers, first shrinking its sides
 * to the monitor and then shifting it inside, and captures the screen there together with its
 * density.
 */
#include "ui/picture_taking.h"

#include <algorithm>

namespace mavek {
namespace {

// One axis: the start of a run of `side` centred on p, moved into from..from + extent.
int32_t Placed(int32_t p, int32_t side, int32_t from, int32_t extent) {
  const int64_t start = int64_t{p} - side / 2;
  const int64_t last = int64_t{from} + extent - side;
  // With side 64 on 0..1920 and p = 1915, start 1883 is pulled back to last, 1856. The max keeps
  // clamp's upper bound from falling below its lower one.
  return static_cast<int32_t>(std::clamp<int64_t>(start, from, std::max<int64_t>(last, from)));
}

}  // namespace

ScreenRect PictureAreaAt(ScreenPoint at, int32_t width, int32_t height, const MonitorLayout& monitors) {
  const MonitorRect* on = MonitorAt(monitors, at.x, at.y);
  const MonitorRect m = on ? *on : VirtualScreen(monitors);
  const int32_t w = std::min(width, m.width), h = std::min(height, m.height);
  const int32_t left = Placed(at.x, w, m.left, m.width), top = Placed(at.y, h, m.top, m.height);
  return {left, top, left + w, top + h};
}

std::optional<TakenPicture> TakePicture(Screen& screen, ScreenPoint pointer, int32_t width, int32_t height) {
  const ScreenRect area = PictureAreaAt(pointer, width, height, screen.EnumDisplayMonitors());
  TakenPicture taken{{area.left, area.top}, {{}, screen.ScreenDpi()}};
  if (!screen.CaptureScreen(area, taken.picture.image)) return std::nullopt;
  return taken;
}

}  // namespace mavek

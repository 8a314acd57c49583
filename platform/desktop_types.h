// What the desktop's roles speak of: windows by their handles, and points and rectangles
// of the whole desktop in pixels.
#pragma once
#include <cstdint>

namespace mavek {

using WindowHandle = uint64_t;

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom lie outside
  bool Contains(ScreenPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace mavek

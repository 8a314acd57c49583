// The monitors of the virtual desktop in physical pixels. The primary monitor's top left
// corner is (0, 0); a monitor left of or above it has negative coordinates.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace mavek {

struct MonitorRect {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool primary = false;

  bool Contains(int32_t x, int32_t y) const {
    return x >= left && int64_t{x} - left < width && y >= top && int64_t{y} - top < height;
  }
};

using MonitorLayout = std::vector<MonitorRect>;

// The monitor that shows the point; none when it lies on none.
inline const MonitorRect* MonitorAt(const MonitorLayout& monitors, int32_t x, int32_t y) {
  for (const MonitorRect& m : monitors)
    if (m.Contains(x, y)) return &m;
  return nullptr;
}

// The rectangle that holds every monitor: the virtual screen.
inline MonitorRect VirtualScreen(const MonitorLayout& monitors) {
  if (monitors.empty()) return {};
  int64_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  for (const MonitorRect& m : monitors) {
    left = std::min<int64_t>(left, m.left);
    top = std::min<int64_t>(top, m.top);
    right = std::max<int64_t>(right, int64_t{m.left} + m.width);
    bottom = std::max<int64_t>(bottom, int64_t{m.top} + m.height);
  }
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
          static_cast<int32_t>(bottom - top), false};
}

}  // namespace mavek

#include "playback/waiting.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/title_pattern.h"
#include "platform/screen.h"
#include "playback/window_finder.h"

namespace mavek {

bool WindowStateHolds(TopWindows& d, std::string_view pattern, WindowState state, WindowHandle& found) {
  found = 0;
  if (state == WindowState::InFront) {
    const WindowHandle w = d.GetForegroundWindow();
    if (w == 0 || !d.IsWindowVisible(w) || d.GetWindowThreadProcessId(w) == d.GetCurrentProcessId() ||
        !TitleMatches(pattern, d.GetWindowTextA(w)))
      return false;
    found = w;
    return true;
  }
  const WindowHandle w = FindWindowByTitle(d, pattern);
  if (state == WindowState::Closes) return w == 0;
  found = w;
  return w != 0;
}

bool ColourNear(uint32_t colour, uint32_t wanted, int tolerance) {
  if (colour == CLR_INVALID_) return false;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((colour >> shift) & 0xFF), b = static_cast<int>((wanted >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

bool WaitUntil(DesktopClock& d, uint32_t limitMs, const std::function<bool()>& holds,
               const std::function<void(int64_t)>& progress) {
  const int64_t start = d.SteadyMicroseconds();
  const int64_t limitUs = static_cast<int64_t>(limitMs) * 1000;
  // A desktop whose sleeps may end later than half the span looks every 25 ms: never a spin.
  const int64_t periodUs = static_cast<int64_t>(kWaitEveryMs - std::min(d.SleepCoarseLateMs(), kWaitEveryMs / 2)) * 1000;
  for (int64_t lookUs = start;; lookUs = d.SteadyMicroseconds()) {
    if (holds()) return true;
    const int64_t elapsed = d.SteadyMicroseconds() - start;
    if (limitMs != 0 && elapsed >= limitUs) return false;
    progress(elapsed);
    const int64_t now = d.SteadyMicroseconds(), due = lookUs + periodUs;
    // Whole milliseconds short of the next look's due time, so that a sleep that ends late
    // still keeps within the span; but the last look at the limit, not before it.
    int64_t napUs = std::max<int64_t>(due - now, 0);
    if (limitMs != 0 && start + limitUs <= due) napUs = std::max<int64_t>(start + limitUs - now + 999, 0);
    d.SleepCoarse(static_cast<uint32_t>(napUs / 1000));
  }
}

void PointShift::Follow(ScreenPoint recorded, ScreenPoint found, ScreenRect window) {
  dx_ = found.x - recorded.x;
  dy_ = found.y - recorded.y;
  was_ = {window.left - dx_, window.top - dy_, window.right - dx_, window.bottom - dy_};
}

ScreenPoint PointShift::Apply(ScreenPoint p) const {
  if ((dx_ == 0 && dy_ == 0) || !was_.Contains(p)) return p;
  return {p.x + dx_, p.y + dy_};
}

}  // namespace mavek

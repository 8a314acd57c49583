#include "playback/waiting.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "core/encoding/title_pattern.h"
#include "platform/screen.h"
#include "playback/window_finder.h"

namespace mavek {

bool WindowStateHolds(TopWindows& d, std::string_view pattern, WindowState state, WindowHandle& found) {
  found = 0;
  // A minimized or cloaked window has not appeared and is not in front, but has not closed.
  if (state == WindowState::InFront) {
    const WindowHandle w = d.GetForegroundWindow();
    if (w == 0 || !d.IsWindowVisible(w) || d.GetWindowThreadProcessId(w) == d.GetCurrentProcessId() ||
        !TitleMatches(pattern, d.GetWindowTextA(w)) || d.IsMinimizedOrCloaked(w))
      return false;
    found = w;
    return true;
  }
  if (state == WindowState::Closes) return FindWindowByTitle(d, pattern) == 0;
  found = FindShownWindow(d, pattern);
  return found != 0;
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
  return WaitUntil(d, limitMs, kWaitEveryMs, holds, progress);
}

bool WaitUntil(DesktopClock& d, uint32_t limitMs, uint32_t everyMs, const std::function<bool()>& holds,
               const std::function<void(int64_t)>& progress) {
  return WaitUntil(d, limitMs, [everyMs] { return everyMs; }, holds, progress);
}

bool WaitUntil(DesktopClock& d, uint32_t limitMs, const std::function<uint32_t()>& everyMs,
               const std::function<bool()>& holds, const std::function<void(int64_t)>& progress) {
  const int64_t start = d.SteadyMicroseconds();
  const int64_t limitUs = static_cast<int64_t>(limitMs) * 1000;
  for (int64_t lookUs = start;; lookUs = d.SteadyMicroseconds()) {
    if (holds()) return true;
    const int64_t elapsed = d.SteadyMicroseconds() - start;
    if (limitMs != 0 && elapsed >= limitUs) return false;
    progress(elapsed);
    // A desktop whose sleeps may end later than half the span looks twice as often: never a spin.
    const uint32_t spanMs = everyMs();
    const int64_t periodUs = static_cast<int64_t>(spanMs - std::min(d.SleepCoarseLateMs(), spanMs / 2)) * 1000;
    const int64_t now = d.SteadyMicroseconds(), due = lookUs + periodUs;
    // Whole milliseconds short of the next look's due time, so that a sleep that ends late
    // still keeps within the span; but the last look at the limit, not before it.
    int64_t napUs = std::max<int64_t>(due - now, 0);
    if (limitMs != 0 && start + limitUs <= due) napUs = std::max<int64_t>(start + limitUs - now + 999, 0);
    d.SleepCoarse(static_cast<uint32_t>(napUs / 1000));
  }
}

void PointShift::Follow(ScreenPoint recorded, ScreenPoint found, ScreenRect window) {
  Clear();
  // A stored origin far from any screen gives a distance beyond 32 bits: nothing moves then.
  const int64_t dx = int64_t{found.x} - recorded.x, dy = int64_t{found.y} - recorded.y;
  const int64_t was[4] = {window.left - dx, window.top - dy, window.right - dx, window.bottom - dy};
  const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  if (!fits(dx) || !fits(dy) || !std::all_of(std::begin(was), std::end(was), fits)) return;
  dx_ = static_cast<int32_t>(dx);
  dy_ = static_cast<int32_t>(dy);
  was_ = {static_cast<int32_t>(was[0]), static_cast<int32_t>(was[1]), static_cast<int32_t>(was[2]),
          static_cast<int32_t>(was[3])};
}

ScreenPoint PointShift::Apply(ScreenPoint p) const {
  if ((dx_ == 0 && dy_ == 0) || !was_.Contains(p)) return p;
  return {p.x + dx_, p.y + dy_};
}

}  // namespace mavek

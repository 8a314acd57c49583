// Steps that wait for the desktop: a window that appears, comes to the front or closes,
// or a colour at a point; and the shift by which the points after a window's wait follow
// that window.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/record/waits.h"
#include "platform/clock.h"
#include "platform/top_windows.h"

namespace mavek {

// The longest a wait goes between two looks at its condition. Each look costs a listing of
// the windows or a copy of a pixel, so it looks as seldom as keeps within this: the next
// look is due this long after the last one began, less what the desktop's coarse sleep
// may end late by (a timer period on a system without precise timers: every 34 ms there,
// every 47 ms with them).
constexpr uint32_t kWaitEveryMs = 50;

// Whether the state holds now. found: the window that shows it (0 for Closes).
bool WindowStateHolds(TopWindows& d, std::string_view pattern, WindowState state, WindowHandle& found);

// Each channel of colour (0x00BBGGRR) within tolerance of wanted's.
bool ColourNear(uint32_t colour, uint32_t wanted, int tolerance);

// Looks at once and then at least every kWaitEveryMs until holds() answers true (true) or
// limitMs have passed since the start (false, after one last look); limit 0: no limit.
// progress(elapsedUs) follows each look that found nothing. A stop ends it through the
// clock's waits.
bool WaitUntil(DesktopClock& d, uint32_t limitMs, const std::function<bool()>& holds,
               const std::function<void(int64_t)>& progress);
// The same, looking at least every everyMs, for a wait whose looks cost more than a
// listing of windows.
bool WaitUntil(DesktopClock& d, uint32_t limitMs, uint32_t everyMs, const std::function<bool()>& holds,
               const std::function<void(int64_t)>& progress);
// The same, asking everyMs() after each look how soon the next is due: for a wait whose
// looks cost more while what it waits for is not there yet.
bool WaitUntil(DesktopClock& d, uint32_t limitMs, const std::function<uint32_t()>& everyMs,
               const std::function<bool()>& holds, const std::function<void(int64_t)>& progress);

// Points of the events after a window's wait move by as much as its client area moved
// since the step was made, when they lay inside the window as it was.
class PointShift {
 public:
  void Clear() { dx_ = dy_ = 0; }
  // The client origin stored in the step, and the window as it was found.
  void Follow(ScreenPoint recorded, ScreenPoint found, ScreenRect window);
  ScreenPoint Apply(ScreenPoint p) const;

 private:
  int32_t dx_ = 0, dy_ = 0;
  ScreenRect was_;  // the window where it stood when the step was made
};

}  // namespace mavek

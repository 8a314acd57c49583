// The whole desktop under the real system: the speed factor's pacing, and what the check
// of a target window's integrity level costs each time the target changes. Prints rows
// for scripts/bench.sh: name, result, goal, verdict, separated by tabs.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/queue/queue.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"

namespace {

using namespace mavek;
using bench::Clock;
using bench::Median;
using bench::Ms;
using bench::Row;

class QuietReport : public PlaybackReport {
 public:
  void EventStarting(const PlaybackStep&, const TQueueEvent&) override {}
  void ShowMessage(const std::u16string&, MessageKind) override {}
  void Waiting(const PlaybackStep&, const TQueueEvent&, int64_t) override {}
  void StepUnplayable(const PlaybackStep&, const std::u16string&) override {}
};

double PlayMs(const Queue& q, PlaybackSpeed speed) {
  win32::Win32Desktop desktop;
  QuietReport report;
  PlaybackContext ctx{q, {1, 0, speed}, desktop, report};
  const auto start = Clock::now();
  PlayQueue(ctx);
  return Ms(Clock::now() - start);
}

}  // namespace

int main() {
  {
    constexpr int kEvents = 200, kPause = 10;
    Queue q;
    for (int i = 0; i < kEvents; ++i) q.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, kPause, ""}));
    for (const char* factor : {"2", "0.5"}) {
      const PlaybackSpeed speed = *ParseSpeed(std::u16string(factor, factor + std::char_traits<char>::length(factor)));
      const double goal = kEvents * kPause * 1e6 / speed.millionths;
      std::vector<double> totals;
      for (int r = 0; r < 5; ++r) totals.push_back(PlayMs(q, speed));
      const double total = Median(totals), off = (total - goal) / goal * 100;
      char name[96], result[96], goalText[64];
      std::snprintf(name, sizeof name, "speed %s: 200 pause events of 10 ms, pause 0", factor);
      std::snprintf(result, sizeof result, "%.1f ms (%+.2f %%)", total, off);
      std::snprintf(goalText, sizeof goalText, "%.0f ms +-1 %%", goal);
      Row(name, result, goalText, std::fabs(off) <= 1.0);
    }
  }
  {
    // Each call is what a change of target costs: the window's process opened and its
    // token read. The desktop window belongs to another process.
    win32::Win32Desktop desktop;
    const HWND target = GetDesktopWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(target, &pid);
    std::vector<double> us;
    for (int i = 0; i < 100; ++i) {
      const auto start = Clock::now();
      desktop.IntegrityAbove(win32::FromHwnd(target));
      us.push_back(Ms(Clock::now() - start) * 1000);
    }
    const double median = Median(us), worst = *std::max_element(us.begin(), us.end());
    char result[96];
    std::snprintf(result, sizeof result, "median %.1f us, worst %.1f us of 100%s", median, worst,
                  pid == GetCurrentProcessId() ? " (own process!)" : "");
    Row("integrity check per change of target", result, "median <= 1000 us", median <= 1000);
  }
  return 0;
}

// Playback speed under the real desktop: what the engine adds to the system calls, and
// how close the waits keep a queue to its timetable. Prints rows for scripts/bench.sh:
// name, result, goal, verdict, separated by tabs.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/queue/queue.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"
#include "ui/playback_report.h"
#include "bench_support.h"

namespace {

using namespace mavek;
using bench::Clock;
using bench::Median;
using bench::Ms;
using bench::NoDialogs;
using bench::Row;

class NoList : public ui::ListBox {
 public:
  void SetVisible(bool) override {}
  bool Visible() const override { return true; }
  void SetFocus() override {}
  int Width() const override { return 0; }
  void SetWidth(int) override {}
  void SetSource(const ui::ListSource*) override {}
  void ItemsChanged() override {}
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int i) override { index_ = i; }
  void SetMultiSelect(bool) override {}
  const IndexRanges& Selection() const override { return none_; }
  void SetSelection(const IndexRanges&, int i) override { index_ = i; }
  void SetContextMenu(std::vector<ui::MenuItem>) override {}

 private:
  int index_ = -1;
  IndexRanges none_;
};

// Moves and left clicks over a small patch of the screen.
Queue PointerQueue(int n) {
  Queue q;
  for (int i = 0; i < n; ++i) {
    const uint8_t code = i % 2 ? ecLeftClick : ecMove;
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{40 + i % 50, 40 + i % 37, code, 0, ""}));
  }
  return q;
}

double PlayMs(Queue& q, int32_t pause) {
  NoList list;
  NoDialogs dialogs;
  win32::Win32Desktop desktop;
  ProgramValues values;
  values.RepeatCount = 1;
  values.AnywayPause = pause;
  WindowPlaybackReport report(list, values, dialogs);
  PlaybackContext ctx{q, {values.RepeatCount, values.AnywayPause}, desktop, report};
  const auto start = Clock::now();
  PlayQueue(ctx);
  return Ms(Clock::now() - start);
}

// The same system calls written out by hand.
double BareMs(const Queue& q) {
  const auto start = Clock::now();
  for (int i = 0; i < q.Count(); ++i) {
    const TQueueEvent& e = q.At(i);
    const long double w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const auto dx = static_cast<DWORD>(std::llrint(65535.0L / w * e.X));
    const auto dy = static_cast<DWORD>(std::llrint(65535.0L / h * e.Y));
    mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, dx, dy, 0, 0);
    if (e.EventCode == ecLeftClick) {
      mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN, dx, dy, 0, 0);
      mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP, dx, dy, 0, 0);
    }
  }
  return Ms(Clock::now() - start);
}

}  // namespace

int main() {
  constexpr int kRuns = 7;
  {
    // The worst single wait over a spread of lengths.
    win32::Win32Desktop desktop;
    double worst = 0;
    for (int r = 0; r < kRuns; ++r)
      for (uint32_t ms : {1u, 2u, 5u, 10u, 16u, 33u, 100u}) {
        const auto start = Clock::now();
        desktop.Sleep(ms);
        worst = std::max(worst, std::fabs(Ms(Clock::now() - start) - ms));
      }
    char result[64];
    std::snprintf(result, sizeof result, "%.3f ms", worst);
    Row("wait error: worst of Sleep(1..100 ms)", result, "<= 0.1 ms", worst <= 0.1);
  }
  {
    // 200 waits of 10 ms back to back: what the waits themselves add.
    std::vector<double> totals;
    for (int r = 0; r < 5; ++r) {
      win32::Win32Desktop desktop;
      const auto start = Clock::now();
      for (int i = 0; i < 200; ++i) desktop.Sleep(10);
      totals.push_back(Ms(Clock::now() - start));
    }
    const double total = Median(totals), off = (total - 2000) / 2000 * 100;
    char result[96];
    std::snprintf(result, sizeof result, "%.1f ms (%+.2f %%)", total, off);
    Row("pacing: 200 waits of 10 ms alone", result, "2000 ms +-1 %", std::fabs(off) <= 1.0);
  }
  // Pacing through the engine: pause events of 0 ms (two screen size reads each) and
  // pointer moves, whose system calls add to every wait.
  for (const uint8_t code : {ecPause, ecMove}) {
    constexpr int kEvents = 200, kPause = 10;
    Queue q;
    for (int i = 0; i < kEvents; ++i)
      q.Append(std::make_unique<TQueueEvent>(TQueueEvent{50 + i % 10, 50, code, 0, ""}));
    std::vector<double> totals;
    for (int r = 0; r < 5; ++r) totals.push_back(PlayMs(q, kPause));
    const double total = Median(totals), off = (total - kEvents * kPause) / (kEvents * kPause) * 100;
    char result[96];
    std::snprintf(result, sizeof result, "%.1f ms (%+.2f %%)", total, off);
    Row(code == ecPause ? "pacing: 200 pause events of 0 ms, pause 10 ms" : "pacing: 200 pointer moves, pause 10 ms",
        result, "2000 ms +-1 %", std::fabs(off) <= 1.0);
  }
  // Last: the clicks keep the system busy for a while after.
  {
    constexpr int kEvents = 2000;
    Queue q = PointerQueue(kEvents);
    const bench::Pairs engine = bench::Interleaved(kRuns, [&] { return PlayMs(q, 0); }, [&] { return BareMs(q); });
    Row("engine overhead: 2000 pointer events, pause 0, against a bare loop", engine.Text().c_str(), "<= x1.10",
        engine.MedianRatio() <= 1.10);
  }
  return 0;
}

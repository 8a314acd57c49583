// The recorder's hooks: what a hook procedure costs, that of a press over another
// program's window apart (the window is read after it, on the hook thread), and a burst of 2,000 pointer moves at
// 1 kHz counted at the hook procedure with nothing dropped. Injected input, since the X11
// driver merges consecutive motion of the display before any hook sees it. Prints rows
// for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/win32/recording_hooks.h"
#include "bench_support.h"
#include "probe_process.h"

namespace {

using namespace mavek;
using bench::Now;

constexpr int kMoves = 2000, kPresses = 200;

void Send(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.dx = dx;
  in.mi.dy = dy;
  SendInput(1, &in, sizeof in);
}

// A move to a point of the primary screen, other than the one before.
void MoveTo(int i) { Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 8000 + (i % 400) * 100, 8000 + (i % 7) * 1000); }

std::vector<double> Microseconds(const std::vector<int64_t>& ticks, int64_t frequency) {
  std::vector<double> us;
  for (int64_t d : ticks) us.push_back(static_cast<double>(d) * 1e6 / static_cast<double>(frequency));
  std::sort(us.begin(), us.end());
  return us;
}

// The median and 99th percentile of sorted durations against the hook procedure's goal.
void Rows(const char* what, const std::vector<double>& us) {
  const double median = us.empty() ? 0 : us[us.size() / 2];
  const double p99 = us.empty() ? 0 : us[std::min(us.size() - 1, us.size() * 99 / 100)];
  char name[128], result[128];
  std::snprintf(name, sizeof name, "Recording: %s, median", what);
  std::snprintf(result, sizeof result, "%.1f us (%zu calls)", median, us.size());
  bench::Row(name, result, "<= 5 us", !us.empty() && median <= 5);
  std::snprintf(name, sizeof name, "Recording: %s, 99th percentile", what);
  std::snprintf(result, sizeof result, "%.1f us", p99);
  bench::Row(name, result, "<= 5 us", !us.empty() && p99 <= 5);
}

}  // namespace

int main() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<int64_t> durations;
  durations.reserve(4 * kMoves);
  win32::RecordingHooks hooks;
  if (!hooks.Installed()) {
    bench::Row("Recording: hooks", "not installed", "installed", false);
    return 1;
  }
  hooks.TimeCalls(&durations);

  // One move every millisecond, on the clock rather than after sleeps.
  const int64_t start = Now(), step = frequency.QuadPart / 1000;
  for (int i = 0; i < kMoves; ++i) {
    while (Now() < start + i * step) YieldProcessor();
    MoveTo(i);
  }
  const double burstMs = static_cast<double>(Now() - start) * 1000.0 / frequency.QuadPart;
  // The hook thread may still be handling the last ones.
  const int64_t deadline = Now() + 5 * frequency.QuadPart;
  while (hooks.Calls() < static_cast<uint64_t>(kMoves) && Now() < deadline) Sleep(1);
  Sleep(50);

  std::vector<win32::RawInput> taken;
  std::vector<win32::SeenWindow> windows;
  hooks.Take(taken, windows);
  const auto seen = std::count_if(taken.begin(), taken.end(), [](const win32::RawInput& in) {
    return !in.keyboard && in.message == WM_MOUSEMOVE && (in.flags & LLMHF_INJECTED);
  });
  const uint32_t lost = hooks.Lost();
  hooks.TimeCalls(nullptr);

  Rows("hook procedure", Microseconds(durations, frequency.QuadPart));
  char result[128];
  // Sent one a millisecond; Wine's injection may be slower than that, so the rate reached is shown.
  std::snprintf(result, sizeof result, "%lld seen, %u dropped (sent in %.0f ms, %.0f a second)",
                static_cast<long long>(seen), lost, burstMs, kMoves * 1000.0 / burstMs);
  bench::Row("Recording: 2000 injected moves at 1 kHz", result, "2000 seen, none dropped", seen == kMoves && lost == 0);

  // Presses over the probe, a program of its own, each released before the next.
  bench::ProbeProcess probe(L"Mavek bench probe", 400, 300);
  std::vector<int64_t> presses;
  size_t read = 0;  // presses whose window was read as the probe
  if (probe.hwnd) {
    win32::RecordingHooks pressHooks;
    pressHooks.TimeCalls(nullptr, &presses);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (450 * 65536 + w / 2) / w, (350 * 65536 + h / 2) / h);
    for (int i = 0; i < kPresses; ++i) {
      const uint64_t calls = pressHooks.Calls();
      Send(MOUSEEVENTF_LEFTDOWN);
      Send(MOUSEEVENTF_LEFTUP);
      const int64_t deadline = Now() + 5 * frequency.QuadPart;
      while (pressHooks.Calls() < calls + 2 && Now() < deadline) Sleep(1);
    }
    pressHooks.TimeCalls(nullptr);
    pressHooks.Close();
    std::vector<win32::RawInput> pressed;
    std::vector<win32::SeenWindow> seen;
    pressHooks.Take(pressed, seen);
    read = std::count_if(seen.begin(), seen.end(), [&](const win32::SeenWindow& w) { return w.hwnd == probe.hwnd; });
  }
  if (presses.size() < kPresses || read < kPresses) {
    char result[96];
    std::snprintf(result, sizeof result, "%zu seen, %zu windows read", presses.size(), read);
    bench::Row("Recording: presses over another program's window", result, "200 seen and read", false);
  } else {
    Rows("hook procedure of a press over another program's window", Microseconds(presses, frequency.QuadPart));
  }
  return 0;
}

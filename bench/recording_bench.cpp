// The recorder's hooks: what a hook procedure costs, and a burst of 2,000 pointer moves at
// 1 kHz counted at the hook procedure with nothing dropped. Injected input, since the X11
// driver merges consecutive motion of the display before any hook sees it. Prints rows
// for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/win32/recording_hooks.h"
#include "bench_support.h"

namespace {

using namespace mavek;
using bench::Now;

constexpr int kMoves = 2000;

// A move to a point of the primary screen, other than the one before.
void MoveTo(int i) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in.mi.dx = 8000 + (i % 400) * 100;
  in.mi.dy = 8000 + (i % 7) * 1000;
  SendInput(1, &in, sizeof in);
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
  hooks.Take(taken);
  const auto seen = std::count_if(taken.begin(), taken.end(), [](const win32::RawInput& in) {
    return !in.keyboard && in.message == WM_MOUSEMOVE && (in.flags & LLMHF_INJECTED);
  });
  const uint32_t lost = hooks.Lost();
  hooks.TimeCalls(nullptr);

  std::vector<double> us;
  for (int64_t d : durations) us.push_back(static_cast<double>(d) * 1e6 / frequency.QuadPart);
  std::sort(us.begin(), us.end());
  const double median = us.empty() ? 0 : us[us.size() / 2];
  const double p99 = us.empty() ? 0 : us[std::min(us.size() - 1, us.size() * 99 / 100)];

  char result[128];
  std::snprintf(result, sizeof result, "%.1f us (%zu calls)", median, us.size());
  bench::Row("Recording: hook procedure, median", result, "<= 50 us", !us.empty() && median <= 50);
  std::snprintf(result, sizeof result, "%.1f us", p99);
  bench::Row("Recording: hook procedure, 99th percentile", result, "<= 50 us", !us.empty() && p99 <= 50);
  // Sent one a millisecond; Wine's injection may be slower than that, so the rate reached is shown.
  std::snprintf(result, sizeof result, "%lld seen, %u dropped (sent in %.0f ms, %.0f a second)",
                static_cast<long long>(seen), lost, burstMs, kMoves * 1000.0 / burstMs);
  bench::Row("Recording: 2000 injected moves at 1 kHz", result, "2000 seen, none dropped", seen == kMoves && lost == 0);
  return 0;
}

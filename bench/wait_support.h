// What the benches of the steps that wait share: how soon a wait ends after what it waits
// for comes, and the processor time of a wait that never holds, under the real desktop.
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "core/queue/queue.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/stop_key_win32.h"
#include "playback/engine.h"

namespace mavek::bench {

// Handles this thread's messages for a while: a window of this thread goes on painting, and
// Wine puts what a window painted on the screen while its thread waits for messages.
inline void PumpFor(double ms) {
  const int64_t start = Now();
  for (double left = ms; left > 0; left = ms - ToMs(Now() - start)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
}

inline bool PumpUntil(const std::function<bool()>& done) {
  for (int64_t start = Now(); ToMs(Now() - start) < 30000;) {
    if (done()) return true;
    PumpFor(5);
  }
  return false;
}

// When the wait (step `waitIndex` of the queue) first looked and found nothing, and when the
// step after it began.
class Watch : public PlaybackReport {
 public:
  explicit Watch(int waitIndex = 0) : waitIndex_(waitIndex) {}
  void EventStarting(const PlaybackStep& step, const TQueueEvent&) override {
    if (step.index == waitIndex_ + 1) ended = Now();
  }
  void ShowMessage(const std::u16string&, MessageKind) override {}
  void Waiting(const PlaybackStep& step, const TQueueEvent&, int64_t) override {
    if (step.index != waitIndex_) return;
    looking = true;
    ++looks;
  }
  void StepUnplayable(const PlaybackStep&, const std::u16string&) override { failed = true; }
  std::atomic<int64_t> ended{0};
  std::atomic<bool> looking{false}, failed{false};
  std::atomic<int> looks{0};  // that found nothing

 private:
  const int waitIndex_;
};

// One play of the queue (up to a wait, the wait, then a pause) on a thread of its own. Once
// the wait has looked, a random moment later (within two of its looks), `change` makes it
// hold: the milliseconds from just before it to the end of the wait, or a negative value
// when the wait failed.
inline double Reaction(const Queue& q, const std::function<void()>& change, std::mt19937& random,
                       int waitIndex = 0, uint32_t spanMs = 50) {
  Watch watch(waitIndex);
  std::thread play([&] {
    win32::Win32Desktop desktop;
    PlaybackContext ctx{q, {1, 0}, desktop, watch};
    PlayQueue(ctx);
  });
  PumpUntil([&] { return watch.looking.load() || watch.failed.load(); });
  PumpFor(static_cast<double>(random() % spanMs));
  const int64_t changed = Now();
  change();
  PumpUntil([&] { return watch.ended.load() != 0 || watch.failed.load(); });
  play.join();
  return watch.failed ? -1.0 : ToMs(watch.ended - changed);
}

// The median and 95th percentile of `trials` reactions, the 95th against its goal.
inline void ReactionRow(const char* name, const std::vector<double>& ms, size_t trials, double goalMs) {
  char result[96], goal[48];
  bool met = ms.size() == trials;
  for (double m : ms) met = met && m >= 0;
  if (!met) {
    std::snprintf(result, sizeof result, "%zu of %zu waits ended", ms.size(), trials);
  } else {
    std::snprintf(result, sizeof result, "%.1f ms / %.1f ms", Median(ms), Percentile(ms, 95));
    met = Percentile(ms, 95) <= goalMs;
  }
  std::snprintf(goal, sizeof goal, "<= %.0f ms at the 95th", goalMs);
  Row(name, result, goal, met);
}

// The processor time of this process per wall time, in percent of one core, while the
// queue plays here; and how many looks of the wait (step `waitIndex`) found nothing meanwhile.
inline double ProcessorPercent(const Queue& q, double& wallMs, int& looks, int waitIndex = 0) {
  auto total = [] {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](FILETIME f) { return static_cast<int64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime; };
    return ticks(kernel) + ticks(user);  // 100-ns units
  };
  Watch watch(waitIndex);
  win32::Win32Desktop desktop;
  win32::Win32StopKey stopKey(desktop);  // armed, as the program plays: its hook and its event
  stopKey.Begin();
  PlaybackContext ctx{q, {1, 0}, desktop, watch, &stopKey};
  const int64_t before = total(), start = Now();
  PlayQueue(ctx);
  wallMs = ToMs(Now() - start);
  stopKey.End();
  looks = watch.looks;
  return static_cast<double>(total() - before) / 10000.0 / wallMs * 100.0;
}

// A processor row: the median of its rounds, with the lowest and highest. A round's share
// is counted in the system's 10 ms steps of processor time, about 0.1 % of 10 s.
struct Processor {
  std::vector<double> percents, perLookMs;
  int looks = 0;
  int waitIndex = 0;
  void Run(const Queue& q) {
    double wallMs = 0;
    const double percent = ProcessorPercent(q, wallMs, looks, waitIndex);
    percents.push_back(percent);
    perLookMs.push_back(looks ? percent * wallMs / 100.0 / looks : 0.0);
  }
  void Row(const char* name, double goalPercent = 1.0) const {
    const double median = Median(percents);
    char result[160], goal[48];
    std::snprintf(result, sizeof result, "%.2f %% of one core (%.2f..%.2f over %zu rounds; %d looks, %.2f ms each)",
                  median, *std::min_element(percents.begin(), percents.end()),
                  *std::max_element(percents.begin(), percents.end()), percents.size(), looks, Median(perLookMs));
    std::snprintf(goal, sizeof goal, "<= %g %% of one core", goalPercent);
    bench::Row(name, result, goal, median <= goalPercent);
  }
};

}  // namespace mavek::bench

// The steps that wait, under the real desktop, with the queue's pause at 0: how soon a wait
// ends after its window appears (the probe window of another process, shown) or its colour
// changes (a window of this process, repainted), from just before the change to the start
// of the step after the wait; and the processor time of this process during 10-second
// waits that never hold, played with the stop key armed as the program plays. How the final
// stretch of each wait is spent: a look is due 50 ms after the last one began, less what the
// desktop's coarse sleep may end late by (every 47 ms on a high-resolution timer, every 34
// ms on a timer of the system's default period); between looks the thread sleeps on that
// timer, its last stretch too (no spin). A window's look is one listing of the top-level
// windows, asking each its style and only the visible ones their process and title; a
// colour's look copies one pixel. Prints rows for scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "probe_process.h"
#include "core/queue/queue.h"
#include "core/text/queue_text.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/stop_key_win32.h"
#include "playback/window_finder.h"

namespace {

using namespace mavek;
using bench::Now;
using bench::Row;
using bench::ToMs;

constexpr int kTrials = 30, kProcessorRounds = 3;
constexpr COLORREF kBefore = RGB(0x20, 0x20, 0x20), kAfter = RGB(0xFF, 0x80, 0x00);

// Handles this thread's messages for a while: the colour window belongs to it, and Wine
// puts what a window painted on the screen while its thread waits for messages.
void PumpFor(double ms) {
  const int64_t start = Now();
  for (double left = ms; left > 0; left = ms - ToMs(Now() - start)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
}

bool PumpUntil(const std::function<bool()>& done) {
  for (int64_t start = Now(); ToMs(Now() - start) < 30000;) {
    if (done()) return true;
    PumpFor(5);
  }
  return false;
}

Queue Parsed(const std::string& lines) {
  std::vector<TQueueEvent> events;
  Queue q;
  if (ParseQueueLines(lines, events)) return q;
  for (const TQueueEvent& e : events) q.Append(std::make_unique<TQueueEvent>(e));
  return q;
}

// When the wait first looked and found nothing, and when the step after it began.
class Watch : public PlaybackReport {
 public:
  void EventStarting(const PlaybackStep& step, const TQueueEvent&) override {
    if (step.index == 1) ended = Now();
  }
  void ShowMessage(const std::u16string&, MessageKind) override {}
  void Waiting(const PlaybackStep&, const TQueueEvent&, int64_t) override {
    looking = true;
    ++looks;
  }
  void StepUnplayable(const PlaybackStep&, const std::u16string&) override { failed = true; }
  std::atomic<int64_t> ended{0};
  std::atomic<bool> looking{false}, failed{false};
  std::atomic<int> looks{0};  // that found nothing
};

// One play of the queue (a wait, then a pause) on a thread of its own. Once the wait has
// looked, a random moment later (within two of its looks), `change` makes it hold: the
// milliseconds from just before it to the end of the wait, or a negative value when the
// wait failed.
double Reaction(const Queue& q, const std::function<void()>& change, std::mt19937& random) {
  Watch watch;
  std::thread play([&] {
    win32::Win32Desktop desktop;
    PlaybackContext ctx{q, {1, 0}, desktop, watch};
    PlayQueue(ctx);
  });
  PumpUntil([&] { return watch.looking.load() || watch.failed.load(); });
  PumpFor(static_cast<double>(random() % 50));
  const int64_t changed = Now();
  change();
  PumpUntil([&] { return watch.ended.load() != 0 || watch.failed.load(); });
  play.join();
  return watch.failed ? -1.0 : ToMs(watch.ended - changed);
}

void ReactionRow(const char* name, const std::vector<double>& ms) {
  char result[96];
  bool met = ms.size() == kTrials;
  for (double m : ms) met = met && m >= 0;
  if (!met) {
    std::snprintf(result, sizeof result, "%zu of %d waits ended", ms.size(), kTrials);
  } else {
    std::snprintf(result, sizeof result, "%.1f ms / %.1f ms", bench::Median(ms), bench::Percentile(ms, 95));
    met = bench::Percentile(ms, 95) <= 100.0;
  }
  Row(name, result, "<= 100 ms at the 95th", met);
}

// A window of this thread filled with one colour, which it repaints at once when told.
class ColourWindow {
 public:
  ColourWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ColourWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MavekWaitBenchColour";
    RegisterClassW(&wc);
    hwnd = CreateWindowW(wc.lpszClassName, L"colour", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                         wc.hInstance, nullptr);
  }
  ~ColourWindow() { DestroyWindow(hwnd); }
  void Paint(COLORREF c) {
    colour_ = c;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    GdiFlush();
  }
  bool Shows(COLORREF c) const {
    HDC screen = GetDC(nullptr);
    const COLORREF seen = GetPixel(screen, 200, 200);
    ReleaseDC(nullptr, screen);
    return seen == c;
  }
  HWND hwnd;

 private:
  static inline COLORREF colour_ = kBefore;
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return DefWindowProcW(h, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    HBRUSH brush = CreateSolidBrush(colour_);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(h, &ps);
    return 0;
  }
};

// The processor time of this process per wall time, in percent of one core, while the
// queue plays here; and how many looks found nothing meanwhile.
double ProcessorPercent(const Queue& q, double& wallMs, int& looks) {
  auto total = [] {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](FILETIME f) { return static_cast<int64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime; };
    return ticks(kernel) + ticks(user);  // 100-ns units
  };
  Watch watch;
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
  void Run(const Queue& q) {
    double wallMs = 0;
    const double percent = ProcessorPercent(q, wallMs, looks);
    percents.push_back(percent);
    perLookMs.push_back(looks ? percent * wallMs / 100.0 / looks : 0.0);
  }
  void Row(const char* name) const {
    const double median = bench::Median(percents);
    char result[160];
    std::snprintf(result, sizeof result, "%.2f %% of one core (%.2f..%.2f over %zu rounds; %d looks, %.2f ms each)",
                  median, *std::min_element(percents.begin(), percents.end()),
                  *std::max_element(percents.begin(), percents.end()), percents.size(), looks,
                  bench::Median(perLookMs));
    bench::Row(name, result, "<= 1 % of one core", median <= 1.0);
  }
};

// What a window's look is made of, each part timed alone in processor time over many
// listings: the listing of the top-level windows, each one's style, and the process and
// title of the visible ones (what FindOtherWindow asks), against the whole look.
std::string LookParts(const std::string& absent) {
  auto cpuMs = [] {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](FILETIME f) { return static_cast<int64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
  };
  struct Count {
    int windows = 0, visible = 0;
    int asks;  // 0: nothing, 1: the style, 2: and the process and title of the visible
  };
  const auto list = [](Count& c) {
    EnumDesktopWindows(
        nullptr,
        [](HWND h, LPARAM p) -> BOOL {
          auto& n = *reinterpret_cast<Count*>(p);
          ++n.windows;
          if (n.asks == 0 || !(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE)) return TRUE;
          ++n.visible;
          if (n.asks == 1) return TRUE;
          DWORD pid = 0;
          GetWindowThreadProcessId(h, &pid);
          wchar_t title[256];
          GetWindowTextW(h, title, 256);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&c));
  };
  constexpr int kListings = 1000;
  double ms[3];
  Count counted{};
  for (int asks = 0; asks < 3; ++asks) {
    const double start = cpuMs();
    for (int i = 0; i < kListings; ++i) {
      Count c{0, 0, asks};
      list(c);
      counted = c;
    }
    ms[asks] = (cpuMs() - start) / kListings;
  }
  win32::Win32Desktop desktop;
  const double start = cpuMs();
  for (int i = 0; i < kListings; ++i) FindWindowByTitle(desktop, absent);
  const double look = (cpuMs() - start) / kListings;
  char text[240];
  std::snprintf(text, sizeof text,
                "%.3f ms a look: listing %d windows %.3f ms, their styles %.3f ms, process and title of the %d visible "
                "%.3f ms",
                look, counted.windows, ms[0], ms[1] - ms[0], counted.visible, ms[2] - ms[1]);
  return text;
}

}  // namespace

int main() {
  std::mt19937 random(18);
  const std::wstring title = L"Mavek wait bench " + std::to_wstring(GetCurrentProcessId());
  const std::string pattern(title.begin(), title.end());

  bench::ProbeProcess probe(title, 400, 300);
  std::vector<double> window;
  if (probe.hwnd) {
    const Queue q = Parsed("wait-window appears 10000 0 0 stay \"" + pattern + "\"\npause 0\n");
    for (int i = 0; i < kTrials; ++i) {
      ShowWindow(probe.hwnd, SW_HIDE);
      if (!PumpUntil([&] { return !IsWindowVisible(probe.hwnd); })) break;
      window.push_back(Reaction(q, [&] { ShowWindow(probe.hwnd, SW_SHOWNA); }, random));
    }
  }
  ReactionRow("wait for a window: shown to end of wait, median / 95th of 30", window);

  ColourWindow colour;
  std::vector<double> painted;
  char line[96];
  std::snprintf(line, sizeof line, "wait-colour 200 200 0x%02X%02X%02X 0 10000\npause 0\n", GetRValue(kAfter),
                GetGValue(kAfter), GetBValue(kAfter));
  const Queue colourQueue = Parsed(line);
  for (int i = 0; i < kTrials; ++i) {
    colour.Paint(kBefore);
    if (!PumpUntil([&] { return colour.Shows(kBefore); })) break;
    painted.push_back(Reaction(colourQueue, [&] { colour.Paint(kAfter); }, random));
  }
  ReactionRow("wait for a colour: painted to end of wait, median / 95th of 30", painted);
  colour.Paint(kBefore);
  PumpUntil([&] { return colour.Shows(kBefore); });

  // The three side by side, round after round, so that a busy stretch of the host falls on all.
  const Queue absent = Parsed("wait-window appears 10000 0 0 stay \"" + pattern + " absent\"\n");
  const Queue pause = Parsed("pause 10000\n");
  Processor windowCost, colourCost, floorCost;
  for (int round = 0; round < kProcessorRounds; ++round) {
    windowCost.Run(absent);
    colourCost.Run(colourQueue);
    floorCost.Run(pause);
  }
  windowCost.Row("wait for a window that never comes, 10 s: processor time");
  Row("a window's look, what it is made of (processor time)", LookParts(pattern + " absent").c_str(), "reported", true);
  colourCost.Row("wait for a colour that never comes, 10 s: processor time");
  floorCost.Row("the floor: a pause of 10 s, processor time");
  return 0;
}

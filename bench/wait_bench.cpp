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
#include "wait_support.h"
#include "core/queue/queue.h"
#include "core/text/queue_text.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/stop_key_win32.h"
#include "playback/window_finder.h"

namespace {

using namespace mavek;
using bench::Now;
using bench::Processor;
using bench::PumpFor;
using bench::PumpUntil;
using bench::Reaction;
using bench::Row;
using bench::ToMs;

constexpr int kTrials = 30, kProcessorRounds = 3;
constexpr COLORREF kBefore = RGB(0x20, 0x20, 0x20), kAfter = RGB(0xFF, 0x80, 0x00);

Queue Parsed(const std::string& lines) {
  std::vector<TQueueEvent> events;
  Queue q;
  if (ParseQueueLines(lines, events)) return q;
  for (const TQueueEvent& e : events) q.Append(std::make_unique<TQueueEvent>(e));
  return q;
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
  bench::ReactionRow("wait for a window: shown to end of wait, median / 95th of 30", window, kTrials, 100);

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
  bench::ReactionRow("wait for a colour: painted to end of wait, median / 95th of 30", painted, kTrials, 100);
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

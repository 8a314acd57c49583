// Waiting for a picture under the real desktop. A window of this process covers the screen
// with what a desktop shows (lines of black text on white, coloured bars, a gradient), and a
// 32 x 32 picture of no pattern is drawn into it on demand. Rows: the search alone of the
// whole captured screen (a picture that is nowhere, so every place is weighed, and one cut
// from the text, found), the capture of the whole screen beside it, the capture and search of
// a 400 x 300 window; the reaction from just before the picture is drawn to the end of the
// wait, whole screen and window; the processor time of this process during 10-second waits
// that never find it, and how the looks were spaced, beside the same wait whose looks only
// capture and the same with nothing to capture. Prints rows for scripts/bench.sh.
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
#include "wait_support.h"
#include "platform/win32/desktop_win32.h"
#include "playback/picture_search.h"
#include "playback/picture_wait.h"
#include "playback/waiting.h"

namespace {

using namespace mavek;
using bench::Now;
using bench::PumpFor;
using bench::PumpUntil;
using bench::Row;
using bench::ToMs;

constexpr int kTrials = 30, kSearches = 31, kProcessorRounds = 3;
constexpr int kTolerance = 16, kSide = 32;
constexpr RECT kWindow{440, 360, 840, 660};  // the 400 x 300 window the window's rows look in
constexpr POINT kPictureAt{600, 480};        // where the picture is drawn, inside it

PixelImage Noise(int32_t side, uint32_t seed) {
  PixelImage image(side, side);
  uint32_t state = seed;
  for (uint32_t& p : image.pixels) p = (state = state * 1664525u + 1013904223u) >> 8;
  return image;
}

// The screen's cover: a desktop's look, and the picture when told.
class Cover {
 public:
  explicit Cover(const PixelImage& picture) : picture_(picture) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Cover::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MavekPictureBenchCover";
    RegisterClassW(&wc);
    self_ = this;
    hwnd = CreateWindowW(wc.lpszClassName, L"cover", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~Cover() { DestroyWindow(hwnd); }
  void Show(bool picture) {
    shown_ = picture;
    RECT r{kPictureAt.x, kPictureAt.y, kPictureAt.x + kSide, kPictureAt.y + kSide};
    InvalidateRect(hwnd, &r, FALSE);
    UpdateWindow(hwnd);
    GdiFlush();
  }
  bool Shows(bool picture) const {
    HDC screen = GetDC(nullptr);
    const COLORREF seen = GetPixel(screen, kPictureAt.x + 5, kPictureAt.y + 7);
    ReleaseDC(nullptr, screen);
    return (seen == ColorRefOf(picture_.At(5, 7))) == picture;
  }
  HWND hwnd;

 private:
  static inline Cover* self_ = nullptr;
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT || !self_) return DefWindowProcW(h, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    self_->Paint(dc, h);
    EndPaint(h, &ps);
    return 0;
  }
  void Paint(HDC dc, HWND h) const {
    RECT client;
    GetClientRect(h, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const COLORREF bars[] = {RGB(0, 120, 215), RGB(240, 240, 240), RGB(32, 32, 32), RGB(0, 153, 68)};
    for (int i = 0; i < 4; ++i) {
      RECT bar{0, i * 256, client.right, i * 256 + 28};
      HBRUSH b = CreateSolidBrush(bars[i]);
      FillRect(dc, &bar, b);
      DeleteObject(b);
    }
    for (int x = 0; x < 256; ++x) {
      RECT line{900 + x, 40, 901 + x, 220};
      HBRUSH b = CreateSolidBrush(RGB(x, 255 - x, 128));
      FillRect(dc, &line, b);
      DeleteObject(b);
    }
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const wchar_t text[] = L"The quick brown fox jumps over the lazy dog, 0123456789 (Быстрая лиса) ";
    for (int y = 30; y < client.bottom; y += 16)
      if (y % 256 > 30) TextOutW(dc, 4, y, text, static_cast<int>(std::size(text)) - 1), TextOutW(dc, 460, y, text, 40);
    SelectObject(dc, old);
    if (shown_) {
      BITMAPINFO info{};
      info.bmiHeader = {sizeof info.bmiHeader, kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      SetDIBitsToDevice(dc, kPictureAt.x, kPictureAt.y, kSide, kSide, 0, 0, 0, kSide, picture_.pixels.data(), &info,
                        DIB_RGB_COLORS);
    }
  }
  const PixelImage& picture_;
  bool shown_ = false;
};

double MedianMs(int count, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    const int64_t start = Now();
    work();
    ms.push_back(ToMs(Now() - start));
  }
  return bench::Median(ms);
}

ScreenRect WholeScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// A wait for the picture in the area with a 10 s limit, on this thread: whether it held.
// Without the search, its looks only capture: what the capture costs spaced as a wait's.
struct Wait {
  const PixelImage& picture;
  ScreenRect area;
  bool searches = true;
  std::vector<int64_t> looksUs;  // when each look began
  bool Run(win32::Win32Desktop& desktop) {
    PictureLook look(desktop, picture, desktop.ScreenDpi(), kTolerance);
    const std::unique_ptr<ScreenCapture> capture = desktop.NewCapture();
    PixelView view;
    ScreenPoint found;
    return WaitUntil(
        desktop, 10000, kPictureEveryMs,
        [&] {
          looksUs.push_back(desktop.SteadyMicroseconds());
          return searches ? look.Look(area, {kPictureAt.x, kPictureAt.y}, found) : !capture->Capture(area, view);
        },
        [](int64_t) {});
  }
};

// From just before the picture is drawn, a random moment after the wait first looked, to
// the end of the wait; negative when the wait failed.
double Reaction(Cover& cover, const PixelImage& picture, ScreenRect area, std::mt19937& random) {
  std::atomic<int64_t> ended{0};
  std::atomic<bool> looking{false}, failed{false};
  std::thread wait([&] {
    win32::Win32Desktop desktop;
    PictureLook look(desktop, picture, desktop.ScreenDpi(), kTolerance);
    ScreenPoint found;
    const bool held = WaitUntil(
        desktop, 10000, kPictureEveryMs,
        [&] {
          const bool seen = look.Look(area, {kPictureAt.x, kPictureAt.y}, found);
          looking = true;
          return seen;
        },
        [](int64_t) {});
    ended = Now();
    failed = !held;
  });
  PumpUntil([&] { return looking.load(); });
  PumpFor(static_cast<double>(random() % 100));
  const int64_t drawn = Now();
  cover.Show(true);
  PumpUntil([&] { return ended.load() != 0; });
  wait.join();
  cover.Show(false);
  PumpUntil([&] { return cover.Shows(false); });
  return failed ? -1.0 : ToMs(ended - drawn);
}

void ReactionRow(const char* name, const std::vector<double>& ms, double goalMs) {
  char result[96], goal[48];
  std::snprintf(goal, sizeof goal, "<= %.0f ms at the 95th", goalMs);
  bool met = ms.size() == kTrials && std::all_of(ms.begin(), ms.end(), [](double m) { return m >= 0; });
  if (!met) {
    std::snprintf(result, sizeof result, "%zu of %d waits ended", ms.size(), kTrials);
  } else {
    std::snprintf(result, sizeof result, "%.1f ms / %.1f ms", bench::Median(ms), bench::Percentile(ms, 95));
    met = bench::Percentile(ms, 95) <= goalMs;
  }
  Row(name, result, goal, met);
}

int64_t ProcessorTicks() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ticks = [](FILETIME f) { return static_cast<int64_t>(f.dwHighDateTime) << 32 | f.dwLowDateTime; };
  return ticks(kernel) + ticks(user);  // 100-ns units
}

// Rounds of a 10 s wait that never holds: the processor time in percent of one core, and
// how the looks were spaced.
struct Processor {
  std::vector<double> percents, spansMs;
  size_t looks = 0;
  void Run(const PixelImage& absent, ScreenRect area, bool searches = true) {
    win32::Win32Desktop desktop;
    Wait w{absent, area, searches, {}};
    const int64_t before = ProcessorTicks(), start = Now();
    w.Run(desktop);
    const double wallMs = ToMs(Now() - start);
    percents.push_back(static_cast<double>(ProcessorTicks() - before) / 10000.0 / wallMs * 100.0);
    looks = w.looksUs.size();
    for (size_t i = 1; i < w.looksUs.size(); ++i)
      spansMs.push_back(static_cast<double>(w.looksUs[i] - w.looksUs[i - 1]) / 1000.0);
  }
  void Rows(const char* name, double goalPercent) const {
    const double median = bench::Median(percents);
    char result[160], goal[48], spacing[160], spacingName[160];
    std::snprintf(result, sizeof result, "%.2f %% of one core (%.2f..%.2f over %zu rounds)", median,
                  *std::min_element(percents.begin(), percents.end()),
                  *std::max_element(percents.begin(), percents.end()), percents.size());
    std::snprintf(goal, sizeof goal, "<= %.0f %% of one core", goalPercent);
    Row(name, result, goal, median <= goalPercent);
    std::snprintf(spacing, sizeof spacing, "%zu looks in 10 s, %.1f ms apart at the median, %.1f ms at most", looks,
                  bench::Median(spansMs), *std::max_element(spansMs.begin(), spansMs.end()));
    std::snprintf(spacingName, sizeof spacingName, "%s: the looks' spacing", name);
    Row(spacingName, spacing, "<= 100 ms apart", *std::max_element(spansMs.begin(), spansMs.end()) <= 100.0 + 5.0);
  }
};

}  // namespace

int main() {
  const PixelImage picture = Noise(kSide, 23), absent = Noise(kSide, 24);
  Cover cover(picture);
  PumpUntil([&] { return cover.Shows(false); });
  PumpFor(200);
  win32::Win32Desktop desktop;
  const ScreenRect whole = WholeScreen();
  // The captures as a wait's looks make them, each into buffers of its own kept between them.
  const std::unique_ptr<ScreenCapture> wholeCapture = desktop.NewCapture(), windowCapture = desktop.NewCapture();
  PixelView screen;
  const double captureMs = MedianMs(kSearches, [&] { wholeCapture->Capture(whole, screen); });

  // A piece of text, found where it is; and the same with one pixel changed, found nowhere.
  PixelImage text(kSide, kSide);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) text.At(x, y) = screen.At(60 + x, 300 + y);
  PixelImage missing = text;
  missing.At(16, 16) ^= 0x808080;
  PictureFinder textFinder(text, kTolerance), missingFinder(missing, kTolerance), absentFinder(absent, kTolerance);
  bool foundText = false, foundMissing = true, foundAbsent = true;
  const double textMs = MedianMs(kSearches, [&] {
    foundText = textFinder.Find(screen, {whole.left, whole.top}, {60, 300}) == ScreenPoint{60, 300};
  });
  const double missingMs = MedianMs(kSearches, [&] {
    foundMissing = missingFinder.Find(screen, {whole.left, whole.top}, {60, 300}).has_value();
  });
  const double absentMs = MedianMs(kSearches, [&] {
    foundAbsent = absentFinder.Find(screen, {whole.left, whole.top}, {0, 0}).has_value();
  });
  char result[200];
  const double worst = std::max({textMs, missingMs, absentMs});
  std::snprintf(result, sizeof result,
                "%.2f ms the worst (a picture of no pattern, absent: %.2f ms; text, found: %.2f ms; text with a "
                "pixel changed, absent: %.2f ms)",
                worst, absentMs, textMs, missingMs);
  Row("picture search alone: 32x32 at tolerance 16 over a captured 1280x1024 screen, median", result, "<= 3 ms",
      worst <= 3.0 && foundText && !foundMissing && !foundAbsent);
  std::snprintf(result, sizeof result, "%.2f ms", captureMs);
  Row("capture of the whole screen beside it, median", result, "reported", true);

  const ScreenRect window{kWindow.left, kWindow.top, kWindow.right, kWindow.bottom};
  PixelView part;
  const double windowMs = MedianMs(kSearches, [&] {
    windowCapture->Capture(window, part);
    absentFinder.Find(part, {window.left, window.top}, {0, 0});
  });
  const double windowCaptureMs = MedianMs(kSearches, [&] { windowCapture->Capture(window, part); });
  const double windowSearchMs = MedianMs(kSearches, [&] { absentFinder.Find(part, {window.left, window.top}, {0, 0}); });
  std::snprintf(result, sizeof result, "%.2f ms (the capture alone %.2f ms, the search alone %.2f ms)", windowMs,
                windowCaptureMs, windowSearchMs);
  Row("picture capture and search inside a 400x300 window, median", result, "<= 2 ms", windowMs <= 2.0);

  std::mt19937 random(29);
  std::vector<double> wholeMs, insideMs;
  for (int i = 0; i < kTrials; ++i) wholeMs.push_back(Reaction(cover, picture, whole, random));
  ReactionRow("wait for a picture, whole screen: drawn to end of wait, median / 95th of 30", wholeMs, 250);
  for (int i = 0; i < kTrials; ++i) insideMs.push_back(Reaction(cover, picture, window, random));
  ReactionRow("wait for a picture, in a window: drawn to end of wait, median / 95th of 30", insideMs, 150);

  // What a look costs in processor time, its capture and its search each alone.
  const auto cpuMs = [](int count, const std::function<void()>& work) {
    const int64_t before = ProcessorTicks();
    for (int i = 0; i < count; ++i) work();
    return static_cast<double>(ProcessorTicks() - before) / 10000.0 / count;
  };
  std::snprintf(result, sizeof result,
                "whole screen: capture %.2f ms, search %.2f ms; 400x300 window: capture %.3f ms, search %.3f ms",
                cpuMs(50, [&] { wholeCapture->Capture(whole, screen); }),
                cpuMs(50, [&] { absentFinder.Find(screen, {whole.left, whole.top}, {0, 0}); }),
                cpuMs(500, [&] { windowCapture->Capture(window, part); }),
                cpuMs(500, [&] { absentFinder.Find(part, {window.left, window.top}, {0, 0}); }));
  Row("a look for a picture, what it is made of (processor time)", result, "reported", true);

  Processor wholeCost, windowCost, windowCaptureCost, floorCost;
  for (int round = 0; round < kProcessorRounds; ++round) {
    wholeCost.Run(absent, whole);
    windowCost.Run(absent, window);
    windowCaptureCost.Run(absent, window, false);
    floorCost.Run(absent, {0, 0, 0, 0});  // the same wait with nothing to capture
  }
  wholeCost.Rows("wait for a picture that never comes, whole screen, 10 s: processor time", 15);
  windowCost.Rows("wait for a picture that never comes, in a window, 10 s: processor time", 1);
  std::snprintf(result, sizeof result, "%.2f %% of one core", bench::Median(windowCaptureCost.percents));
  Row("the same in a window with looks that only capture, 10 s, processor time", result, "reported", true);
  std::snprintf(result, sizeof result, "%.2f %% of one core", bench::Median(floorCost.percents));
  Row("the floor: the same wait with an empty area, 10 s, processor time", result, "reported", true);
  return 0;
}

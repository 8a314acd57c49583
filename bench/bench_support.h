// What the benches share: a dialog stand-in that answers OK, timing helpers and the row
// format that scripts/bench.sh reads (name, result, goal, verdict; tab-separated).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "platform/dialogs.h"

namespace mavek::bench {

using Clock = std::chrono::steady_clock;

// Every message answered OK, no file chosen: a bench must never wait for a person.
class NoDialogs : public Dialogs {
 public:
  int ShowFlatDialog(const std::u16string&, MessageKind, DialogButtons) override { return mrOk; }
  void ShowErrorBox(const std::u16string&) override {}
  void ShowAbout() override {}
  std::optional<std::u16string> RunOpenDialog() override { return std::nullopt; }
  std::optional<std::u16string> RunSaveDialog() override { return std::nullopt; }
};

// The performance counter, and a span of its ticks in milliseconds.
inline int64_t Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}
inline double ToMs(int64_t ticks) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(f.QuadPart);
}

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The nearest-rank percentile: the smallest value that at least p % of them do not exceed.
inline double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// Flushed at once, so that the rows of a bench that fails later are not lost.
inline void Row(const char* name, const char* result, const char* goal, bool met) {
  std::printf("%s\t%s\t%s\t%s\n", name, result, goal, met ? "met" : "MISSED");
  std::fflush(stdout);
}

// A ratio measured in pairs: its median, and its lowest and highest pair, which show how
// much the machine moved while it was measured.
struct Ratio {
  double median, low, high;
};

inline Ratio Spread(const std::vector<double>& ratios) {
  return {Median(ratios), *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end())};
}

// "x1.23 (x1.10..x1.40 over 7 pairs; 120 ms against 98 ms)": the median ratio, its spread
// and the median times of the two sides.
inline std::string RatioText(const Ratio& r, size_t pairs, double ms, double anchorMs) {
  char text[120];
  std::snprintf(text, sizeof text, "x%.2f (x%.2f..x%.2f over %zu pairs; %.0f ms against %.0f ms)", r.median, r.low,
                r.high, pairs, ms, anchorMs);
  return text;
}

// The two sides of a ratio row, measured alternately (which goes first swapped every pair)
// after one unmeasured round of each, so that a noisy moment of the machine spoils a pair
// and not a side. Each side returns its milliseconds.
struct Pairs {
  std::vector<double> ms, anchorMs, ratios;
  std::string Text() const { return RatioText(Spread(ratios), ratios.size(), Median(ms), Median(anchorMs)); }
  double MedianRatio() const { return Median(ratios); }
};

template <class Measured, class Anchor>
Pairs Interleaved(int count, Measured measured, Anchor anchor) {
  measured();
  anchor();
  Pairs p;
  for (int i = 0; i < count; ++i) {
    double m, a;
    if (i % 2) {
      a = anchor();
      m = measured();
    } else {
      m = measured();
      a = anchor();
    }
    p.ms.push_back(m);
    p.anchorMs.push_back(a);
    p.ratios.push_back(m / a);
  }
  return p;
}

// Event i of a large queue: the kinds a queue holds (pointer, wheel, key, text and pause
// events), their captions full length where they carry text.
inline TQueueEvent MixedEvent(int i) {
  const int code = i % 15;
  const std::string text = code == ecKeys ? "Ctrl Shift F5" : code == ecTypeText ? std::string(40, 'x') : "";
  return {i % 1920, i % 1080, static_cast<uint8_t>(code), code == ecPause ? 1000 : 0, MakeCaption(code, text)};
}

// A queue file of `count` such events in the temporary folder, written record by record, so
// that no large queue lives in memory before the run.
inline std::u16string WriteMixedQueue(const char* name, int count) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < count; ++i) {
    const RecordBytes r = EncodeRecord(MixedEvent(i));
    out.write(reinterpret_cast<const char*>(r.data()), r.size());
  }
  const std::wstring w = path.wstring();
  return std::u16string(w.begin(), w.end());
}

// Committed private memory of the process, region by region.
inline size_t PrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION m{};
  for (auto* p = static_cast<char*>(nullptr); VirtualQuery(p, &m, sizeof(m)) == sizeof(m);
       p = static_cast<char*>(m.BaseAddress) + m.RegionSize) {
    if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += m.RegionSize;
  }
  return total;
}

// The floor of any work on a file: reading its bytes whole (from the page cache once the
// file has been read before) and one pass over them.
inline double ReadAndPassMs(const std::u16string& path) {
  const auto start = Clock::now();
  HANDLE f = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  LARGE_INTEGER size{};
  GetFileSizeEx(f, &size);
  std::string buffer(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  size_t total = 0;
  while (total < buffer.size() && ReadFile(f, buffer.data() + total, 1 << 20, &got, nullptr) && got) total += got;
  CloseHandle(f);
  volatile size_t lines = static_cast<size_t>(std::count(buffer.begin(), buffer.begin() + total, '\n'));
  (void)lines;
  return Ms(Clock::now() - start);
}

}  // namespace mavek::bench

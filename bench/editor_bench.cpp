// The editing commands on the real main window: clearing a large queue must take time in
// proportion to its entries. Prints rows for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/main_window.h"
#include "bench_support.h"

namespace {

using namespace mavek;
using bench::Clock;
using bench::Ms;
using bench::NoDialogs;

// A queue file of n pause events.
std::u16string QueueFile(int n) {
  const auto path = std::filesystem::temp_directory_path() / ("mavek-bench-" + std::to_string(n) + ".que");
  std::vector<char> record(80, 0);
  record[8] = ecPause;
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < n; ++i) out.write(record.data(), record.size());
  const std::wstring w = path.wstring();
  return std::u16string(w.begin(), w.end());
}

// Milliseconds that Clear takes on a queue of n entries, the best of a few runs.
double ClearMs(win32::MainWindow& window, int n) {
  const std::u16string file = QueueFile(n);
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    window.Handlers().LoadQueue(file);
    const auto start = Clock::now();
    window.Handlers().btnDeleteAllClick(nullptr);
    best = std::min(best, Ms(Clock::now() - start));
  }
  std::filesystem::remove(std::filesystem::path(std::wstring(file.begin(), file.end())));
  return best;
}

}  // namespace

int main() {
  ProgramValues values;
  win32::Win32Desktop desktop;
  NoDialogs dialogs;
  win32::Win32FileSystem files;
  win32::MainWindow window({values, desktop, dialogs, files}, std::nullopt);
  constexpr int kSmall = 20000, kLarge = 200000;
  const double small = ClearMs(window, kSmall), large = ClearMs(window, kLarge);
  const double perSmall = small * 1e6 / kSmall, perLarge = large * 1e6 / kLarge;
  char result[128];
  std::snprintf(result, sizeof result, "%.1f ms (%.0f ns per entry; %.0f ns at %d)", large, perLarge, perSmall, kSmall);
  const bool met = perLarge <= 2 * std::max(perSmall, 20.0);
  bench::Row("Clear: 200000 entries against 20000", result, "per entry <= x2 of the small queue", met);
  return 0;
}

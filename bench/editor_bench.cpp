// The editing commands on the real main window: clearing a large queue must take time in
// proportion to its entries, the large and the small queue cleared in turn. Prints rows for scripts/bench.sh: name, result, goal, verdict.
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

// Milliseconds that Clear takes on a loaded queue file.
double ClearMs(win32::MainWindow& window, const std::u16string& file) {
  window.Handlers().LoadQueue(file);
  const auto start = Clock::now();
  window.Handlers().btnDeleteAllClick(nullptr);
  return Ms(Clock::now() - start);
}

}  // namespace

int main() {
  ProgramValues values;
  win32::Win32Desktop desktop;
  NoDialogs dialogs;
  win32::Win32FileSystem files;
  win32::MainWindow window({values, desktop, dialogs, files}, std::nullopt);
  constexpr int kSmall = 20000, kLarge = 200000;
  const std::u16string small = QueueFile(kSmall), large = QueueFile(kLarge);
  // The small queue's time at the large one's size, at least 20 ns an entry: below that
  // the clock, not the list, would set the pace.
  const bench::Pairs clear = bench::Interleaved(5, [&] { return ClearMs(window, large); }, [&] {
    return std::max(ClearMs(window, small) * kLarge / kSmall, 20e-6 * kLarge);
  });
  for (const std::u16string& file : {small, large})
    std::filesystem::remove(std::filesystem::path(std::wstring(file.begin(), file.end())));
  bench::Row("Clear: 200000 entries against 20000 at the same pace per entry", clear.Text().c_str(), "<= x2",
             clear.MedianRatio() <= 2);
  return 0;
}

// A queue of a million events: loading it into the main window's queue list and showing
// the list, against reading the file's bytes and one pass over them, interleaved; and the memory each listed event takes
// beyond its 80-byte record. Prints rows for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/main_window.h"
#include "bench_support.h"

namespace {

using namespace mavek;
using bench::Clock;
using bench::Ms;
using bench::PrivateBytes;
using bench::ReadAndPassMs;
using bench::NoDialogs;
using bench::Row;
constexpr int kEvents = 1000000, kPairs = 5;
constexpr size_t kRecord = 80;

}  // namespace

int main() {
  ProgramValues values;
  win32::Win32Desktop desktop;
  NoDialogs dialogs;
  win32::Win32FileSystem files;
  const std::u16string path = bench::WriteMixedQueue("mavek-bench-million.que", kEvents);

  // A fresh window each time; memory is measured on the first one, before any freed queue
  // leaves committed pages.
  double perEvent = -1;
  bool listed = true;
  const auto listMs = [&] {
    auto window = std::make_unique<win32::MainWindow>(win32::MainServices{values, desktop, dialogs, files}, std::nullopt);
    ShowWindow(window->hwnd(), SW_SHOW);
    UpdateWindow(window->hwnd());
    const size_t before = PrivateBytes();
    const auto start = Clock::now();
    window->Handlers().LoadQueue(path);
    UpdateWindow(window->lstQueue.hwnd());  // listed and on view
    const double ms = Ms(Clock::now() - start);
    listed &= SendMessageW(window->lstQueue.hwnd(), LB_GETCOUNT, 0, 0) == kEvents;
    if (perEvent < 0) perEvent = (static_cast<double>(PrivateBytes()) - before) / kEvents - kRecord;
    return ms;
  };
  const bench::Pairs list = bench::Interleaved(kPairs, listMs, [&] { return ReadAndPassMs(path); });
  std::filesystem::remove(std::filesystem::path(std::wstring(path.begin(), path.end())));

  constexpr const char* kName = "Load and list: 1000000 events, against reading and one pass";
  if (!listed) {
    Row(kName, "not all listed", "<= x2", false);
    return 1;
  }
  Row(kName, list.Text().c_str(), "<= x2", list.MedianRatio() <= 2);
  char result[64];
  std::snprintf(result, sizeof result, "%.0f bytes", perEvent);
  Row("Memory per listed event beyond its 80-byte record", result, "<= 32 bytes", perEvent <= 32);
  return 0;
}

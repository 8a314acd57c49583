// Soak: a long playback and many editing cycles on the real main window must leave the
// process's memory and its window-system objects where they were.
// Prints rows for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/main_window.h"
#include "bench_support.h"

namespace {

using namespace mavek;

class CountingDialogs : public Dialogs {
 public:
  int ShowFlatDialog(const std::u16string&, MessageKind, DialogButtons) override { return ++shown, mrOk; }
  void ShowErrorBox(const std::u16string&) override { ++shown; }
  void ShowAbout() override {}
  std::optional<std::u16string> RunOpenDialog() override { return std::nullopt; }
  std::optional<std::u16string> RunSaveDialog() override { return std::nullopt; }
  int shown = 0;
};

struct Usage {
  DWORD gdi, user;  // 0 where the system does not count them (Wine)
  int windows;      // our windows, top-level and child
  size_t memory;    // resident bytes
};

// Our own windows, top-level and child: what USER objects Wine does not count for us.
int CountWindows() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM p) -> BOOL {
    ++*reinterpret_cast<int*>(p);
    EnumChildWindows(w, [](HWND, LPARAM q) -> BOOL { return ++*reinterpret_cast<int*>(q), TRUE; }, p);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&n));
  return n;
}

// Resident memory. Under Wine the process counters stay at zero or do not follow the heap,
// so the host's own account of this process is read when it is there.
size_t ResidentBytes() {
  std::ifstream status("Z:\\proc\\self\\status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  PROCESS_MEMORY_COUNTERS pmc{};
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return pmc.WorkingSetSize;
}

Usage Measure() {
  return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
          CountWindows(), ResidentBytes()};
}

std::u16string MoveQueueFile(int n) {
  const auto path = std::filesystem::temp_directory_path() / "mavek-soak.que";
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < n; ++i) {
    char record[80] = {};
    record[0] = static_cast<char>(10 + i % 100);  // X
    record[4] = static_cast<char>(10 + i % 50);   // Y
    out.write(record, sizeof record);             // code 0: a pointer move
  }
  const std::wstring w = path.wstring();
  return std::u16string(w.begin(), w.end());
}

void Click(win32::TFlatButton& b) { SendMessageW(b.hwnd(), BM_CLICK, 0, 0); }

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

}  // namespace

int main() {
  ProgramValues values;
  win32::Win32Desktop desktop;
  CountingDialogs dialogs;
  win32::Win32FileSystem files;
  win32::MainWindow window({values, desktop, dialogs, files}, std::nullopt);
  ShowWindow(window.hwnd(), SW_SHOW);
  SetWindowTextW(window.txtAnywayPause.hwnd(), L"0");
  // SOAK_N plays a shorter queue for a quick look.
  const std::u16string file = MoveQueueFile(std::getenv("SOAK_N") ? std::atoi(std::getenv("SOAK_N")) : 100000);

  auto cycle = [&] {  // add three events, delete one, clear the rest
    SetFocus(window.lstAllEvents.hwnd());
    for (int i = 0; i < 3; ++i) Click(window.btnAddEvent);
    window.lstQueue.SetItemIndex(0);
    Click(window.btnDeleteEvent);
    Click(window.btnDeleteAll);
    Pump();
  };
  auto playback = [&] {
    window.Handlers().LoadQueue(file);
    Click(window.btnStart);
    Click(window.btnDeleteAll);
    Pump();
  };
  cycle();  // the first run creates what lives as long as the process (fonts, caches)
  window.Handlers().LoadQueue(file);
  Click(window.btnDeleteAll);
  Pump();
  const Usage before = Measure();
  playback();
  for (int i = 0; i < 1000; ++i) cycle();
  const Usage after = Measure();
  std::filesystem::remove(std::filesystem::path(std::wstring(file.begin(), file.end())));

  const long long grew = static_cast<long long>(after.memory) - static_cast<long long>(before.memory);
  char result[200];
  std::snprintf(result, sizeof result, "GDI %lu -> %lu, USER %lu -> %lu, windows %d -> %d, memory %zu -> %zu KiB%s%s",
                before.gdi, after.gdi, before.user, after.user, before.windows, after.windows, before.memory / 1024, after.memory / 1024,
                before.gdi == 0 ? " (no GDI/USER counts here)" : "", dialogs.shown ? ", unexpected messages" : "");
  const bool flat = after.gdi <= before.gdi && after.user <= before.user && after.windows <= before.windows &&
                    grew < 1024 * 1024 && dialogs.shown == 0 && values.AnywayPause == 0;
  bench::Row("soak: 100000-event playback and 1000 add/delete/clear cycles", result, "objects flat, memory < +1 MiB", flat);
  return 0;
}

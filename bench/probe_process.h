// The probe window in a process of its own, for the benches that need another program's
// window: the program never waits for nor records into its own windows.
#pragma once

#include <windows.h>

#include <string>

#include "bench_support.h"

namespace mavek::bench {

class ProbeProcess {
 public:
  // Shown with its client area at `x`, `y`, 200 x 150; `hwnd` stays null when it did not come.
  ProbeProcess(const std::wstring& title, int x, int y)
      : ProbeProcess(L"demo_target.exe", L"MavekProbe", title,
                     L"--at " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" --size 200 150") {}
  // Another probe of the build folder, with no log and those options, whose window has
  // that class and title.
  ProbeProcess(const std::wstring& exeName, const wchar_t* className, const std::wstring& title,
               const std::wstring& options) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe = self;
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + exeName;
    std::wstring command = L"\"" + exe + L"\" \"\" " + options + L" --title \"" + title + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) return;
    for (const int64_t start = Now(); ToMs(Now() - start) < 30000; Sleep(5)) {
      MSG m;  // this thread's windows, if any, go on painting
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      const HWND w = FindWindowW(className, title.c_str());
      if (w && IsWindowVisible(w)) {
        hwnd = w;
        break;
      }
    }
  }
  ~ProbeProcess() {
    if (!pi_.hProcess) return;
    TerminateProcess(pi_.hProcess, 0);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  HWND hwnd = nullptr;

 private:
  PROCESS_INFORMATION pi_{};
};

}  // namespace mavek::bench

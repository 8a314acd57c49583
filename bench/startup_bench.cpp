// Start-up: from process start until the main window shows and every visible control of it
// has painted, Mavek against a bare Win32 window program (this same exe started with
// --bare), side by side in one run.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using mavek::bench::Clock;
using mavek::bench::Median;
using mavek::bench::Ms;
using mavek::bench::Row;

LRESULT CALLBACK BareProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(w, m, wp, lp);
}

int RunBare() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"BareWindow";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassW(&wc);
  HWND w = CreateWindowW(L"BareWindow", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 600, 553,
                         nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

constexpr const char* kRowName = "start-up until the main window has painted, against a bare window program";

// A window still to paint: visible, with an update region. The regions are the window
// system's, read from outside, so the program measured needs no part in it.
bool NeedsPaint(HWND w) { return GetUpdateRect(w, nullptr, FALSE) && IsWindowVisible(w); }

struct Search {
  DWORD pid;
  const wchar_t* title;
  HWND main = nullptr;     // the main window, once visible
  HWND pending = nullptr;  // the first window found still to paint
};

BOOL CALLBACK FindPending(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (NeedsPaint(w)) s->pending = w;
  return s->pending == nullptr;
}

// Every visible top-level window of the process and all of its controls.
BOOL CALLBACK Scan(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != s->pid || !IsWindowVisible(w)) return TRUE;
  wchar_t title[64];
  if (!s->main && GetWindowTextW(w, title, 64) && wcscmp(title, s->title) == 0) s->main = w;
  if (NeedsPaint(w)) s->pending = w;
  else EnumChildWindows(w, FindPending, lp);
  return s->pending == nullptr;
}

// Milliseconds from CreateProcess until the main window is visible and no visible window of
// the process has anything left to paint, or -1 after 30 s.
double StartMs(const std::wstring& commandLine, const wchar_t* title) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring cl = commandLine;
  const auto start = Clock::now();
  if (!CreateProcessW(nullptr, cl.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  Search s{pi.dwProcessId, title};
  double ms = -1;
  while (Clock::now() - start < std::chrono::seconds(30)) {
    // While the window found last still paints, one look at it is enough: a whole scan
    // each time would take the window system from the program it measures.
    if (!s.pending || !NeedsPaint(s.pending)) {
      s.pending = nullptr;
      EnumWindows(Scan, reinterpret_cast<LPARAM>(&s));
      if (s.main && !s.pending) {
        ms = Ms(Clock::now() - start);
        break;
      }
    }
    Sleep(1);
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare") return RunBare();
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir = self;
  dir.resize(dir.find_last_of(L"\\/") + 1);
  const std::wstring mavek = L"\"" + dir + L"mavek.exe\"";
  const std::wstring bare = L"\"" + std::wstring(self) + L"\" --bare";
  StartMs(bare, L"Bare");  // warm the file cache and the wine server for both
  StartMs(mavek, L"Mavek");
  std::vector<double> ratios, mavekMs, bareMs;
  for (int i = 0; i < 7; ++i) {
    const double b = StartMs(bare, L"Bare");
    const double m = StartMs(mavek, L"Mavek");
    if (b <= 0 || m <= 0) {
      Row(kRowName, "failed", "<= x1.30", false);
      return 0;
    }
    bareMs.push_back(b);
    mavekMs.push_back(m);
    ratios.push_back(m / b);
  }
  char result[96];
  std::snprintf(result, sizeof result, "x%.2f (%.0f ms against %.0f ms)", Median(ratios), Median(mavekMs), Median(bareMs));
  Row(kRowName, result, "<= x1.30", Median(ratios) <= 1.3);
  return 0;
}

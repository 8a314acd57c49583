// Start-up: from process start until the main window shows and every visible control of it
// has painted, Mavek against two anchors, all three started in turn in every round: the
// same window built of standard controls with Mavek's manifest (startup_controls.exe), and
// a bare Win32 window program (this same exe started with --bare).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using mavek::bench::Clock;
using mavek::bench::Ms;
using mavek::bench::Pairs;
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
  HWND w = CreateWindowW(L"BareWindow", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 680, 553,
                         nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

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
  struct Program {
    std::wstring commandLine;
    const wchar_t* title;
    double ms;
  };
  Program programs[] = {{L"\"" + dir + L"mavek.exe\"", L"Mavek"},
                        {L"\"" + dir + L"startup_controls.exe\"", L"Controls"},
                        {L"\"" + std::wstring(self) + L"\" --bare", L"Bare"}};
  Program &mavek = programs[0], &controls = programs[1], &bare = programs[2];
  for (Program& p : programs) StartMs(p.commandLine, p.title);  // warm the file cache and the wine server for each
  Pairs ofControls, ofBare;
  for (int round = 0; round < 9; ++round) {
    // Who starts first turns every round, so that no side always follows the same one.
    for (int i = 0; i < 3; ++i) {
      Program& p = programs[(round + i) % 3];
      p.ms = StartMs(p.commandLine, p.title);
      if (p.ms <= 0) {
        Row("start-up", "failed", "", false);
        return 0;
      }
    }
    ofControls.ms.push_back(mavek.ms);
    ofControls.anchorMs.push_back(controls.ms);
    ofControls.ratios.push_back(mavek.ms / controls.ms);
    ofBare.ms.push_back(mavek.ms);
    ofBare.anchorMs.push_back(bare.ms);
    ofBare.ratios.push_back(mavek.ms / bare.ms);
  }
  Row("start-up until painted, against the same window of standard controls", ofControls.Text().c_str(), "<= x1.10",
      ofControls.MedianRatio() <= 1.1);
  Row("start-up until painted, against a bare window program", ofBare.Text().c_str(), "<= x1.30",
      ofBare.MedianRatio() <= 1.3);
  return 0;
}

// Starting a window program and waiting, from outside, until it has painted: shared by the
// start-up bench and the start-up breakdown.
#pragma once
#include <windows.h>

#include <chrono>
#include <cwchar>
#include <string>

#include "bench_support.h"

namespace mavek::bench {

// A window still to paint: visible, with an update region. The regions are the window
// system's, read from outside, so the program measured needs no part in it.
inline bool NeedsPaint(HWND w) { return GetUpdateRect(w, nullptr, FALSE) && IsWindowVisible(w); }

struct Search {
  DWORD pid;
  const wchar_t* title;
  HWND main = nullptr;     // the main window, once visible
  HWND pending = nullptr;  // the first window found still to paint
};

inline BOOL CALLBACK FindPending(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (NeedsPaint(w)) s->pending = w;
  return s->pending == nullptr;
}

// Every visible top-level window of the process and all of its controls.
inline BOOL CALLBACK Scan(HWND w, LPARAM lp) {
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
inline double StartMs(const std::wstring& commandLine, const wchar_t* title) {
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

}  // namespace mavek::bench

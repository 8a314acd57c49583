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
#include "startup/painted.h"

namespace {

using mavek::bench::Clock;
using mavek::bench::Ms;
using mavek::bench::Pairs;
using mavek::bench::Row;
using mavek::bench::StartMs;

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
  HWND w = CreateWindowW(L"BareWindow", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 680, 593,
                         nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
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
    double ms = 0;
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

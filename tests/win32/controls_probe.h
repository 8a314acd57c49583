// The dialog-like probe of another process (tests/probe/controls): started for a test,
// its controls found by their IDs, its commands posted and its log read.
#pragma once
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "window_testing.h"

namespace mavek::test {

class ControlsProbe {
 public:
  enum Id : int { kFirst = 101, kSecond = 102, kField = 103, kElements = 104, kLate = 105, kNew = 106, kMore = 1000 };
  enum Command : UINT { kMoveGrow = 1, kSwapButtons, kAddNew, kMoveField, kSwapElements, kEnableLater, kAll };

  // `name` tells the log file apart; `options` go to the probe's command line as they are.
  ControlsProbe(const std::string& name, POINT clientAt, const std::wstring& options = L"")
      : log_(std::filesystem::temp_directory_path() /
             ("mavek-controls-" + name + "-" + std::to_string(GetCurrentProcessId()) + ".log")),
        title_(L"Mavek controls " + std::wstring(name.begin(), name.end()) + L" " +
               std::to_wstring(GetCurrentProcessId())) {
    Start(clientAt, options);
  }
  ~ControlsProbe() {
    process_.reset();
    std::error_code ec;
    std::filesystem::remove(log_, ec);
  }
  ControlsProbe(const ControlsProbe&) = delete;
  ControlsProbe& operator=(const ControlsProbe&) = delete;

  // Ends the probe and starts it again with the same title and log (the log begins anew).
  void Restart(POINT clientAt, const std::wstring& options) {
    process_.reset();
    WaitFor([&] { return !IsWindow(hwnd_); });
    Start(clientAt, options);
  }

  HWND hwnd() const { return hwnd_; }
  DWORD pid() const { return process_ ? process_->Id() : 0; }
  const std::wstring& title() const { return title_; }
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
  POINT Middle(int id) const {
    RECT r{};
    GetWindowRect(Control(id), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Post(Command c, LPARAM lp = 0) const { PostMessageW(hwnd_, WM_APP + c, 0, lp); }
  // The log's lines, UTF-8.
  Lines Log() const { return ReadLines(log_); }
  bool WaitForLine(const std::string& line) const {
    return WaitFor([&] {
      for (const std::string& l : Log())
        if (l == line) return true;
      return false;
    });
  }

 private:
  void Start(POINT at, const std::wstring& options) {
    const std::wstring command = L"\"" + (BuildDir() / "controls_probe.exe").wstring() + L"\" \"" + log_.wstring() +
                                 L"\" --at " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y) + L" --title \"" +
                                 title_ + L"\" " + options;
    process_ = std::make_unique<Process>(command);
    hwnd_ = nullptr;
    if (process_->Started())
      WaitFor([&] { return (hwnd_ = TopWindow(process_->Id(), L"MavekControlsProbe")) != nullptr; });
  }

  std::filesystem::path log_;
  std::wstring title_;
  std::unique_ptr<Process> process_;
  HWND hwnd_ = nullptr;
};

}  // namespace mavek::test

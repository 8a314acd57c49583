// What the probes' entries share: their options behind the log's name, and showing the
// window in front and running its messages. Each probe stands for another program and links
// nothing of Mavek's, so this is all in a header of its own.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace probes {

// The command line, LOG [OPTION [VALUE...]]..., read one option at a time:
//   for (probes::Options o; o.Next();)
//     if (o.Is(L"--at", 2)) at = o.Point();
// An option without all its values, or one the probe does not know, is passed over.
class Options {
 public:
  Options() : argc_(__argc), argv_(__wargv) {}

  // The log file's name ("" or none: no log).
  const wchar_t* LogPath() const { return argc_ > 1 ? argv_[1] : nullptr; }
  // Steps past the option at hand and the values it took; false past the last.
  bool Next() {
    i_ += 1 + taken_;
    taken_ = 0;
    return i_ < argc_;
  }
  // Whether the option at hand is `name` with `values` values behind it; they are then its own.
  bool Is(const wchar_t* name, int values = 0) {
    if (std::wcscmp(argv_[i_], name) != 0 || i_ + values >= argc_) return false;
    taken_ = values;
    return true;
  }
  // The option's value k, from 1.
  const wchar_t* Text(int k = 1) const { return argv_[i_ + k]; }
  int Number(int k = 1) const { return _wtoi(argv_[i_ + k]); }
  // Its values 1 and 2 as a point (or a size).
  POINT Point() const { return {Number(1), Number(2)}; }

 private:
  int argc_;
  wchar_t** argv_;
  int i_ = 1;  // the log's name is argument 1; the options begin behind it
  int taken_ = 0;
};

// Shows the window (a start that asks for it hidden shows it anyway), brings it to the front
// and runs its messages until it is closed.
inline void ShowAndRun(HWND hwnd, int show) {
  ShowWindow(hwnd, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace probes

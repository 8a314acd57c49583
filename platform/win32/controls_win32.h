// The controls inside other programs' windows on the real system: child windows read by
// calls that send the target no message, and accessible elements through the system's
// accessibility library, loaded on the first look at one. Under Wine each call about
// another process's window is a round trip to the window server: each fact costs one call,
// and what does not change (a class's name, a window's class) is not asked twice.
#pragma once
#include <windows.h>

#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/controls.h"

namespace mavek::win32 {

class Win32Controls : public Controls {
 public:
  std::vector<ControlFacts> ChildControls(WindowHandle top, const ClassWanted& wanted) override;
  void ReadFacts(ControlFacts& control, unsigned facts) override;
  bool ReadControl(WindowHandle child, ControlFacts& facts) override;
  std::vector<AccessibleFacts> AccessibleElements(WindowHandle w) override;
  bool ControlAt(ScreenPoint p, ControlFacts& facts) override;
  bool AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) override;

 private:
  // The facts asked of a window whose class is known: false when its place cannot be read
  // (it is gone).
  bool Read(HWND h, unsigned facts, ControlFacts& control);
  // The name of the window's class, by its atom; empty when the window is gone.
  std::u16string ClassName(HWND h);

  // What the last walk of a top-level window met: each window's class, and its ID once
  // read. A handle may name another window once its own is destroyed, but only after the
  // system has handed out that slot some 65,000 times, so what a walk met is kept only for
  // the next walk soon after, and only what it met again. A control's ID is given when it
  // is made and seldom changed, so one read in the last second is not read again: a wait's
  // looks ask each control of the class for its ID once a second, not at every look.
  struct Met {
    std::u16string className;
    int32_t id = 0;
    ULONGLONG idAt = 0;  // GetTickCount64 when the ID was read; 0: not yet
  };
  struct Walked {
    std::unordered_map<HWND, Met> met;
    ULONGLONG at = 0;  // GetTickCount64 of the walk
  };
  static constexpr ULONGLONG kWalkKeptMs = 2000, kIdKeptMs = 1000;
  static constexpr size_t kWalksKept = 8;
  // What a kept walk met of the window; null when none did. The mutex held.
  Met* MetLocked(HWND h);

  std::mutex mutex_;  // a playback and a recorder's reader may look at once
  std::map<ATOM, std::u16string> classNames_;  // atoms stay with their class while it is registered
  std::map<HWND, Walked> walked_;  // by top-level window
};

}  // namespace mavek::win32

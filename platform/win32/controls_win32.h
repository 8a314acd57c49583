// The controls inside other programs' windows on the real system: child windows read by
// calls that send the target no message, and accessible elements through the system's
// accessibility library, loaded on the first look at one. Under Wine each call about
// another process's window is a round trip to the window server: each fact costs one call,
// and what the calls give (a class's name, a window's visibility) is not asked twice.
#pragma once
#include <windows.h>

#include <map>
#include <mutex>

#include "platform/controls.h"

namespace mavek::win32 {

class Win32Controls : public Controls {
 public:
  std::vector<ControlFacts> ChildControls(WindowHandle top) override;
  bool ReadControl(WindowHandle child, ControlFacts& facts) override;
  std::vector<AccessibleFacts> AccessibleElements(WindowHandle w) override;
  bool ControlAt(ScreenPoint p, ControlFacts& facts) override;
  bool AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) override;

 private:
  // The facts of a child window whose parents' visibility is known; false when it is gone.
  bool Read(HWND h, bool parentsVisible, ControlFacts& facts);
  // The name of the window's class, by its atom; empty when the window is gone.
  std::u16string ClassName(HWND h);
  void Walk(HWND parent, bool visible, std::vector<ControlFacts>& out);

  std::mutex mutex_;  // a playback and a recorder's reader may look at once
  std::map<ATOM, std::u16string> classNames_;  // atoms stay with their class while it is registered
};

}  // namespace mavek::win32

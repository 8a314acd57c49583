// The desktop's top-level windows as they are: the list, titles, the window in front,
// processes, places and integrity levels, named as the system names them. Nothing here
// changes a window (window_commands.h does).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/desktop_types.h"

namespace mavek {

constexpr uint32_t GW_HWNDFIRST_ = 0, GW_HWNDNEXT_ = 2, GW_OWNER_ = 4;

class TopWindows {
 public:
  virtual ~TopWindows() = default;

  virtual bool IsWindow(WindowHandle w) = 0;
  virtual WindowHandle GetWindow(WindowHandle w, uint32_t cmd) = 0;
  virtual bool IsWindowVisible(WindowHandle w) = 0;
  // Whether the window is minimized.
  virtual bool IsIconic(WindowHandle w) = 0;
  // Whether the thread of the window has a window with the keyboard focus: one just
  // brought to the front takes the focus only when its thread handles the activation.
  virtual bool ThreadHasFocus(WindowHandle w) = 0;
  // The title as cp1251 bytes (a character outside the code page is '?'), at most 127.
  virtual std::string GetWindowTextA(WindowHandle w) = 0;
  // The name of the window's class; empty for no window.
  virtual std::u16string GetClassNameW(WindowHandle w) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  // The first visible top-level window of another process than this one, from the top of
  // the z-order, that is accepted with its title (as GetWindowTextA reads it); 0 when none
  // is. One listing of the windows, and of each window only what decides: looked for many
  // times a second while a step waits. So accepted may be asked of a window that proves
  // not visible after all; a callback that keeps a window it did not accept asks
  // IsWindowVisible itself.
  virtual WindowHandle FindOtherWindow(
      const std::function<bool(WindowHandle w, const std::string& title)>& accepted) = 0;
  // Whether a window is visible but not on the screen: minimized, or cloaked by the system
  // (on another virtual desktop).
  virtual bool IsMinimizedOrCloaked(WindowHandle w) = 0;
  // The id of the process that made the window, 0 for no window.
  virtual uint32_t GetWindowThreadProcessId(WindowHandle w) = 0;
  virtual uint32_t GetCurrentProcessId() = 0;
  virtual ScreenPoint ClientToScreen(WindowHandle w, ScreenPoint p) = 0;
  virtual ScreenRect GetWindowRect(WindowHandle w) = 0;

  // Where input would go, for the check of integrity levels; no input call. The top-level
  // window under the point, or 0.
  virtual WindowHandle WindowFromPoint(ScreenPoint p) = 0;
  // True when the window's process runs at a higher integrity level than this program's,
  // which makes the system drop the input sent to it, or when its level cannot be read.
  virtual bool IntegrityAbove(WindowHandle w) = 0;
};

}  // namespace mavek

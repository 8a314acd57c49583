// The desktop services: the system's input, window, atom, hot key, pointer, shell and
// screen operations, named as the system names them. platform/win32 implements them;
// the tests record every call.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/monitors.h"

namespace mavek {

using WindowHandle = uint64_t;

constexpr uint32_t MOUSEEVENTF_MOVE_ = 0x0001, MOUSEEVENTF_LEFTDOWN_ = 0x0002, MOUSEEVENTF_LEFTUP_ = 0x0004,
                   MOUSEEVENTF_RIGHTDOWN_ = 0x0008, MOUSEEVENTF_RIGHTUP_ = 0x0010, MOUSEEVENTF_MIDDLEDOWN_ = 0x0020,
                   MOUSEEVENTF_MIDDLEUP_ = 0x0040, MOUSEEVENTF_WHEEL_ = 0x0800, MOUSEEVENTF_VIRTUALDESK_ = 0x4000,
                   MOUSEEVENTF_ABSOLUTE_ = 0x8000;
constexpr uint32_t KEYEVENTF_EXTENDEDKEY_ = 1, KEYEVENTF_KEYUP_ = 2;
constexpr uint32_t WM_SYSCOMMAND_ = 0x0112, WM_HOTKEY_ = 0x0312;
constexpr uint32_t SC_CLOSE_ = 0xF060, SC_MINIMIZE_ = 0xF020, SC_RESTORE_ = 0xF120;
constexpr uint32_t GW_HWNDFIRST_ = 0, GW_HWNDNEXT_ = 2, GW_OWNER_ = 4;
constexpr uint32_t MOD_CONTROL_ = 2;
constexpr int SM_CXSCREEN_ = 0, SM_CYSCREEN_ = 1;

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom lie outside
  bool Contains(ScreenPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// A colour as the system gives it: 0x00BBGGRR.
constexpr uint32_t CLR_INVALID_ = 0xFFFFFFFF;

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) = 0;
  virtual void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) = 0;
  // A character typed by its Unicode value (key down and up), for characters that the
  // active keyboard layout has no key for.
  virtual void SendUnicodeChar(char16_t c) = 0;
  virtual uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) = 0;
  virtual int16_t VkKeyScanA(char c) = 0;  // c is a cp1251 byte
  // Whether Caps Lock is on now.
  virtual bool CapsLockOn() = 0;
  // Ends ms milliseconds after it began, to within a millisecond.
  virtual void Sleep(uint32_t ms) = 0;
  // The same to within a millisecond, for waits that are not whole milliseconds.
  virtual void SleepMicroseconds(uint64_t us) = 0;
  // Ends no sooner than ms milliseconds after it began and may end a timer period later;
  // it never spins, so a wait that looks about it now and then costs next to nothing.
  virtual void SleepCoarse(uint32_t ms) = 0;
  // How late a SleepCoarse may end at most, in milliseconds: a timer period where the
  // system's timers are that coarse, a few milliseconds where they are precise.
  virtual uint32_t SleepCoarseLateMs() = 0;
  // A steady clock in microseconds from an arbitrary origin, for reports of when things
  // happened; no input or window call.
  virtual int64_t SteadyMicroseconds() = 0;

  virtual bool IsWindow(WindowHandle w) = 0;
  virtual intptr_t SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  virtual bool SetForegroundWindow(WindowHandle w) = 0;
  virtual WindowHandle GetWindow(WindowHandle w, uint32_t cmd) = 0;
  virtual bool IsWindowVisible(WindowHandle w) = 0;
  // Whether the window is minimized.
  virtual bool IsIconic(WindowHandle w) = 0;
  // Whether the thread of the window has a window with the keyboard focus: one just
  // brought to the front takes the focus only when its thread handles the activation.
  virtual bool ThreadHasFocus(WindowHandle w) = 0;
  // The title as cp1251 bytes (a character outside the code page is '?'), at most 127.
  virtual std::string GetWindowTextA(WindowHandle w) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  // The first visible top-level window of another process than this one, from the top of
  // the z-order, whose title (as GetWindowTextA reads it) is accepted; 0 when none is. One
  // listing of the windows, and of each window only what decides: looked for many times a
  // second while a step waits.
  virtual WindowHandle FindOtherWindow(const std::function<bool(const std::string& title)>& accepted) = 0;
  // The id of the process that made the window, 0 for no window.
  virtual uint32_t GetWindowThreadProcessId(WindowHandle w) = 0;
  virtual uint32_t GetCurrentProcessId() = 0;
  virtual ScreenPoint ClientToScreen(WindowHandle w, ScreenPoint p) = 0;
  virtual ScreenRect GetWindowRect(WindowHandle w) = 0;
  // The colour on the screen at the point; CLR_INVALID_ off the screen.
  virtual uint32_t GetPixel(int32_t x, int32_t y) = 0;

  virtual uint16_t GlobalAddAtomA(const std::string& name) = 0;
  virtual uint16_t GlobalDeleteAtom(uint16_t atom) = 0;
  virtual bool RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) = 0;
  virtual bool UnregisterHotKey(WindowHandle w, int id) = 0;
  virtual ScreenPoint GetCursorPos() = 0;
  virtual void ShellExecuteA(WindowHandle owner, const std::string& file) = 0;
  virtual int GetSystemMetrics(int index) = 0;
  // Every monitor as it is now, the primary one among them; no input call.
  virtual MonitorLayout EnumDisplayMonitors() = 0;

  // Where input would go, for the check of integrity levels; no input call. The top-level
  // window under the point, or 0.
  virtual WindowHandle WindowFromPoint(ScreenPoint p) = 0;
  // True when the window's process runs at a higher integrity level than this program's,
  // which makes the system drop the input sent to it, or when its level cannot be read.
  virtual bool IntegrityAbove(WindowHandle w) = 0;
};

}  // namespace mavek

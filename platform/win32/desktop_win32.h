// The desktop on the real system, every role of it: synthesized input and the pointer,
// waits, windows and the commands sent to them, the screen, atoms and hot keys, the shell.
#pragma once
#include <windows.h>

#include "platform/desktop.h"
#include "platform/playback_guard.h"
#include "platform/win32/controls_win32.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace mavek::win32 {

class Win32Desktop : public Desktop {
 public:
  Win32Desktop();

  void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) override;
  void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) override;
  void SendUnicodeChar(char16_t c) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override;
  int16_t VkKeyScanA(char c) override;
  bool CapsLockOn() override;
  bool KeyHeld(uint8_t vk) override;
  void Sleep(uint32_t ms) override { SleepMicroseconds(uint64_t{ms} * 1000); }
  void SleepMicroseconds(uint64_t us) override;
  void SleepCoarse(uint32_t ms) override;
  uint32_t SleepCoarseLateMs() override { return coarseLateMs_; }
  int64_t SteadyMicroseconds() override;

  bool IsWindow(WindowHandle w) override;
  intptr_t SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool SetForegroundWindow(WindowHandle w) override;
  WindowHandle GetWindow(WindowHandle w, uint32_t cmd) override;
  bool IsWindowVisible(WindowHandle w) override;
  bool IsIconic(WindowHandle w) override;
  bool ThreadHasFocus(WindowHandle w) override;
  std::string GetWindowTextA(WindowHandle w) override;
  std::u16string GetClassNameW(WindowHandle w) override;
  WindowHandle GetForegroundWindow() override;
  WindowHandle FindOtherWindow(const std::function<bool(WindowHandle, const std::string&)>& accepted) override;
  bool IsMinimizedOrCloaked(WindowHandle w) override;
  uint32_t GetWindowThreadProcessId(WindowHandle w) override;
  uint32_t GetCurrentProcessId() override;
  ScreenPoint ClientToScreen(WindowHandle w, ScreenPoint p) override;
  ScreenRect GetWindowRect(WindowHandle w) override;
  uint32_t GetPixel(int32_t x, int32_t y) override;
  bool CaptureScreen(const ScreenRect& area, PixelImage& into) override;
  std::unique_ptr<ScreenCapture> NewCapture() override;
  int ScreenDpi() override { return static_cast<int>(GetDpiForSystem()); }

  uint16_t GlobalAddAtomA(const std::string& name) override;
  uint16_t GlobalDeleteAtom(uint16_t atom) override;
  bool RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) override;
  bool UnregisterHotKey(WindowHandle w, int id) override;
  ScreenPoint GetCursorPos() override;
  void ShellExecuteA(WindowHandle owner, const std::string& file) override;
  int GetSystemMetrics(int index) override;
  MonitorLayout EnumDisplayMonitors() override;
  WindowHandle WindowFromPoint(ScreenPoint p) override;
  bool IntegrityAbove(WindowHandle w) override;

  std::vector<ControlFacts> ChildControls(WindowHandle top, const ClassWanted& wanted) override {
    return controls_.ChildControls(top, wanted);
  }
  void ReadFacts(ControlFacts& control, unsigned facts) override { controls_.ReadFacts(control, facts); }
  bool ReadControl(WindowHandle child, ControlFacts& facts) override { return controls_.ReadControl(child, facts); }
  std::vector<AccessibleFacts> AccessibleElements(WindowHandle w) override { return controls_.AccessibleElements(w); }
  bool ControlAt(ScreenPoint p, ControlFacts& facts) override { return controls_.ControlAt(p, facts); }
  bool AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) override {
    return controls_.AccessibleAt(p, facts, windowsOwnObject);
  }

  // From now on waits and window commands also end when event is set (signal then says
  // so), and while they wait the thread's windows are not drawn as not responding;
  // nullptr: as before. A window command on a window of another thread then runs on a
  // thread of its own, so that a stop can leave a hung window behind; the call may still
  // finish later.
  void SetInterrupt(HANDLE event, const StopSignal* signal) {
    interrupt_ = event;
    signal_ = signal;
  }

 private:
  // Waits for h; false when the interrupt came first.
  bool Wait(HANDLE h);
  // Arms the timer to fire after that many counter ticks; false when it could not.
  bool ArmTimer(int64_t ticks);
  bool Interrupted() const { return signal_ && signal_->Stopped(); }
  void AdaptMargin(int64_t lateness);

  Win32Controls controls_;
  ScopedKernelObject timer_;
  // A pixel's copy, made once: a colour wait looks many times a second. The bitmap stays
  // selected into the DC, which goes first.
  ScopedGdiObj pixelBitmap_;
  ScopedMemDC pixelDc_;
  int64_t frequency_ = 1;  // performance counter ticks per second
  // How long before the deadline the timer is asked to wake, the rest being spun: a
  // little more than the timer has lately been late by, in counter ticks.
  int64_t margin_ = 0;
  uint32_t coarseLateMs_ = 16;  // a timer period of the system at its default
  HANDLE interrupt_ = nullptr;
  const StopSignal* signal_ = nullptr;
};

// The monitors in physical pixels (the program is aware of each monitor's density).
MonitorLayout SystemMonitors();

// The top-level window under a screen point, or none.
inline HWND TopWindowAt(POINT p) { return GetAncestor(::WindowFromPoint(p), GA_ROOT); }

inline HWND ToHwnd(WindowHandle w) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(w)); }
inline WindowHandle FromHwnd(HWND h) { return reinterpret_cast<uintptr_t>(h); }

}  // namespace mavek::win32

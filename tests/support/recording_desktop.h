// A desktop that records every call, with a screen, windows and a US keyboard layout of its own.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"

namespace mavek::test {

struct FakeWindow {
  WindowHandle handle = 0;
  std::string title;  // cp1251
  bool visible = true;
  WindowHandle owner = 0;
  ScreenRect rect{100, 100, 500, 400};  // where it lies on the screen
  bool elevated = false;  // runs above the program's integrity level
  uint32_t pid = 4242;      // another process than the desktop's own
  ScreenPoint client{104, 130};  // the client area's origin on the screen
  // Visible but off the screen; WM_SYSCOMMAND's SC_MINIMIZE and SC_RESTORE set and clear `minimized`.
  bool minimized = false, cloaked = false;
  std::u16string className = u"FakeWindow";
};

// A child window inside a top-level window, as the system would list it.
struct FakeChild {
  WindowHandle top = 0;  // the top-level window it lies in
  ControlFacts facts;
};

// A control that is shown and takes input, as the tests' windows list them.
inline ControlFacts ShownControl(WindowHandle w, std::u16string cls, int32_t id, std::u16string text, ScreenRect rect) {
  ControlFacts f;
  f.window = w;
  f.className = std::move(cls);
  f.id = id;
  f.text = std::move(text);
  f.visible = f.enabled = true;
  f.rect = rect;
  return f;
}

// An element drawn inside a window, as that window's accessible object shows it.
struct FakeElement {
  WindowHandle holder = 0;  // the window whose object holds it
  AccessibleFacts facts;
};

class RecordingDesktop : public Desktop {
 public:
  RecordingDesktop();

  // Every call, e.g. "mouse_event(0x8001,32767,0,0,0)", "Sleep(100)".
  std::vector<std::string> calls;
  int screenWidth = 1920, screenHeight = 1080;
  std::vector<FakeWindow> windows;  // top-level windows, topmost first
  ScreenPoint cursor;
  std::map<unsigned char, int16_t> vkScan;  // VkKeyScanA answers; missing: -1
  bool capsLock = false;
  std::set<uint8_t> heldKeys;  // the keys the person holds down
  std::map<uint16_t, int> atomRefs;         // global atoms and their reference counts
  std::map<int, bool> hotKeys;              // registered hot key ids
  std::set<uint32_t> keysHeldElsewhere;     // vk | modifiers << 16 (MOD_NOREPEAT aside): another program's hot keys
  int64_t nowUs = 0;                        // the clock, which only the waits move
  int64_t interruptAtUs = -1;               // a wait that spans this moment ends there (a stop)
  bool logMetrics = false;                  // also log GetSystemMetrics calls, e.g. "GetSystemMetrics(0)"
  MonitorLayout monitors;                   // empty: the primary screen alone
  uint32_t ownPid = 1000;                   // the process of the program itself
  uint32_t coarseLateMs = 16;               // what it says of its coarse sleeps (which end on time)
  WindowHandle foreground = 0;             // SetForegroundWindow sets it, minimizing the window in front clears it
  std::vector<WindowHandle> integrityAsked;  // every IntegrityAbove, in order
  // What the screen shows, on black: pictures (top left, pixels), each over the ones
  // before, and single colours (0x00BBGGRR) over them all. CaptureScreen and GetPixel read it.
  std::vector<std::pair<ScreenPoint, PixelImage>> pictures;
  std::map<std::pair<int32_t, int32_t>, uint32_t> pixels;
  // Child windows, in the order the system lists them (a parent before what it holds),
  // and the windowless elements; a test changes them as a window would.
  std::vector<FakeChild> controls;
  std::vector<FakeElement> elements;
  // Called after every wait, once the clock has moved: the world changing meanwhile.
  std::function<void()> afterWait;
  FakeWindow* Window(WindowHandle w);
  std::vector<std::string> OnlyCalls(const std::string& prefix) const;

  void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) override;
  void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) override;
  void SendUnicodeChar(char16_t c) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override;
  int16_t VkKeyScanA(char c) override;
  bool CapsLockOn() override { return capsLock; }  // a query, not logged
  bool KeyHeld(uint8_t vk) override { return heldKeys.count(vk) != 0; }  // a query, not logged
  void Sleep(uint32_t ms) override;  // also moves the clock on by ms, or to interruptAtUs
  void SleepMicroseconds(uint64_t us) override;  // the same, by us
  void SleepCoarse(uint32_t ms) override;  // as Sleep, logged "SleepCoarse(ms)"
  uint32_t SleepCoarseLateMs() override { return coarseLateMs; }
  int64_t SteadyMicroseconds() override { return nowUs; }
  bool IsWindow(WindowHandle w) override;
  intptr_t SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool SetForegroundWindow(WindowHandle w) override;
  WindowHandle GetWindow(WindowHandle w, uint32_t cmd) override;
  bool IsWindowVisible(WindowHandle w) override;
  bool IsIconic(WindowHandle w) override;  // not logged
  // Not logged: a window in front has the focus unless `focusLooks` says how many more
  // looks it takes to get it.
  bool ThreadHasFocus(WindowHandle w) override;
  int focusLooks = 0;
  std::string GetWindowTextA(WindowHandle w) override;
  std::u16string GetClassNameW(WindowHandle w) override;
  WindowHandle GetForegroundWindow() override { return foreground; }
  // Over windows as listed, by their flags and process; not logged.
  WindowHandle FindOtherWindow(const std::function<bool(WindowHandle, const std::string&)>& accepted) override;
  bool IsMinimizedOrCloaked(WindowHandle w) override;  // by the window's flags; not logged
  uint32_t GetWindowThreadProcessId(WindowHandle w) override;
  uint32_t GetCurrentProcessId() override { return ownPid; }
  ScreenPoint ClientToScreen(WindowHandle w, ScreenPoint p) override;
  ScreenRect GetWindowRect(WindowHandle w) override;
  uint32_t GetPixel(int32_t x, int32_t y) override;  // on the primary screen only
  // Logged "CaptureScreen(left,top,right,bottom)"; black off every monitor.
  bool CaptureScreen(const ScreenRect& area, PixelImage& into) override;
  int ScreenDpi() override { return dpi; }
  int dpi = 96;
  uint16_t GlobalAddAtomA(const std::string& name) override;
  uint16_t GlobalDeleteAtom(uint16_t atom) override;
  bool RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) override;
  bool UnregisterHotKey(WindowHandle w, int id) override;
  ScreenPoint GetCursorPos() override;
  void ShellExecuteA(WindowHandle owner, const std::string& file) override;
  int GetSystemMetrics(int index) override;
  MonitorLayout EnumDisplayMonitors() override;  // not logged
  // By the windows' areas and flags below; not logged in calls.
  WindowHandle WindowFromPoint(ScreenPoint p) override;
  bool IntegrityAbove(WindowHandle w) override;
  // Logged, e.g. "ChildControls(5)", "ReadFacts(7,3)", "ReadControl(7)", "ControlAt(10,20)":
  // a test sees a walk apart from a look at one control. A walk gives windows and classes
  // alone, as the real one does: a fact the caller forgets to ask for stays unset.
  std::vector<ControlFacts> ChildControls(WindowHandle top, const ClassWanted& wanted) override;  // of a window that exists
  void ReadFacts(ControlFacts& control, unsigned facts) override;
  bool ReadControl(WindowHandle child, ControlFacts& facts) override;
  std::vector<AccessibleFacts> AccessibleElements(WindowHandle w) override;
  // The smallest visible control of the top-level window under the point that holds it.
  bool ControlAt(ScreenPoint p, ControlFacts& facts) override;
  // A visible element there, inside its holder; else the object of the control there, or
  // of the top-level window, named by its text or title with the client's role.
  bool AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) override;
  FakeChild* Control(WindowHandle child);

 private:
  const FakeWindow* Find(WindowHandle w) const;
  void Advance(int64_t us);  // the clock, up to a stop
  void Log(const std::string& s) { calls.push_back(s); }
};

// The scan code the fake layout gives a virtual key: 0x100 - vk, so tests see it pass through.
inline uint32_t FakeScan(uint32_t vk) { return vk == 0 ? 0 : (0x100 - vk) & 0xFF; }

}  // namespace mavek::test

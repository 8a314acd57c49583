#include "platform/win32/desktop_win32.h"

#include <dwmapi.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/encoding/cp1251.h"
#include "platform/timer_due.h"
#include "platform/win32/screen_capture_win32.h"
#include "platform/win32/system_function.h"
#include "platform/win32/ticks.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace mavek::win32 {
namespace {

int64_t Scale(int64_t v, int64_t mul, int64_t div) {
  return static_cast<int64_t>(static_cast<__int128>(v) * mul / div);
}

// The integrity level of a process's token (the last sub-authority of its label), or none
// when it cannot be read.
std::optional<DWORD> IntegrityLevel(HANDLE process) {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &raw)) return std::nullopt;
  ScopedKernelObject token(raw);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
  if (size < sizeof(TOKEN_MANDATORY_LABEL)) return std::nullopt;
  std::vector<BYTE> buffer(size);
  if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size)) return std::nullopt;
  const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  if (count == 0) return std::nullopt;
  return *GetSidSubAuthority(sid, count - 1);
}

// The screen's DC, held by each thread that reads the screen until it ends (ReleaseDC
// belongs on the thread of GetDC): getting and giving it back costs more than a pixel's copy
// under Wine, and a wait reads many times a second.
HDC ThreadScreenDC() {
  thread_local const ScopedGetDC screen(nullptr);
  return screen;
}

}  // namespace

Win32Desktop::Win32Desktop() {
  frequency_ = PerformanceFrequency();
  timer_.reset(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
  // Systems before the high-resolution timers refuse the flag; a plain timer is late by
  // up to a timer period, which the margin then learns.
  const bool highResolution = static_cast<bool>(timer_);
  if (!timer_) timer_.reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
  margin_ = frequency_ * (highResolution ? 1 : 16) / 1000;
  // A high-resolution timer fires within a millisecond or so; the rest is the thread's
  // wake-up, with room to spare.
  if (highResolution) coarseLateMs_ = 3;
}

void Win32Desktop::mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) {
  ::mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), static_cast<DWORD>(data), extra);
}

void Win32Desktop::keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) {
  ::keybd_event(vk, scan, flags, extra);
}

void Win32Desktop::SendUnicodeChar(char16_t c) {
  INPUT in[2] = {};
  for (INPUT& i : in) {
    i.type = INPUT_KEYBOARD;
    i.ki.wScan = c;
    i.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

uint32_t Win32Desktop::MapVirtualKeyA(uint32_t code, uint32_t mapType) { return ::MapVirtualKeyA(code, mapType); }

int16_t Win32Desktop::VkKeyScanA(char c) {
  // The byte is cp1251 whatever the system's ANSI code page: ask by its character.
  const char16_t u = Cp1251ToUtf16(std::string_view(&c, 1))[0];
  return ::VkKeyScanW(static_cast<wchar_t>(u));
}

bool Win32Desktop::CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }
bool Win32Desktop::KeyHeld(uint8_t vk) { return GetAsyncKeyState(vk) < 0; }

void Win32Desktop::SleepMicroseconds(uint64_t us) {
  if (us == 0) return;
  const int64_t end = PerformanceTicks() + Scale(static_cast<int64_t>(us), frequency_, 1'000'000);
  const int64_t wake = end - margin_;
  if (wake > PerformanceTicks() && ArmTimer(wake - PerformanceTicks())) {
    if (!Wait(timer_.get())) return;
    AdaptMargin(PerformanceTicks() - wake);
  }
  // The last stretch by the performance counter, which the system clock being set
  // meanwhile does not move.
  // A yield could hand the processor away for a whole time slice: spin.
  const int64_t ms1 = frequency_ / 1000;
  for (int64_t now = PerformanceTicks(); now < end && !Interrupted(); now = PerformanceTicks()) {
    if (end - now > 3 * ms1) ::Sleep(1);
    else YieldProcessor();
  }
}

// Relative to the moment of arming, measured on the performance counter up to then.
bool Win32Desktop::ArmTimer(int64_t ticks) {
  if (!timer_) return false;
  LARGE_INTEGER due;
  due.QuadPart = RelativeDueTime(ticks, frequency_);
  return SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE);
}

// The timer alone: the thread sleeps until it fires (or the stop comes), and no stretch
// is spun. Without a timer, the system's Sleep.
void Win32Desktop::SleepCoarse(uint32_t ms) {
  if (ms == 0) return;
  if (ArmTimer(Scale(ms, frequency_, 1000))) Wait(timer_.get());
  else ::Sleep(ms);
}

int64_t Win32Desktop::SteadyMicroseconds() { return Scale(PerformanceTicks(), 1'000'000, frequency_); }

void Win32Desktop::AdaptMargin(int64_t lateness) {
  // Grow at once to what was seen plus half a millisecond, shrink slowly.
  const int64_t ms1 = frequency_ / 1000;
  const int64_t wanted = std::clamp<int64_t>(lateness + ms1 / 2, ms1 / 2, 25 * ms1);
  margin_ = wanted > margin_ ? wanted : margin_ - (margin_ - wanted) / 16;
}

bool Win32Desktop::IsWindow(WindowHandle w) { return ::IsWindow(ToHwnd(w)); }

intptr_t Win32Desktop::SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  const HWND h = ToHwnd(w);
  // A window of this thread is called directly, as it always is.
  if (!interrupt_ || ::GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId())
    return ::SendMessageA(h, msg, wParam, lParam);
  struct Call {
    ScopedKernelObject done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    intptr_t result = 0;
  };
  auto call = std::make_shared<Call>();  // the thread keeps it while the call outlives a stop
  std::thread([call, h, msg, wParam, lParam] {
    call->result = ::SendMessageA(h, msg, wParam, lParam);
    SetEvent(call->done.get());
  }).detach();
  return Wait(call->done.get()) ? call->result : 0;
}

// Waits with an eye on the thread's queue: messages that other threads send are answered
// (a blocked SendMessage would answer them too), and at least once a second the queue is
// looked at, without taking anything from it, which is what keeps the system from drawing
// the windows as not responding. No posted message and no input is handled, so none of
// the program's handlers runs. Under Wine the look also lets the window system read the
// device input, which the low-level hooks (the stop key) must see.
bool Win32Desktop::Wait(HANDLE h) {
  if (!interrupt_) {
    WaitForSingleObject(h, INFINITE);
    return true;
  }
  const HANDLE handles[2] = {h, interrupt_};
  for (;;) {
    const DWORD r = MsgWaitForMultipleObjectsEx(2, handles, 1000, QS_ALLINPUT, 0);
    if (r == WAIT_OBJECT_0) return true;
    if (r == WAIT_OBJECT_0 + 1) return false;
    if (r == WAIT_FAILED) return true;  // nothing to wait for
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
  }
}

bool Win32Desktop::SetForegroundWindow(WindowHandle w) { return ::SetForegroundWindow(ToHwnd(w)); }

WindowHandle Win32Desktop::GetWindow(WindowHandle w, uint32_t cmd) { return FromHwnd(::GetWindow(ToHwnd(w), cmd)); }

bool Win32Desktop::IsWindowVisible(WindowHandle w) { return ::IsWindowVisible(ToHwnd(w)); }

bool Win32Desktop::IsIconic(WindowHandle w) { return ::IsIconic(ToHwnd(w)); }

bool Win32Desktop::ThreadHasFocus(WindowHandle w) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = ::GetWindowThreadProcessId(ToHwnd(w), nullptr);
  return thread != 0 && ::GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr;
}

std::string Win32Desktop::GetWindowTextA(WindowHandle w) {
  // Read as Unicode so that the code page of the title is cp1251 whatever the system's.
  wchar_t buffer[256];
  const int n = GetWindowTextW(ToHwnd(w), buffer, 256);
  std::string text = Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), n > 0 ? n : 0));
  if (text.size() > 127) text.resize(127);
  return text;
}

std::u16string Win32Desktop::GetClassNameW(WindowHandle w) {
  wchar_t buffer[256];  // a class name has at most 256 characters with its end
  const int n = ::GetClassNameW(ToHwnd(w), buffer, 256);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), n > 0 ? static_cast<size_t>(n) : 0);
}

WindowHandle Win32Desktop::GetForegroundWindow() { return FromHwnd(::GetForegroundWindow()); }

// One listing of the top-level windows in z-order. EnumDesktopWindows asks nothing per
// window beyond what the callback asks (EnumWindows under Wine asks whether each still
// exists). A top-level window is visible when its own style says so, its parent being the
// desktop, which asks less than IsWindowVisible; the style is read first because most
// windows are hidden, a title last because few are left by then, and it is read without
// a message to the window (another process's). Wine lists message-only windows after the
// top-level ones: the window found is asked whether it is visible, parents and all.
WindowHandle Win32Desktop::FindOtherWindow(const std::function<bool(WindowHandle, const std::string&)>& accepted) {
  struct Search {
    Win32Desktop& desktop;
    const std::function<bool(WindowHandle, const std::string&)>& accepted;
    DWORD own;
    HWND found;
  } search{*this, accepted, ::GetCurrentProcessId(), nullptr};
  EnumDesktopWindows(
      nullptr,
      [](HWND h, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        if (!(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE)) return TRUE;
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid == s.own || !s.accepted(FromHwnd(h), s.desktop.GetWindowTextA(FromHwnd(h))) || !::IsWindowVisible(h))
          return TRUE;
        s.found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return FromHwnd(search.found);
}

bool Win32Desktop::IsMinimizedOrCloaked(WindowHandle w) {
  const HWND h = ToHwnd(w);
  if (::IsIconic(h)) return true;
  // Asked only of a window that matched, so dwmapi is loaded on the first such look.
  static auto* const attribute =
      SystemFunction<decltype(::DwmGetWindowAttribute)>(L"dwmapi.dll", "DwmGetWindowAttribute");
  DWORD cloaked = 0;
  return attribute && SUCCEEDED(attribute(h, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

uint32_t Win32Desktop::GetWindowThreadProcessId(WindowHandle w) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(ToHwnd(w), &pid);
  return pid;
}

uint32_t Win32Desktop::GetCurrentProcessId() { return ::GetCurrentProcessId(); }

ScreenPoint Win32Desktop::ClientToScreen(WindowHandle w, ScreenPoint p) {
  POINT pt{p.x, p.y};
  ::ClientToScreen(ToHwnd(w), &pt);
  return {pt.x, pt.y};
}

ScreenRect Win32Desktop::GetWindowRect(WindowHandle w) {
  RECT r{};
  ::GetWindowRect(ToHwnd(w), &r);
  return {r.left, r.top, r.right, r.bottom};
}

// One pixel copied from the screen into a bitmap of our own and read there: reading the
// screen's device context itself waits for the compositor on some systems. Whether the
// point lies on the screen the screen's DC answers by its clipping region, which it holds
// at hand (the screen's size from the system metrics costs a look at the monitors each,
// several times the copy itself under Wine).
uint32_t Win32Desktop::GetPixel(int32_t x, int32_t y) {
  const HDC screen = ThreadScreenDC();
  if (!screen || !PtVisible(screen, x, y)) return CLR_INVALID_;
  if (!pixelDc_) {
    pixelBitmap_.reset(CreateCompatibleBitmap(screen, 1, 1));
    if (pixelBitmap_) {
      pixelDc_.reset(CreateCompatibleDC(screen));
      if (pixelDc_) SelectObject(pixelDc_.get(), pixelBitmap_.get());
    }
  }
  if (!pixelDc_ || !BitBlt(pixelDc_.get(), 0, 0, 1, 1, screen, x, y, SRCCOPY)) return CLR_INVALID_;
  return ::GetPixel(pixelDc_.get(), 0, 0);
}

// A capture of its own each time: a step or a stop takes one now and then, and a wait keeps
// one for its looks (NewCapture).
bool Win32Desktop::CaptureScreen(const ScreenRect& area, PixelImage& into) {
  into.width = into.height = 0;
  into.pixels.clear();
  Win32ScreenCapture capture(ThreadScreenDC());
  PixelView view;
  if (!capture.Capture(area, view)) return false;
  into.pixels.resize(static_cast<size_t>(view.width) * static_cast<size_t>(view.height));
  for (int32_t y = 0; y < view.height; ++y)  // the fourth byte is no alpha: GDI leaves in it what it likes
    std::transform(view.Row(y), view.Row(y) + view.width, into.pixels.begin() + ptrdiff_t{y} * view.width,
                   [](uint32_t p) { return p & 0x00FFFFFF; });
  into.width = view.width;
  into.height = view.height;
  return true;
}

std::unique_ptr<ScreenCapture> Win32Desktop::NewCapture() { return std::make_unique<Win32ScreenCapture>(ThreadScreenDC()); }

uint16_t Win32Desktop::GlobalAddAtomA(const std::string& name) { return ::GlobalAddAtomW(W(Cp1251ToUtf16(name))); }

uint16_t Win32Desktop::GlobalDeleteAtom(uint16_t atom) { return ::GlobalDeleteAtom(atom); }

bool Win32Desktop::RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) {
  return ::RegisterHotKey(ToHwnd(w), id, modifiers, vk);
}

bool Win32Desktop::UnregisterHotKey(WindowHandle w, int id) { return ::UnregisterHotKey(ToHwnd(w), id); }

ScreenPoint Win32Desktop::GetCursorPos() {
  POINT p{};
  ::GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Desktop::ShellExecuteA(WindowHandle owner, const std::string& file) {
  static auto* const shellExecute = SystemFunction<decltype(::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
  if (shellExecute) shellExecute(ToHwnd(owner), nullptr, W(Cp1251ToUtf16(file)), nullptr, nullptr, SW_HIDE);
}

int Win32Desktop::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

MonitorLayout Win32Desktop::EnumDisplayMonitors() { return SystemMonitors(); }

WindowHandle Win32Desktop::WindowFromPoint(ScreenPoint p) { return FromHwnd(TopWindowAt(POINT{p.x, p.y})); }

bool Win32Desktop::IntegrityAbove(WindowHandle w) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(ToHwnd(w), &pid);
  if (pid == GetCurrentProcessId()) return false;
  static const std::optional<DWORD> own = IntegrityLevel(GetCurrentProcess());
  ScopedKernelObject process(pid ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid) : nullptr);
  const std::optional<DWORD> level = process ? IntegrityLevel(process.get()) : std::nullopt;
  return !level || !own || *level > *own;
}

MonitorLayout SystemMonitors() {
  MonitorLayout out;
  const auto add = [](HMONITOR monitor, HDC, RECT*, LPARAM data) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
      const RECT& r = info.rcMonitor;
      reinterpret_cast<MonitorLayout*>(data)->push_back(
          {r.left, r.top, r.right - r.left, r.bottom - r.top, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
  };
  ::EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&out));
  if (out.empty()) out.push_back({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), true});
  return out;
}

}  // namespace mavek::win32

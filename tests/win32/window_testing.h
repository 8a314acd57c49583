// Helpers of the window tests: waiting for a condition while the windows run, real input,
// pixels and screenshots.
#pragma once
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "widgets/application.h"

namespace mavek::test {

// How long a window test waits for a state before it gives up. Only a failing test waits
// that long; it is generous because the machine that runs the tests is never quiet.
constexpr std::chrono::seconds kPatience{30};

// Handles messages until the condition holds or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = kPatience) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    win32::Application::ProcessMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Handles what is queued, and what that queues, until nothing is left: sent input is in
// the queue once SendInput returns, so it has reached the windows by then.
inline void Settle() {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  do {
    win32::Application::ProcessMessages();
    GdiFlush();
  } while (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0 && std::chrono::steady_clock::now() < end);
}

inline std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

inline std::wstring TextOf(HWND h) {
  const int len = GetWindowTextLengthW(h);
  std::wstring text(len + 1, L'\0');
  GetWindowTextW(h, text.data(), len + 1);
  text.resize(len);
  return text;
}

// A window's place in its parent's client area: left, top, width, height.
inline RECT PlaceOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return RECT{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Real input through the system.
inline INPUT MoveInput(POINT screen) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  const LONG w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  in.mi.dx = (screen.x * 65536 + w - 1) / w;  // the smallest value the system maps back to the pixel
  in.mi.dy = (screen.y * 65536 + h - 1) / h;
  return in;
}

inline bool CursorAt(POINT screen) {
  POINT now{};
  GetCursorPos(&now);
  return now.x == screen.x && now.y == screen.y;
}

// Moves the pointer and waits until the system has it there. On a busy machine Wine can
// still be handling the X pointer events of the previous move when the next one comes:
// the pointer then falls back to where it was, and a press sent with the move lands on
// what was clicked before. So the move is sent again until it holds, and the thread of the
// window under the point answers once more (it has handled its pointer events by then).
inline void PointerTo(POINT screen) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  do {
    INPUT move = MoveInput(screen);
    SendInput(1, &move, sizeof(INPUT));
    if (CursorAt(screen)) {
      HWND under = WindowFromPoint(screen);
      DWORD_PTR ignored = 0;
      if (under && GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId())
        SendMessageTimeoutW(under, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
      else
        win32::Application::ProcessMessages();
      if (CursorAt(screen)) return;
    }
    ::Sleep(10);  // the poll's interval
  } while (std::chrono::steady_clock::now() < end);
}

// The pointer is brought to the point first, then moves once more within the same input as
// the buttons, so a press never lands where the pointer was before.
inline void MouseAt(POINT screen, std::initializer_list<DWORD> buttons) {
  PointerTo(screen);
  std::vector<INPUT> in{MoveInput(screen)};
  for (DWORD b : buttons) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = b;
    in.push_back(i);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

inline POINT ScreenPoint(HWND h, int x, int y) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  return p;
}

inline void ClickAt(HWND h, int x, int y, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP) {
  MouseAt(ScreenPoint(h, x, y), {down, up});
}

inline void Key(WORD vk, bool up = false) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof(INPUT));
}

// Presses and releases the keys, the modifiers held around the last one.
inline void Chord(std::initializer_list<WORD> keys) {
  for (WORD k : keys) Key(k);
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) Key(*it, true);
}

// What the screen shows of a rectangle (screen coordinates), as 32-bit pixels.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top-down
  COLORREF At(int x, int y) const {
    const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The box of the pixels that are not the background colour; empty when there are none.
  RECT Box(COLORREF background) const {
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) != background) {
          box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box.left < box.right ? box : RECT{0, 0, 0, 0};
  }
  int Count(COLORREF c, const RECT& area) const {
    int n = 0;
    for (int y = std::max(0L, area.top); y < std::min<LONG>(height, area.bottom); ++y)
      for (int x = std::max(0L, area.left); x < std::min<LONG>(width, area.right); ++x) n += At(x, y) == c;
    return n;
  }
};

inline Shot ShootScreen(const RECT& r) {
  Shot s;
  s.width = r.right - r.left;
  s.height = r.bottom - r.top;
  s.pixels.resize(static_cast<size_t>(s.width) * s.height);
  win32::ScopedGetDC screen(nullptr);
  win32::ScopedMemDC mem(CreateCompatibleDC(screen));
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = s.width;
  bi.bmiHeader.biHeight = -s.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  win32::ScopedGdiObj dib(CreateDIBSection(mem.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    win32::ScopedSelect sel(mem.get(), dib.get());
    BitBlt(mem.get(), 0, 0, s.width, s.height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    memcpy(s.pixels.data(), bits, s.pixels.size() * 4);
  }
  for (auto& p : s.pixels) p &= 0x00FFFFFF;
  return s;
}

inline Shot ShootWindow(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return ShootScreen(r);
}

// Saves a shot as a 24-bit BMP under the build folder's screenshots/, for people to look at.
inline std::string SaveShot(const Shot& s, const std::string& name) {
  const char* dir = std::getenv("MAVEK_BUILD_DIR");
  std::string folder = std::string(dir ? dir : ".") + "/screenshots";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "/" + name + ".bmp";
  const int stride = (s.width * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof(ih);
  ih.biWidth = s.width;
  ih.biHeight = s.height;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(ih);
  fh.bfSize = fh.bfOffBits + stride * s.height;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  std::fwrite(&fh, sizeof(fh), 1, f);
  std::fwrite(&ih, sizeof(ih), 1, f);
  std::vector<uint8_t> row(stride);
  for (int y = s.height - 1; y >= 0; --y) {
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.pixels[static_cast<size_t>(y) * s.width + x];
      row[x * 3] = p & 0xFF, row[x * 3 + 1] = (p >> 8) & 0xFF, row[x * 3 + 2] = (p >> 16) & 0xFF;
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fclose(f);
  return path;
}

}  // namespace mavek::test

// Helpers of the end-to-end tests, where mavek.exe and the probe run as programs of their own.
namespace mavek::test {

using Lines = std::vector<std::string>;

// Polls until cond holds; false when the deadline passes first. Nothing is pumped: the
// windows waited for belong to other processes.
inline bool WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit = kPatience) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    ::Sleep(10);
  }
  return true;
}

inline std::filesystem::path BuildDir() {
  if (const char* dir = std::getenv("MAVEK_BUILD_DIR")) return dir;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path();
}

inline std::filesystem::path MavekExe() {
  if (const char* exe = std::getenv("MAVEK_EXE")) return exe;
  return BuildDir() / "mavek.exe";
}

inline std::filesystem::path ProbeExe() { return BuildDir() / "probe.exe"; }

// The probe window's command line: it logs what it receives to `log`, its window at `at`.
inline std::wstring ProbeCommand(const std::filesystem::path& log, POINT at) {
  return L"\"" + ProbeExe().wstring() + L"\" \"" + log.wstring() + L"\" --at " +
         std::to_wstring(at.x) + L" " + std::to_wstring(at.y);
}

inline Lines ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  Lines out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The probe's lines alike, the points of its pointer lines ("LDOWN 10 20") within a pixel:
// a point that moved with its window is put on the screen in normalized units, which round.
inline bool SameInputNear(const Lines& a, const Lines& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char kindA[16] = {}, kindB[16] = {};
    int xa = 0, ya = 0, xb = 0, yb = 0;
    if (std::sscanf(a[i].c_str(), "%15s %d %d", kindA, &xa, &ya) == 3 &&
        std::sscanf(b[i].c_str(), "%15s %d %d", kindB, &xb, &yb) == 3 && a[i].find("0x") == std::string::npos) {
      if (std::string(kindA) != kindB || std::abs(xa - xb) > 1 || std::abs(ya - yb) > 1) return false;
    } else if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

// A program started for the test, ended with it if still running.
class Process {
 public:
  explicit Process(std::wstring commandLine) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
      pi_ = {};
  }
  ~Process() {
    if (!pi_.hProcess) return;
    if (!Ended()) TerminateProcess(pi_.hProcess, 1);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  bool Started() const { return pi_.hProcess != nullptr; }
  DWORD Id() const { return pi_.dwProcessId; }
  bool Ended() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }
  bool WaitForEnd() const { return WaitForSingleObject(pi_.hProcess, 15000) == WAIT_OBJECT_0; }

 private:
  PROCESS_INFORMATION pi_{};
};

// A console program's run with standard output and error redirected to files; its exit
// status, or -1 when it did not end in time. `whileRunning` is called as it waits.
inline int RunRedirected(std::wstring commandLine, const std::filesystem::path& out, const std::filesystem::path& err,
                         const std::function<void(DWORD pid)>& whileRunning = nullptr) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE o = CreateFileW(out.c_str(), GENERIC_WRITE, kShare, &sa, CREATE_ALWAYS, 0, nullptr);
  HANDLE e = CreateFileW(err.c_str(), GENERIC_WRITE, kShare, &sa, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nullptr;
  si.hStdOutput = o;
  si.hStdError = e;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &si, &pi);
  CloseHandle(o);
  CloseHandle(e);
  if (!started) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT && std::chrono::steady_clock::now() < end) {
    if (whileRunning) whileRunning(pi.dwProcessId);
  }
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  else GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

inline std::filesystem::path MavekConsoleExe() {
  if (const char* exe = std::getenv("MAVEK_CONSOLE_EXE")) return exe;
  return BuildDir() / "mavekc.exe";
}

// Starts xdotool, the person on the test's own display, with a script of its commands. Wine
// starts it as a Unix program, with no process handle to wait on: the test waits for what
// the input does instead. False when it could not start.
inline bool Person(const std::wstring& script) {
  std::wstring command = L"/usr/bin/xdotool " + script;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  return true;
}

// Whether the process has any visible top-level window.
inline bool HasVisibleWindow(DWORD pid) {
  struct Search {
    DWORD pid;
    bool found = false;
  } s{pid};
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == s->pid && IsWindowVisible(w)) s->found = true;
        return !s->found;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// A visible top-level window of the process with this class (and title, when given).
inline HWND TopWindow(DWORD pid, const wchar_t* className, const wchar_t* title = nullptr) {
  struct Search {
    DWORD pid;
    const wchar_t* className;
    const wchar_t* title;
    HWND found;
  } s{pid, className, title, nullptr};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner != s->pid || !IsWindowVisible(h) || ClassOf(h) != s->className) return TRUE;
        wchar_t text[128] = {};
        GetWindowTextW(h, text, 128);
        if (s->title && std::wstring(text) != s->title) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// A window's text asked of the window itself, so that it also answers for a window of
// another process (whose edit fields keep their text to themselves).
inline std::wstring TextAsked(HWND h) {
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
  return text;
}

// A window of this class (and text, when given) anywhere below top; only a visible one
// when visibleOnly.
inline HWND Descendant(HWND top, const wchar_t* className, const wchar_t* text = nullptr, bool visibleOnly = false) {
  struct Search {
    const wchar_t* className;
    const wchar_t* text;
    bool visibleOnly;
    HWND found;
  } s{className, text, visibleOnly, nullptr};
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if ((s->visibleOnly && !IsWindowVisible(h)) || ClassOf(h) != s->className) return TRUE;
        if (s->text && TextAsked(h) != s->text) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The edit field that stands under the shown label with this text, as a user finds it.
inline HWND FieldUnder(HWND top, const wchar_t* label) {
  HWND caption = Descendant(top, L"TLabel", label, true);
  if (!caption) return nullptr;
  RECT c{};
  GetWindowRect(caption, &c);
  HWND best = nullptr;
  LONG bestGap = LONG_MAX;
  for (HWND h = GetWindow(GetParent(caption), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ClassOf(h) != L"TLabeledEdit") continue;
    RECT f{};
    GetWindowRect(h, &f);
    const LONG gap = std::labs(f.left - c.left) + std::labs(f.top - c.bottom);
    if (f.top >= c.bottom && gap < bestGap) {
      best = h;
      bestGap = gap;
    }
  }
  return best;
}

// A message answered by a window, of another process too; -1 when it does not answer in time.
inline LRESULT Ask(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
  return static_cast<LRESULT>(result);
}

// The rows of a list box, as automation reads them.
inline std::vector<std::wstring> ListRows(HWND list) {
  std::vector<std::wstring> out;
  const LRESULT count = Ask(list, LB_GETCOUNT);
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(0, Ask(list, LB_GETTEXTLEN, i))), L'\0');
    Ask(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    out.push_back(text);
  }
  return out;
}

// Whether a hot key of this combination is held (by any program); the test keeps none.
inline bool HotKeyHeld(UINT modifiers, UINT vk) {
  if (!RegisterHotKey(nullptr, 0x7F, modifiers, vk)) return true;
  UnregisterHotKey(nullptr, 0x7F);
  return false;
}

}  // namespace mavek::test

#include "widgets/form.h"

namespace mavek::test {

// Waits until the screen shows a window: the colour expected at a point of its client area.
// Input sent before that may land where the screen still shows something else.
inline bool WaitOnScreen(HWND h, POINT client, COLORREF expected) {
  return PumpUntil([&] {
    POINT p = client;
    ClientToScreen(h, &p);
    return ShootScreen(RECT{p.x, p.y, p.x + 1, p.y + 1}).At(0, 0) == expected;
  });
}

// A plain form to hold the controls under test, shown and in front.
class HostForm : public win32::Form {
 public:
  explicit HostForm(int width = 400, int height = 300, const std::u16string& caption = u"host")
      : Form(win32::FormDesign{L"TMavekTestHost", caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, nullptr,
                               win32::SysColor(COLOR_WINDOW), width, height, true}) {
    Created();
  }
  ~HostForm() override { Destroy(); }
  void ShowInFront() {
    SetWindowPos(hwnd(), HWND_TOP, 50, 50, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd());
    PumpUntil([this] { return GetForegroundWindow() == hwnd(); });
    RECT r{};
    GetClientRect(hwnd(), &r);
    WaitOnScreen(hwnd(), POINT{r.right - 2, r.bottom - 2}, GetSysColor(COLOR_WINDOW));
  }
};

}  // namespace mavek::test

namespace mavek::test {
// The window tests see the monitor's density as the program does.
inline const bool kPerMonitorDpiAware = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}  // namespace mavek::test

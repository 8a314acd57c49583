// A target window that logs the input and window commands it receives, one flushed line
// each, and shows the latest lines in its client area.
//   probe.exe LOG [--at X Y] [--size W H] [--title TEXT] [--times] [--close-on-click]
//             [--pattern X Y SIDE [--pattern-after MS]]
// LOG is the log file ("" for none); --at puts the client area's top left corner at the
// screen point X, Y, --size makes it W x H; --times ends each line with " @" and the
// message's time in ms; --close-on-click closes the window at the release of a left click,
// as a dialog's button would. --pattern draws a square of SIDE pixels of no pattern (the
// same for every probe) with its top left at the client point X, Y, MS milliseconds after
// the start (at once without --pattern-after), and logs "PATTERN X Y" when it draws it first.
// A test then moves it with two messages: WM_APP takes it off at once, and WM_APP + 1
// (wParam the milliseconds until it shows, lParam the client point as MAKELPARAM) draws it
// there later, logged again when drawn. Pointer positions are logged in client coordinates.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"MavekProbe";
constexpr size_t kShownLines = 200;
constexpr UINT kPatternAway = WM_APP, kPatternBack = WM_APP + 1;

class ProbeWindow {
 public:
  struct Pattern {
    POINT at{};
    int side = 0;  // 0: none
    UINT afterMs = 0;
  };

  ProbeWindow(const wchar_t* logPath, bool times, bool closeOnClick, Pattern pattern)
      : times_(times), closeOnClick_(closeOnClick), pattern_(pattern) {
    if (logPath && *logPath)
      log_ = CreateFileW(logPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~ProbeWindow() {
    if (log_ != INVALID_HANDLE_VALUE) CloseHandle(log_);
  }
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;

  static bool Register(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &ProbeWindow::Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }

  HWND Create(HINSTANCE instance, const wchar_t* title, const POINT* clientAt, SIZE client) {
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT r{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (clientAt) {
      x = clientAt->x + r.left;
      y = clientAt->y + r.top;
    }
    return CreateWindowExW(0, kClassName, title, style, x, y, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                           instance, this);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<ProbeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ProbeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_LBUTTONDOWN: return Pointer("LDOWN", lp);
      case WM_LBUTTONUP:
        Pointer("LUP", lp);
        if (closeOnClick_) DestroyWindow(hwnd_);
        return 0;
      case WM_LBUTTONDBLCLK: return Pointer("LDBL", lp);
      case WM_RBUTTONDOWN: return Pointer("RDOWN", lp);
      case WM_RBUTTONUP: return Pointer("RUP", lp);
      case WM_RBUTTONDBLCLK: return Pointer("RDBL", lp);
      case WM_MBUTTONDOWN: return Pointer("MDOWN", lp);
      case WM_MBUTTONUP: return Pointer("MUP", lp);
      case WM_MBUTTONDBLCLK: return Pointer("MDBL", lp);
      case WM_MOUSEWHEEL: return Wheel(wp, lp);
      case WM_KEYDOWN: return Key("KEYDOWN", wp);
      case WM_KEYUP: return Key("KEYUP", wp);
      case WM_SYSKEYDOWN: Key("SYSKEYDOWN", wp); break;  // the system keys keep their default handling
      case WM_SYSKEYUP: Key("SYSKEYUP", wp); break;
      case WM_CHAR: return Char(wp);
      case WM_SYSCHAR: return Key("SYSCHAR", wp);
      case WM_SYSCOMMAND:
        TakeQueuedInput();
        Key("SYSCOMMAND", wp & 0xFFF0);
        break;
      case WM_SIZE: SizeChanged(wp); break;
      case WM_CLOSE: Line("CLOSE"); break;
      case WM_PAINT: return Paint();
      case WM_TIMER:
        KillTimer(hwnd_, wp);
        patternShown_ = true;
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case kPatternAway:
        KillTimer(hwnd_, 1);
        patternShown_ = false;
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case kPatternBack:
        pattern_.at = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        patternLogged_ = false;
        SetTimer(hwnd_, 1, static_cast<UINT>(wp), nullptr);
        return 0;
      case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
  }

  // A sent message is handled before the input still waiting in the queue, so a command
  // sent while this program was kept from running would overtake the keys and clicks sent
  // before it (a busy target on Windows sees the same). What is queued is handled first,
  // the characters its keys post included, so that the log keeps the order of sending.
  void TakeQueuedInput() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }

  LRESULT Pointer(const char* what, LPARAM lp) {
    char b[64];
    std::snprintf(b, sizeof b, "%s %d %d", what, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    Line(b);
    return 0;
  }
  LRESULT Wheel(WPARAM wp, LPARAM lp) {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};  // screen coordinates for this message
    ScreenToClient(hwnd_, &p);
    char b[64];
    std::snprintf(b, sizeof b, "WHEEL %d %ld %ld", GET_WHEEL_DELTA_WPARAM(wp), p.x, p.y);
    Line(b);
    return 0;
  }
  LRESULT Key(const char* what, WPARAM code) {
    char b[64];
    std::snprintf(b, sizeof b, "%s 0x%X", what, static_cast<unsigned>(code));
    Line(b);
    return 0;
  }
  // The visible log shows the character too.
  LRESULT Char(WPARAM code) {
    char b[32];
    std::snprintf(b, sizeof b, "CHAR 0x%X", static_cast<unsigned>(code));
    const bool printable = code >= 0x20;
    if (printable) typed_ += static_cast<wchar_t>(code);
    Line(b, printable ? std::wstring(L"  ") + static_cast<wchar_t>(code) : std::wstring());
    return 0;
  }
  void SizeChanged(WPARAM how) {
    const bool minimized = how == SIZE_MINIMIZED;
    if (minimized && !minimized_) Line("MINIMIZED");
    if (!minimized && minimized_) Line("RESTORED");
    minimized_ = minimized;
  }

  void Line(const std::string& text, const std::wstring& shownExtra = {}) {
    if (log_ != INVALID_HANDLE_VALUE) {
      const std::string line = text + (times_ ? " @" + std::to_string(GetMessageTime()) : "") + "\n";
      DWORD written = 0;
      WriteFile(log_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
      FlushFileBuffers(log_);
    }
    shown_.push_back(std::wstring(text.begin(), text.end()) + shownExtra);
    if (shown_.size() > kShownLines) shown_.pop_front();
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  LRESULT Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring typed = L"Набрано: " + typed_;
    TextOutW(dc, 6, 4, typed.c_str(), static_cast<int>(typed.size()));
    // The latest lines that fit below it.
    RECT client;
    GetClientRect(hwnd_, &client);
    const size_t fit = client.bottom > 24 ? static_cast<size_t>(client.bottom - 24) / 16 : 0;
    int y = 24;
    for (size_t i = shown_.size() > fit ? shown_.size() - fit : 0; i < shown_.size(); ++i, y += 16)
      TextOutW(dc, 6, y, shown_[i].c_str(), static_cast<int>(shown_[i].size()));
    SelectObject(dc, old);
    if (patternShown_) DrawPattern(dc);
    EndPaint(hwnd_, &ps);
    return 0;
  }

 public:
  // Once the window exists: the pattern now, or a timer for it.
  void StartPattern() {
    if (pattern_.side <= 0) return;
    if (pattern_.afterMs == 0) {
      patternShown_ = true;
      InvalidateRect(hwnd_, nullptr, TRUE);
    } else {
      SetTimer(hwnd_, 1, pattern_.afterMs, nullptr);
    }
  }

 private:
  void DrawPattern(HDC dc) {
    const int side = pattern_.side;
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
    uint32_t state = 12345;
    for (uint32_t& p : pixels) p = (state = state * 1664525u + 1013904223u) >> 8;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBitsToDevice(dc, pattern_.at.x, pattern_.at.y, side, side, 0, 0, 0, side, pixels.data(), &info, DIB_RGB_COLORS);
    if (!patternLogged_) {
      patternLogged_ = true;
      char b[64];
      std::snprintf(b, sizeof b, "PATTERN %ld %ld", pattern_.at.x, pattern_.at.y);
      Line(b);
    }
  }

  HWND hwnd_ = nullptr;
  HANDLE log_ = INVALID_HANDLE_VALUE;
  bool minimized_ = false;
  bool times_ = false;
  bool closeOnClick_ = false;
  std::deque<std::wstring> shown_;
  std::wstring typed_;  // the printable characters received, shown above the lines
  Pattern pattern_;
  bool patternShown_ = false, patternLogged_ = false;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  const int argc = __argc;
  wchar_t** argv = __wargv;
  const wchar_t* logPath = argc > 1 ? argv[1] : nullptr;
  const wchar_t* title = L"Mavek probe";
  POINT at{};
  bool placed = false;
  SIZE size{560, 420};
  bool times = false, closeOnClick = false;
  ProbeWindow::Pattern pattern;
  for (int i = 2; i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--at") == 0 && i + 2 < argc) {
      at = {_wtoi(argv[i + 1]), _wtoi(argv[i + 2])};
      placed = true;
      i += 2;
    } else if (std::wcscmp(argv[i], L"--size") == 0 && i + 2 < argc) {
      size = {_wtoi(argv[i + 1]), _wtoi(argv[i + 2])};
      i += 2;
    } else if (std::wcscmp(argv[i], L"--title") == 0 && i + 1 < argc) {
      title = argv[++i];
    } else if (std::wcscmp(argv[i], L"--times") == 0) {
      times = true;
    } else if (std::wcscmp(argv[i], L"--close-on-click") == 0) {
      closeOnClick = true;
    } else if (std::wcscmp(argv[i], L"--pattern") == 0 && i + 3 < argc) {
      pattern.at = {_wtoi(argv[i + 1]), _wtoi(argv[i + 2])};
      pattern.side = _wtoi(argv[i + 3]);
      i += 3;
    } else if (std::wcscmp(argv[i], L"--pattern-after") == 0 && i + 1 < argc) {
      pattern.afterMs = static_cast<UINT>(_wtoi(argv[++i]));
    }
  }
  if (!ProbeWindow::Register(instance)) return 1;
  ProbeWindow probe(logPath, times, closeOnClick, pattern);
  HWND hwnd = probe.Create(instance, title, placed ? &at : nullptr, size);
  if (!hwnd) return 1;
  probe.StartPattern();
  ShowWindow(hwnd, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}

// The real desktop's reading of window titles, of the windows found by title, and of the
// screen's colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/encoding/cp1251.h"
#include "platform/win32/desktop_win32.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

namespace fs = std::filesystem;

// Titles are read as the window list shows them: cp1251, cut to 127 characters.
TEST(DesktopTest, ALongTitleIsCutTo127Characters) {
  std::u16string title;
  while (title.size() < 200) title += u"Окно-window ";
  title.resize(200);
  HostForm form(400, 300, title);
  win32::Win32Desktop desktop;
  const std::string read = desktop.GetWindowTextA(win32::FromHwnd(form.hwnd()));
  EXPECT_EQ(read, Utf16ToCp1251(title.substr(0, 127)));
}

// A probe window of another process under a title of its own.
struct OtherWindow {
  std::string title;
  fs::path log;
  std::unique_ptr<Process> process;
  HWND hwnd = nullptr;

  OtherWindow(const std::string& name, POINT at)
      : title("Mavek find " + name + " " + std::to_string(GetCurrentProcessId())),
        log(fs::temp_directory_path() / ("mavek-find-" + name + std::to_string(GetCurrentProcessId()) + ".log")) {
    const std::wstring wide(title.begin(), title.end());
    process = std::make_unique<Process>(ProbeCommand(log, at) + L" --title \"" + wide + L"\"");
    if (process->Started()) WaitFor([&] { return (hwnd = TopWindow(process->Id(), L"MavekProbe")) != nullptr; });
  }
  ~OtherWindow() {
    process.reset();
    std::error_code ec;
    fs::remove(log, ec);
  }
  void Raise() const { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }
};

// The first visible window from the top of the z-order among those of other processes
// that is accepted: hidden ones and the program's own are passed over, and each window is
// given with its title as it is read.
TEST(DesktopTest, FindsTheTopmostVisibleWindowOfAnotherProcessWhoseTitleIsAccepted) {
  OtherWindow a("a", {200, 200}), b("b", {260, 240});
  ASSERT_TRUE(a.hwnd && b.hwnd);
  const std::string suffix = " " + std::to_string(GetCurrentProcessId());
  HostForm own(300, 200, u"Mavek find own" + Cp1251ToUtf16(suffix));
  own.ShowInFront();
  win32::Win32Desktop desktop;
  std::vector<std::string> titles;
  const auto ours = [&](WindowHandle w, const std::string& t) {
    titles.push_back(t);
    EXPECT_EQ(t, desktop.GetWindowTextA(w));
    return t.rfind("Mavek find ", 0) == 0 && t.size() > suffix.size() && t.ends_with(suffix);
  };
  const auto found = [&] { return win32::ToHwnd(desktop.FindOtherWindow(ours)); };

  b.Raise();
  own.ShowInFront();  // the program's own window above both, of a title accepted too
  EXPECT_TRUE(WaitFor([&] { return found() == b.hwnd; }));
  a.Raise();
  EXPECT_TRUE(WaitFor([&] { return found() == a.hwnd; }));
  titles.clear();
  EXPECT_EQ(found(), a.hwnd);
  EXPECT_EQ(titles.back(), a.title);  // the last title asked about is the one accepted
  ShowWindow(a.hwnd, SW_HIDE);
  EXPECT_TRUE(WaitFor([&] { return found() == b.hwnd; }));
  EXPECT_EQ(desktop.FindOtherWindow([](WindowHandle, const std::string&) { return false; }), 0u);
}

// A minimized window is visible and found, but not on the screen.
TEST(DesktopTest, AMinimizedWindowIsNotOnTheScreen) {
  OtherWindow a("a", {200, 200});
  ASSERT_TRUE(a.hwnd);
  win32::Win32Desktop desktop;
  const WindowHandle w = win32::FromHwnd(a.hwnd);
  EXPECT_FALSE(desktop.IsMinimizedOrCloaked(w));
  ShowWindow(a.hwnd, SW_MINIMIZE);
  EXPECT_TRUE(WaitFor([&] { return desktop.IsMinimizedOrCloaked(w); }));
  EXPECT_TRUE(desktop.IsWindowVisible(w));
  ShowWindow(a.hwnd, SW_RESTORE);
  EXPECT_TRUE(WaitFor([&] { return !desktop.IsMinimizedOrCloaked(w); }));
}

// Colours are read at screen points; a point off the screen has none.
TEST(DesktopTest, ReadsTheScreensColourAndNoneOffTheScreen) {
  HostForm form(300, 200, u"Mavek colour");
  form.ShowInFront();
  RECT client{};
  GetClientRect(form.hwnd(), &client);
  const POINT at = ScreenPoint(form.hwnd(), client.right / 2, client.bottom / 2);
  win32::Win32Desktop desktop;
  EXPECT_EQ(desktop.GetPixel(at.x, at.y), GetSysColor(COLOR_WINDOW));
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  EXPECT_NE(desktop.GetPixel(right - 1, bottom - 1), CLR_INVALID_);
  for (const POINT off : {POINT{left - 1, top}, POINT{left, top - 1}, POINT{right, top}, POINT{left, bottom}})
    EXPECT_EQ(desktop.GetPixel(off.x, off.y), CLR_INVALID_) << off.x << "," << off.y;
}

// A capture gives the screen's pixels as they are drawn: rows top first, 0x00RRGGBB, the
// whole of a window's client area exactly; what lies beyond the virtual screen is black, and
// an empty area gives nothing.
TEST(DesktopTest, CapturesARectangleOfTheScreenAsItIsDrawn) {
  HostForm form(300, 200, u"Mavek capture");
  struct Square {
    RECT at;
    COLORREF colour;
  };
  const Square squares[] = {{{10, 10, 20, 20}, RGB(255, 0, 0)}, {{30, 10, 45, 20}, RGB(0, 255, 0)},
                            {{10, 30, 20, 50}, RGB(0, 0, 255)}, {{50, 40, 51, 41}, RGB(0x12, 0x34, 0x56)}};
  form.OnMessage(WM_PAINT, [&](WPARAM, LPARAM) -> LRESULT {
    win32::ScopedPaint paint(form.hwnd());
    for (const Square& s : squares) {
      win32::ScopedBrush brush(CreateSolidBrush(s.colour));
      FillRect(paint, &s.at, brush.get());
    }
    return 0;
  });
  form.ShowInFront();
  RECT client{};
  GetClientRect(form.hwnd(), &client);
  const POINT origin = ScreenPoint(form.hwnd(), 0, 0);
  PixelImage expected(client.right, client.bottom, RgbOf(GetSysColor(COLOR_WINDOW)));
  for (const Square& s : squares)
    for (LONG y = s.at.top; y < s.at.bottom; ++y)
      for (LONG x = s.at.left; x < s.at.right; ++x) expected.At(x, y) = RgbOf(s.colour);
  const ScreenRect area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  win32::Win32Desktop desktop;
  PixelImage seen;
  EXPECT_TRUE(PumpUntil([&] { return desktop.CaptureScreen(area, seen) && seen == expected; }));
  EXPECT_EQ(seen.At(50, 40), 0x123456u);

  const int right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int bottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  ASSERT_TRUE(desktop.CaptureScreen({right - 3, bottom - 2, right + 4, bottom + 1}, seen));
  ASSERT_EQ(seen.width, 7);
  ASSERT_EQ(seen.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool shown = x < 3 && y < 2;
      EXPECT_EQ(seen.At(x, y), shown ? RgbOf(desktop.GetPixel(right - 3 + x, bottom - 2 + y)) : 0u) << x << "," << y;
    }
  EXPECT_FALSE(desktop.CaptureScreen({10, 10, 10, 20}, seen));
  EXPECT_TRUE(seen.Empty());
}

// A wait's captures keep one buffer from look to look and are read in place: each gives what
// the screen shows then, whatever an earlier capture of another place or size left in the
// buffer; what lies beyond the virtual screen is black even after a capture that filled it.
TEST(DesktopTest, ACaptureKeptForAWaitGivesEachLookWhatTheScreenShows) {
  HostForm form(300, 200, u"Mavek capture kept");
  form.OnMessage(WM_PAINT, [&](WPARAM, LPARAM) -> LRESULT {
    win32::ScopedPaint paint(form.hwnd());
    win32::ScopedBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    const RECT square{0, 0, 100, 50};  // the rest in the window's colour, which ShowInFront waits for
    FillRect(paint, &square, red.get());
    return 0;
  });
  form.ShowInFront();
  win32::Win32Desktop desktop;
  const std::unique_ptr<ScreenCapture> capture = desktop.NewCapture();
  const POINT origin = ScreenPoint(form.hwnd(), 0, 0);
  const ScreenRect inside{origin.x + 10, origin.y + 10, origin.x + 17, origin.y + 13};
  const auto rgb = [](const PixelView& v, int x, int y) { return v.At(x, y) & 0x00FFFFFFu; };
  PixelView view;
  ASSERT_TRUE(PumpUntil([&] { return capture->Capture(inside, view) && rgb(view, 6, 2) == 0xFF0000u; }));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(rgb(view, x, y), 0xFF0000u) << x << "," << y;

  // The same size across the screen's corner, then the window's client area, then nothing.
  const int right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int bottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  ASSERT_TRUE(capture->Capture({right - 3, bottom - 2, right + 4, bottom + 1}, view));
  ASSERT_EQ(view.width, 7);
  ASSERT_EQ(view.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool shown = x < 3 && y < 2;
      EXPECT_EQ(rgb(view, x, y), shown ? RgbOf(desktop.GetPixel(right - 3 + x, bottom - 2 + y)) : 0u) << x << "," << y;
    }
  RECT client{};
  GetClientRect(form.hwnd(), &client);
  const ScreenRect area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  ASSERT_TRUE(capture->Capture(area, view));
  PixelImage once;
  ASSERT_TRUE(desktop.CaptureScreen(area, once));
  ASSERT_EQ(view.width, once.width);
  ASSERT_EQ(view.height, once.height);
  for (int y = 0; y < once.height; ++y)
    for (int x = 0; x < once.width; ++x) ASSERT_EQ(rgb(view, x, y), once.At(x, y)) << x << "," << y;
  EXPECT_FALSE(capture->Capture({10, 10, 10, 20}, view));
  EXPECT_TRUE(view.Empty());
}

}  // namespace
}  // namespace mavek::test

// The about box as the program shows it: its form and labels, the closing rules (a typed
// character or any mouse press outside the links closes it, a modifier key alone or a
// press on a link does not), the links through the shell, the double click on the button
// bar, the same instance each time, and screenshots.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using namespace std::chrono_literals;
using win32::TfrmAbout;

// The real desktop, except that links are only noted, not opened.
class NotingShell : public win32::Win32Desktop {
 public:
  void ShellExecuteA(WindowHandle owner, const std::string& file) override {
    std::lock_guard<std::mutex> lock(mutex);
    opened.emplace_back(owner, file);
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return opened.size();
  }
  std::mutex mutex;
  std::vector<std::pair<WindowHandle, std::string>> opened;
};

// Counts the key releases of Shift that reach a window, as its thread takes them.
std::atomic<HWND> watched{nullptr};
std::atomic<int> shiftReleases{0};
LRESULT CALLBACK WatchKeys(int code, WPARAM wp, LPARAM lp) {
  auto* msg = reinterpret_cast<const MSG*>(lp);
  if (code >= 0 && wp == PM_REMOVE && msg->hwnd == watched && msg->message == WM_KEYUP && msg->wParam == VK_SHIFT)
    ++shiftReleases;
  return CallNextHookEx(nullptr, code, wp, lp);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline = kPatience) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<win32::Program>(win32::ProgramServices{shell, dialogs, files}, std::nullopt, settings);
    ShowWindow(main(), SW_SHOW);
    SetForegroundWindow(main());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main(); }));
    ASSERT_TRUE(WaitOnScreen(program->Main().pnlButtons.hwnd(), POINT{S(640), S(30)}, RGB(255, 255, 255)));
    Settle();
  }
  void TearDown() override { program.reset(); }
  HWND main() { return program->Main().hwnd(); }
  TfrmAbout& about() { return program->About(); }
  int S(int v) { return MulDiv(v, about().Dpi(), 96); }

  // Shows the box modally while another thread acts on it once it is up; the act answers
  // whether the box closed as expected. A box the act left open is closed by a typed
  // character so that the test goes on.
  void RunModal(const std::function<bool()>& act, const std::function<void()>& show, const char* what = "") {
    std::atomic<bool> ok{false};
    std::thread helper([&] {
      // Up, in front, and on the screen: the box's colour where nothing else is drawn.
      if (!WaitFor([&] {
            if (!IsWindowVisible(about().hwnd()) || GetForegroundWindow() != about().hwnd()) return false;
            const COLORREF c = ShootScreen(ScreenRect(about().hwnd(), S(330), S(10))).At(0, 0);
            return GetBValue(c) > 200 && GetRValue(c) < 200;
          }))
        return;
      ok = act();
      if (!WaitFor([&] { return !IsWindowVisible(about().hwnd()); })) {
        ok = false;
        PostMessageW(about().hwnd(), WM_CHAR, 'x', 0);
      }
    });
    show();
    helper.join();
    EXPECT_TRUE(ok) << what;
  }
  bool ClosesWithin(std::chrono::milliseconds d = kPatience) {
    return WaitFor([&] { return !IsWindowVisible(about().hwnd()); }, d);
  }
  bool StillOpen() { return IsWindowVisible(about().hwnd()) && about().IsModal(); }
  POINT At(HWND h, int x, int y) { return ScreenPoint(h, x, y); }
  static RECT ScreenRect(HWND h, int x, int y) {
    const POINT p = ScreenPoint(h, x, y);
    return RECT{p.x, p.y, p.x + 1, p.y + 1};
  }
  static void Press(POINT p, DWORD down, DWORD up) { MouseAt(p, {down, up}); }

  win32::AboutSettings settings{u"https://example.org/mavek", u"example.org/mavek", u"автор@example.org",
                                u"author@example.org", u"Автор: тест"};
  NotingShell shell;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
};

TEST_F(AboutBoxTest, FormAndLabelsAsDesigned) {
  HWND h = about().hwnd();
  EXPECT_EQ(ClassOf(h), L"TfrmAbout");
  EXPECT_EQ(TextOf(h), L"frmAbout");
  EXPECT_FALSE(IsWindowVisible(h));  // created hidden
  EXPECT_EQ(GetWindow(h, GW_OWNER), main());
  const LONG style = GetWindowLongW(h, GWL_STYLE), ex = GetWindowLongW(h, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(h, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_TRUE(flags & LWA_ALPHA);
  RECT client{};
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, S(350));
  EXPECT_EQ(client.bottom, S(176));
  struct Case {
    HWND label;
    const wchar_t* text;
    int left, top;
  } cases[] = {
      {about().Label1.hwnd(), L"Mavek 1.5", 168, 48},
      {about().Label3.hwnd(), L"example.org/mavek", 168, 80},
      {about().Label4.hwnd(), L"автор@example.org", 168, 104},
      {about().Label2.hwnd(), L"Автор: тест", 168, 128},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf(c.label), c.text);
    const RECT p = PlaceOf(c.label);
    EXPECT_EQ(p.left, S(c.left));
    EXPECT_EQ(p.top, S(c.top));
  }
  LOGFONTW title{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(about().Label1.hwnd(), WM_GETFONT, 0, 0)), sizeof(title), &title);
  EXPECT_EQ(title.lfHeight, S(-27));
  EXPECT_EQ(title.lfWeight, FW_BOLD);
  EXPECT_STREQ(title.lfFaceName, L"Arial Narrow");
}

TEST_F(AboutBoxTest, ATypedCharacterClosesAModifierAloneDoesNot) {
  watched = about().hwnd();
  shiftReleases = 0;
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, WatchKeys, nullptr, GetCurrentThreadId());
  RunModal(
      [&] {
        Chord({VK_SHIFT});
        if (!WaitFor([] { return shiftReleases > 0; })) return false;
        if (!StillOpen()) return false;
        Chord({'A'});
        return ClosesWithin();
      },
      [&] { EXPECT_EQ(about().ShowModal(), 2); });
  UnhookWindowsHookEx(hook);
  watched = nullptr;
}

TEST_F(AboutBoxTest, AnyMousePressOutsideTheLinksCloses) {
  struct Case {
    const char* where;
    HWND window;
    int x, y;
    DWORD down, up;
  } cases[] = {
      {"left button on the background", about().hwnd(), 330, 20, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
      {"middle button on the version", about().Label1.hwnd(), 10, 10, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
      {"left button on the author line", about().Label2.hwnd(), 5, 5, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
      {"right button on the picture", about().hwnd(), 40, 60, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
  };
  for (const Case& c : cases) {
    RunModal(
        [&] {
          Press(At(c.window, S(c.x), S(c.y)), c.down, c.up);
          return ClosesWithin();
        },
        [&] { about().ShowModal(); }, c.where);
    EXPECT_TRUE(shell.opened.empty()) << c.where;
  }
}

TEST_F(AboutBoxTest, LinksOpenThroughTheShellAndLeaveTheBoxOpen) {
  RunModal(
      [&] {
        // The right button on a link does nothing; the left one opens it.
        Press(At(about().Label3.hwnd(), S(5), S(5)), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        Press(At(about().Label3.hwnd(), S(5), S(5)), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        if (!WaitFor([&] { return shell.Count() == 1; }) || !StillOpen()) return false;
        Press(At(about().Label4.hwnd(), S(5), S(5)), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        if (!WaitFor([&] { return shell.Count() == 2; }) || !StillOpen()) return false;
        Chord({'Q'});
        return ClosesWithin();
      },
      [&] { about().ShowModal(); });
  const auto owner = reinterpret_cast<WindowHandle>(about().hwnd());
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0], std::make_pair(owner, std::string("https://example.org/mavek")));
  EXPECT_EQ(shell.opened[1], std::make_pair(owner, std::string("mailto:author@example.org?subject=Mavek")));
}

// A double click on the button bar outside the buttons shows the box modally, centred and
// on top, the editor disabled meanwhile; the next one shows the same window again.
TEST_F(AboutBoxTest, DoubleClickOnTheBarShowsTheSameBoxEachTime) {
  HWND first = about().hwnd();
  Shot shot;
  const POINT bar = At(program->Main().pnlButtons.hwnd(), S(640), S(30));
  for (int round = 0; round < 2; ++round) {
    std::atomic<bool> mainDisabled{false}, centred{false}, painted{round != 0};
    RunModal(
        [&] {
          mainDisabled = !IsWindowEnabled(main());
          RECT r{};
          GetWindowRect(about().hwnd(), &r);
          centred = std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
                    std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
          if (round == 0) {
            // Shot once the screen shows it: sky blue behind, the labels painted on it.
            RECT label{}, box{};
            GetWindowRect(about().Label2.hwnd(), &label);
            GetWindowRect(about().hwnd(), &box);
            OffsetRect(&label, -box.left, -box.top);
            const int area = (label.right - label.left) * (label.bottom - label.top);
            painted = WaitFor([&] {
              shot = ShootWindow(about().hwnd());
              const COLORREF back = shot.At(S(330), S(10));
              return GetBValue(back) > 200 && GetRValue(back) < 200 && shot.Count(RGB(0, 0, 0), label) < area / 2 &&
                     shot.Count(GetSysColor(COLOR_WINDOWTEXT), label) > 10;
            });
          }
          Chord({'Z'});
          return ClosesWithin();
        },
        [&] {
          MouseAt(bar, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
          ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(about().hwnd()) && mainDisabled; }));
        });
    EXPECT_TRUE(mainDisabled) << round;
    EXPECT_TRUE(centred) << round;
    EXPECT_TRUE(painted) << round;
    EXPECT_EQ(about().hwnd(), first);
    EXPECT_TRUE(IsWindowEnabled(main()));
  }
  SaveShot(shot, "about-" + std::to_string(about().Dpi()));
  EXPECT_EQ(shot.width, S(350));
  EXPECT_EQ(shot.height, S(176));
}

}  // namespace
}  // namespace mavek::test

// The stop key on the real system: waits and window commands that end when the stop
// comes, and, with xdotool on the test's display as the person, a command-line run that
// Pause stops (with a window or without, for scripts), and a queue whose own Esc does not.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/command_line_run.h"
#include "core/queue/queue.h"
#include "core/queue/queue_file.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "window_testing.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Lines;
using test::Process;
using test::ReadLines;
using test::TopWindow;
using test::WaitFor;

struct Flag : StopSignal {
  bool Stopped() const override { return on; }
  std::atomic<bool> on{false};
};

// A stop raised from another thread, as the hook thread raises it.
class Stopper {
 public:
  Stopper(win32::Win32Desktop& d) { d.SetInterrupt(event_, &flag_); }
  ~Stopper() { CloseHandle(event_); }
  void Stop() {
    flag_.on = true;
    SetEvent(event_);
  }

 private:
  HANDLE event_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Flag flag_;
};

TEST(StopWaits, ALongWaitEndsWhenTheStopComes) {
  win32::Win32Desktop desktop;
  Stopper stopper(desktop);
  std::thread person([&] {
    ::Sleep(50);
    stopper.Stop();
  });
  const auto start = std::chrono::steady_clock::now();
  desktop.Sleep(600'000);
  const auto took = std::chrono::steady_clock::now() - start;
  person.join();
  EXPECT_LT(took, 60s) << "the ten-minute wait was not ended by the stop";
}

// A window on a thread of its own that hangs in WM_SYSCOMMAND until released.
class HungWindow {
 public:
  HungWindow()
      : thread_([this] {
          WNDCLASSW wc{};
          wc.lpfnWndProc = &Proc;
          wc.hInstance = GetModuleHandleW(nullptr);
          wc.lpszClassName = L"MavekHungTarget";
          RegisterClassW(&wc);
          HWND h = CreateWindowW(L"MavekHungTarget", L"hung", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 wc.hInstance, nullptr);
          SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
          threadId_ = GetCurrentThreadId();
          hwnd = h;
          MSG m;
          while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
          DestroyWindow(h);
        }) {}
  ~HungWindow() {
    SetEvent(release_);
    WaitFor([&] { return hwnd.load() != nullptr; });
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(release_);
  }
  std::atomic<HWND> hwnd{nullptr};
  std::atomic<bool> entered{false}, answered{false};

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<HungWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self && msg == WM_SYSCOMMAND) {
      self->entered = true;
      WaitForSingleObject(self->release_, INFINITE);
      self->answered = true;
      return 0;
    }
    if (self && msg == WM_APP) return 42;
    return DefWindowProcW(h, msg, wp, lp);
  }
  HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

TEST(StopWaits, AWindowCommandToAHungWindowEndsWhenTheStopComesAndFinishesLater) {
  HungWindow target;
  ASSERT_TRUE(WaitFor([&] { return target.hwnd.load() != nullptr; }));
  win32::Win32Desktop desktop;
  Stopper stopper(desktop);
  const WindowHandle w = win32::FromHwnd(target.hwnd);
  EXPECT_EQ(desktop.SendMessageA(w, WM_APP, 0, 0), 42);  // an answering window answers as before
  std::thread person([&] {
    WaitFor([&] { return target.entered.load(); });
    stopper.Stop();
  });
  desktop.SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  person.join();
  EXPECT_TRUE(target.entered);
  EXPECT_FALSE(target.answered);  // left behind, still hung
}

class StopKeyRoundTrip : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string id = std::to_string(GetCurrentProcessId());
    log = fs::temp_directory_path() / ("mavek-stop-probe-" + id + ".log");
    file = fs::temp_directory_path() / ("mavek-stop-" + id + ".que");
    fs::remove(log);
    probe = std::make_unique<Process>(test::ProbeCommand(log, {100, 120}));
    ASSERT_TRUE(probe->Started());
    ASSERT_TRUE(WaitFor([&] { return (window = TopWindow(probe->Id(), L"MavekProbe")) != nullptr; }));
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    at = origin;
  }
  void TearDown() override {
    if (mavek) {
      if (HWND main = TopWindow(mavek->Id(), L"TfrmMain")) PostMessageW(main, WM_CLOSE, 0, 0);
      WaitFor([&] { return mavek->Ended(); });
      mavek.reset();
    }
    probe.reset();
    std::error_code ec;
    fs::remove(log, ec);
    fs::remove(file, ec);
  }
  void Add(uint8_t code, int32_t param = 0, POINT client = {}) {
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{at.x + client.x, at.y + client.y, code, param, ""}));
  }
  // Plays the queue from the command line, as a shortcut would.
  void RunFromCommandLine() {
    win32::Win32FileSystem files;
    WriteQueueFile(files, file.u16string(), queue);
    mavek = std::make_unique<Process>(L"\"" + test::MavekExe().wstring() + L"\" \"" + file.wstring() + L"\"");
    ASSERT_TRUE(mavek->Started());
  }
  // Plays the queue without a window, as a script would; returns the exit status.
  int PlayForScripts(const std::function<void()>& whileRunning = nullptr) {
    win32::Win32FileSystem files;
    WriteQueueFile(files, file.u16string(), queue);
    const fs::path out = fs::path(file).replace_extension(".out"), err = fs::path(file).replace_extension(".err");
    const int status = test::RunRedirected(
        L"\"" + test::MavekConsoleExe().wstring() + L"\" --play \"" + file.wstring() + L"\"", out, err, [&](DWORD pid) {
          windowShown = windowShown || test::HasVisibleWindow(pid);
          if (whileRunning) whileRunning();
        });
    std::error_code ec;
    fs::remove(out, ec);
    fs::remove(err, ec);
    return status;
  }
  bool MainWindowShown() { return TopWindow(mavek->Id(), L"TfrmMain") != nullptr; }
  size_t Count(const std::string& line) {
    const Lines lines = ReadLines(log);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }

  fs::path log, file;
  std::unique_ptr<Process> probe, mavek;
  HWND window = nullptr;
  POINT at{};
  Queue queue;
  bool windowShown = false;
};

// The queue presses the left button on the probe, then types 'a' a thousand times (about
// 25 s). Pause stops it: after the last whole key the probe receives the left button's
// release and nothing else, the Pause itself never arrives, and the window opens as after
// a run that ended.
TEST_F(StopKeyRoundTrip, PauseStopsACommandLineRunAndReleasesTheLeftButton) {
  Add(ecLeftDown, 0, {20, 20});
  for (int i = 0; i < 1000; ++i) Add(ecKeys, 0x41);
  // The file holds no pause setting: a command-line run waits the field's designed 100 ms
  // after every event.
  RunFromCommandLine();
  ASSERT_TRUE(WaitFor([&] { return Count("KEYUP 0x41") >= 3; }));
  ASSERT_TRUE(test::Person(L"key Pause")) << "xdotool did not start";
  ASSERT_TRUE(WaitFor([&] { return MainWindowShown(); })) << "the window did not open after the stop";
  EXPECT_TRUE(WaitFor([&] { return Count("LUP 20 20") == 1; }));
  const Lines lines = ReadLines(log);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "LDOWN 20 20");
  EXPECT_EQ(lines.back(), "LUP 20 20");
  const auto lastKey = std::find(lines.rbegin(), lines.rend(), "KEYUP 0x41");
  ASSERT_NE(lastKey, lines.rend());
  std::string tail;
  for (auto l = lines.end() - std::min<size_t>(lines.size(), 8); l != lines.end(); ++l) tail += *l + "; ";
  EXPECT_EQ(lastKey - lines.rbegin(), 1) << "more than the release after the last key: " << tail;
  EXPECT_LT(Count("KEYDOWN 0x41"), 1000u) << "played to its end";
  EXPECT_EQ(Count("KEYDOWN 0x13") + Count("KEYUP 0x13"), 0u) << "the stop key reached the target";
}

// The same stop in a windowless run for scripts: the console program releases the left
// button, shows no window at any time and says with exit status 1 that it was stopped.
// The stop key, pressed by the person as xdotool names it, reaches the target neither
// as Pause (0x13), Cancel (0x03) nor Esc (0x1B).
void StopAWindowlessPlay(StopKeyRoundTrip& t, const std::wstring& key) {
  t.Add(ecLeftDown, 0, {20, 20});
  for (int i = 0; i < 1000; ++i) t.Add(ecKeys, 0x41);
  bool pressed = false;
  const int status = t.PlayForScripts([&] {
    if (!pressed && t.Count("KEYUP 0x41") >= 3) {
      pressed = true;
      ASSERT_TRUE(test::Person(L"key " + key)) << "xdotool did not start";
    }
  });
  EXPECT_TRUE(pressed) << "the run ended before the person pressed the stop key";
  EXPECT_EQ(status, kExitStopped);
  EXPECT_FALSE(t.windowShown);
  EXPECT_TRUE(WaitFor([&] { return t.Count("LUP 20 20") == 1; }));
  EXPECT_LT(t.Count("KEYDOWN 0x41"), 1000u) << "played to its end";
  for (const char* vk : {"0x13", "0x3", "0x1B"})
    EXPECT_EQ(t.Count(std::string("KEYDOWN ") + vk) + t.Count(std::string("KEYUP ") + vk), 0u)
        << "the stop key reached the target: " << vk;
}

TEST_F(StopKeyRoundTrip, PauseStopsAWindowlessPlayWithExitStatusOne) { StopAWindowlessPlay(*this, L"Pause"); }

TEST_F(StopKeyRoundTrip, EscStopsAWindowlessPlayWithExitStatusOne) { StopAWindowlessPlay(*this, L"Escape"); }

TEST_F(StopKeyRoundTrip, CtrlBreakStopsAWindowlessPlayWithExitStatusOne) { StopAWindowlessPlay(*this, L"ctrl+Break"); }

// Esc typed by the queue itself is injected: it never stops the run.
TEST_F(StopKeyRoundTrip, AQueueThatTypesEscPlaysToItsEnd) {
  Add(ecLeftClick, 0, {20, 20});
  for (int i = 0; i < 5; ++i) Add(ecKeys, 0x1B);
  Add(ecKeys, 0x41);
  RunFromCommandLine();
  ASSERT_TRUE(WaitFor([&] { return MainWindowShown(); }));
  EXPECT_TRUE(WaitFor([&] { return Count("KEYUP 0x41") == 1; })) << "stopped before its end";
  EXPECT_EQ(Count("KEYDOWN 0x1B"), 5u);
}

// So it does in a run for scripts, which then ends with exit status 0.
TEST_F(StopKeyRoundTrip, AQueueThatTypesEscPlaysToItsEndWithoutAWindow) {
  Add(ecLeftClick, 0, {20, 20});
  for (int i = 0; i < 5; ++i) Add(ecKeys, 0x1B);
  Add(ecKeys, 0x41);
  EXPECT_EQ(PlayForScripts(), 0);
  EXPECT_FALSE(windowShown);
  EXPECT_TRUE(WaitFor([&] { return Count("KEYUP 0x41") == 1; })) << "stopped before its end";
  EXPECT_EQ(Count("KEYDOWN 0x1B"), 5u);
}

}  // namespace
}  // namespace mavek

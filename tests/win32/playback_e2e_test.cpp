// Round trips under Wine: a queue played into the probe window, whose log of what it
// received is compared with the queue. In-process through the engine and the real
// desktop, and through the command-line run of the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/command_line_run.h"
#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/queue/queue.h"
#include "core/queue/queue_file.h"
#include "core/text/queue_text.h"
#include "playback/coords.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "support/fake_ui.h"
#include "ui/playback_report.h"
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

// A click of the left button at a screen point, by synthesized input.
void ClickAt(Desktop& d, POINT p) {
  const int32_t dx = AbsoluteCoord(p.x, d.GetSystemMetrics(SM_CXSCREEN_));
  const int32_t dy = AbsoluteCoord(p.y, d.GetSystemMetrics(SM_CYSCREEN_));
  test::PointerTo(p);  // a press sent before the pointer holds there may land elsewhere
  d.mouse_event(0x8001, dx, dy, 0, 0);
  d.mouse_event(0x8002, dx, dy, 0, 0);
  d.mouse_event(0x8004, dx, dy, 0, 0);
}

// Answers every message box titled "Ошибка!" by clicking its button, from a thread of
// its own while playback waits in the box (of this process or another).
class ErrorAnswerer {
 public:
  ErrorAnswerer(const wchar_t* buttonClass, const wchar_t* buttonText)
      : thread_([this, buttonClass, buttonText] {
          win32::Win32Desktop desktop;
          while (!stop_) {
            HWND box = FindWindowW(nullptr, L"Ошибка!");
            HWND button = box ? test::Descendant(box, buttonClass, buttonText, true) : nullptr;
            if (button && IsWindowVisible(button) && box != last_) {
              RECT r;
              GetWindowRect(button, &r);
              ClickAt(desktop, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
              last_ = box;
              ++answered;
            }
            ::Sleep(20);
          }
        }) {}
  ~ErrorAnswerer() {
    stop_ = true;
    thread_.join();
  }
  std::atomic<int> answered{0};

 private:
  std::atomic<bool> stop_{false};
  HWND last_ = nullptr;
  std::thread thread_;
};

// The message dialog as a system message box: the program's own flat dialog is tested
// through the command-line run below.
class BoxDialogs : public Dialogs {
 public:
  int ShowFlatDialog(const std::u16string& text, MessageKind, DialogButtons) override {
    texts.push_back(text);
    MessageBoxW(nullptr, win32::W(text), L"Ошибка!", MB_OK);
    return mrOk;
  }
  void ShowErrorBox(const std::u16string&) override {}
  void ShowAbout() override {}
  std::optional<std::u16string> RunOpenDialog() override { return std::nullopt; }
  std::optional<std::u16string> RunSaveDialog() override { return std::nullopt; }
  std::vector<std::u16string> texts;
};

// What the probe receives from the queue that both round trips play: client points,
// the wheel where the last button left the pointer, Ctrl+A, the typed text (Cyrillic by
// character value, as VK_PACKET), then the window commands until the window closes.
const Lines kProbeLog = {
    "SYSCOMMAND 0xF120",
    "LDOWN 20 20", "LUP 20 20",
    "RDOWN 60 30", "RUP 60 30",
    "MDOWN 100 40", "MUP 100 40",
    "LDOWN 140 50", "LUP 140 50", "LDBL 140 50", "LUP 140 50",
    "LDOWN 180 60", "LUP 220 80",
    "RDOWN 30 100", "RUP 40 110",
    "MDOWN 50 120", "MUP 60 130",
    "WHEEL -360 60 130",
    "KEYDOWN 0x11", "KEYDOWN 0x41", "CHAR 0x1", "KEYUP 0x41", "KEYUP 0x11",
    "KEYDOWN 0x10", "KEYDOWN 0x48", "CHAR 0x48", "KEYUP 0x48", "KEYUP 0x10",  // H
    "KEYDOWN 0x49", "CHAR 0x69", "KEYUP 0x49",                               // i
    "KEYDOWN 0xBC", "CHAR 0x2C", "KEYUP 0xBC",                               // ,
    "KEYDOWN 0x20", "CHAR 0x20", "KEYUP 0x20",
    "KEYDOWN 0xE7", "CHAR 0x43C", "KEYUP 0xE7",                              // м
    "KEYDOWN 0xE7", "CHAR 0x438", "KEYUP 0xE7",                              // и
    "KEYDOWN 0xE7", "CHAR 0x440", "KEYUP 0xE7",                              // р
    "KEYDOWN 0x10", "KEYDOWN 0x31", "CHAR 0x21", "KEYUP 0x31", "KEYUP 0x10", // !
    "SYSCOMMAND 0xF020", "MINIMIZED",
    "SYSCOMMAND 0xF120", "RESTORED",
    "SYSCOMMAND 0xF060", "CLOSE",
};

class ProbeRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    log = fs::temp_directory_path() / ("mavek-probe-" + std::to_string(GetCurrentProcessId()) + ".log");
    fs::remove(log);
    const std::wstring exe = test::ProbeExe().wstring();
    probe = std::make_unique<Process>(test::ProbeCommand(log, {100, 120}));
    ASSERT_TRUE(probe->Started()) << fs::path(exe).string();
    ASSERT_TRUE(WaitFor([&] { return (window = TopWindow(probe->Id(), L"MavekProbe")) != nullptr; }));
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    at = origin;
  }
  void TearDown() override {
    probe.reset();
    std::error_code ec;
    fs::remove(log, ec);
  }
  // An event at a client point of the probe.
  void Add(Queue& q, uint8_t code, int32_t param = 0, POINT client = {}, std::string caption = "") {
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{at.x + client.x, at.y + client.y, code, param, caption}));
  }
  // A window command to the probe, by its handle and title.
  void AddCommand(Queue& q, uint8_t code) { Add(q, code, handle, {}, MakeCaption(code, "Mavek probe")); }
  // Every kind of event into the probe, then a window command to its handle once it has
  // closed.
  Queue Scenario() {
    handle = HandleToParam(reinterpret_cast<uintptr_t>(window));
    Queue q;
    AddCommand(q, ecRestoreApp);
    Add(q, ecLeftClick, 0, {20, 20});
    Add(q, ecRightClick, 0, {60, 30});
    Add(q, ecMiddleClick, 0, {100, 40});
    Add(q, ecLeftDblClick, 0, {140, 50});
    Add(q, ecLeftDown, 0, {180, 60});
    Add(q, ecMove, 0, {200, 70});
    Add(q, ecLeftUp, 0, {220, 80});
    Add(q, ecRightDown, 0, {30, 100});
    Add(q, ecRightUp, 0, {40, 110});
    Add(q, ecMiddleDown, 0, {50, 120});
    Add(q, ecMiddleUp, 0, {60, 130});
    Add(q, ecWheel, -3, {500, 500});  // turns where the pointer is
    Add(q, ecKeys, 0x141);             // Ctrl+A
    Add(q, ecTypeText, 0, {}, Utf16ToCp1251(u" Набрать текст: Hi, мир!"));
    AddCommand(q, ecMinimizeApp);
    AddCommand(q, ecRestoreApp);
    AddCommand(q, ecCloseApp);
    AddCommand(q, ecMinimizeApp);  // gone by now: the message
    Add(q, ecPause, 5);
    return q;
  }
  std::u16string MissingWindowText() const {
    const std::string n = std::to_string(handle);
    return u"\n\rНе найдено окно [" + std::u16string(n.begin(), n.end()) + u"]";
  }

  fs::path log;
  std::unique_ptr<Process> probe;
  HWND window = nullptr;
  POINT at{};
  int32_t handle = 0;
};

TEST_F(ProbeRoundTrip, EngineInProcess) {
  Queue q = Scenario();
  test::FakeListBox list;
  ProgramValues values;
  values.RepeatCount = 1;
  values.AnywayPause = 40;
  win32::Win32Desktop desktop;
  BoxDialogs dialogs;
  ErrorAnswerer answerer(L"Button", nullptr);
  WindowPlaybackReport report(list, values, dialogs);
  PlaybackContext ctx{q, {values.RepeatCount, values.AnywayPause}, desktop, report};
  PlayQueue(ctx);

  EXPECT_TRUE(WaitFor([&] { return probe->Ended(); }));
  EXPECT_EQ(ReadLines(log), kProbeLog);
  EXPECT_EQ(answerer.answered, 1);
  ASSERT_EQ(dialogs.texts.size(), 1u);
  EXPECT_EQ(dialogs.texts[0], MissingWindowText());
  EXPECT_EQ(list.ItemIndex(), q.Count() - 1);
}

// The same queue from a file, by the program's command-line run: its own message dialog
// is answered by clicking its OK button, and the window opens afterwards.
TEST_F(ProbeRoundTrip, CommandLineRun) {
  const fs::path exe = test::MavekExe();
  const fs::path file = fs::temp_directory_path() / ("mavek-run-" + std::to_string(GetCurrentProcessId()) + ".que");
  const auto path = file.u16string();
  win32::Win32FileSystem files;
  WriteQueueFile(files, path, Scenario());

  ErrorAnswerer answerer(L"TFlatButton", L"OK");
  Process mavek(L"\"" + exe.wstring() + L"\" \"" + file.wstring() + L"\"");
  ASSERT_TRUE(mavek.Started()) << exe.string();
  EXPECT_TRUE(WaitFor([&] { return probe->Ended(); }));
  EXPECT_EQ(ReadLines(log), kProbeLog);
  HWND main = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (main = TopWindow(mavek.Id(), L"TfrmMain")) != nullptr; }));
  EXPECT_EQ(answerer.answered, 1);
  // The load marked the queue saved: closing asks nothing.
  if (main) PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return mavek.Ended(); }));
  fs::remove(file);
}

// The same queue as text, played by the console program without a window: the events
// arrive, no window of its own ever shows, the missing window is a line on standard error
// and exit status 3, and the report has a line per event and a summary.
TEST_F(ProbeRoundTrip, WindowlessPlayOfATextQueue) {
  const std::string stem = "mavek-play-" + std::to_string(GetCurrentProcessId());
  const fs::path dir = fs::temp_directory_path();
  const fs::path file = dir / (stem + ".txt"), report = dir / (stem + ".tsv"), out = dir / (stem + ".out"),
                 err = dir / (stem + ".err");
  std::ofstream(file, std::ios::binary) << QueueToText(Scenario());
  bool windowShown = false;
  const int status = test::RunRedirected(L"\"" + test::MavekConsoleExe().wstring() + L"\" --play \"" + file.wstring() +
                                             L"\" --pause 40 --report \"" + report.wstring() + L"\"",
                                         out, err, [&](DWORD pid) { windowShown = windowShown || test::HasVisibleWindow(pid); });
  EXPECT_EQ(status, kExitNoWindow);
  EXPECT_FALSE(windowShown);
  EXPECT_TRUE(WaitFor([&] { return probe->Ended(); }));
  EXPECT_EQ(ReadLines(log), kProbeLog);
  const Lines errLines = ReadLines(err);
  ASSERT_EQ(errLines.size(), 1u);
  EXPECT_EQ(errLines[0], "Не найдено окно [" + std::to_string(handle) + "]");
  const Lines rows = ReadLines(report);
  ASSERT_EQ(rows.size(), 1 + 20 + 4u);  // header, the events, the summary
  EXPECT_EQ(rows[0], "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us");
  for (int i = 1; i <= 20; ++i) {
    std::istringstream fields(rows[i]);
    std::vector<std::string> f;
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    ASSERT_EQ(f.size(), 6u) << rows[i];
    EXPECT_EQ(f[0], "1");
    EXPECT_EQ(f[1], std::to_string(i));
    EXPECT_EQ(std::stoll(f[5]), std::stoll(f[4]) - std::stoll(f[3])) << rows[i];
  }
  EXPECT_EQ(rows[1].substr(0, 21), "1\t1\trestore-window\t0\t");
  EXPECT_EQ(rows[21], "# events\t20");
  EXPECT_EQ(rows[22].substr(0, 15), "# worst_late_us");
  EXPECT_EQ(rows[23].substr(0, 16), "# median_late_us");
  EXPECT_EQ(rows[24].substr(0, 15), "# late_over_1ms");
  for (const fs::path& p : {file, report, out, err}) fs::remove(p);
}

}  // namespace
}  // namespace mavek

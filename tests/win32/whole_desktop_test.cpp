// The whole desktop under Wine, which shows one monitor and runs every process at one
// integrity level: playback sends the calls it always sent, and the speed factor divides
// the waits of the real program.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line_run.h"
#include "core/queue/queue.h"
#include "playback/coords.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"
#include "support/quiet_report.h"
#include "window_testing.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;

// The real desktop, with every pointer call noted before it is made.
class NotingDesktop : public win32::Win32Desktop {
 public:
  void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) override {
    calls.push_back({flags, dx, dy});
    Win32Desktop::mouse_event(flags, dx, dy, data, extra);
  }
  struct Call {
    uint32_t flags;
    int32_t dx, dy;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
};

class UnplayableLog : public test::QuietReport {
 public:
  void StepUnplayable(const PlaybackStep&, const std::u16string& text) override { unplayable.push_back(text); }
  std::vector<std::u16string> unplayable;
};

TEST(WholeDesktop, OneMonitorIsThePrimaryScreen) {
  win32::Win32Desktop desktop;
  const MonitorLayout monitors = desktop.EnumDisplayMonitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_TRUE(monitors[0].primary);
  EXPECT_EQ(monitors[0].left, 0);
  EXPECT_EQ(monitors[0].top, 0);
  EXPECT_EQ(monitors[0].width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(monitors[0].height, GetSystemMetrics(SM_CYSCREEN));
}

// Corners and the middle of the screen: the primary screen's scale, no VIRTUALDESK flag.
TEST(WholeDesktop, OneMonitorPlaysTheCallsOfBefore) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const POINT points[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}};
  Queue q;
  std::vector<NotingDesktop::Call> expected;
  for (POINT p : points) {
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{p.x, p.y, ecRightClick, 0, ""}));
    const int32_t dx = AbsoluteCoord(p.x, w), dy = AbsoluteCoord(p.y, h);
    for (uint32_t flags : {0x8001u, 0x8008u, 0x8010u}) expected.push_back({flags, dx, dy});
  }
  NotingDesktop desktop;
  UnplayableLog report;
  PlaybackContext ctx{q, {1, 0, {}}, desktop, report};
  EXPECT_FALSE(PlayQueue(ctx));
  EXPECT_EQ(desktop.calls, expected);
  EXPECT_TRUE(report.unplayable.empty());
}

// Every process runs at the same level under Wine: none is above this one.
TEST(WholeDesktop, NoWindowRunsAboveThisProgramUnderWine) {
  test::Process probe(test::ProbeCommand(fs::temp_directory_path() / "mavek-level.log", {50, 50}));
  ASSERT_TRUE(probe.Started());
  HWND window = nullptr;
  ASSERT_TRUE(test::WaitFor([&] { return (window = test::TopWindow(probe.Id(), L"MavekProbe")) != nullptr; }));
  win32::Win32Desktop desktop;
  EXPECT_FALSE(desktop.IntegrityAbove(win32::FromHwnd(window)));
  EXPECT_FALSE(desktop.IntegrityAbove(win32::FromHwnd(GetDesktopWindow())));
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(desktop.WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), win32::FromHwnd(window));
}

// The console program at speed 3: each move is planned 40 / 3 ms after the last one
// began (13333 us, rounded), and no wait ends early.
TEST(WholeDesktop, SpeedDividesTheWaitsOfAWindowlessPlay) {
  const std::string stem = "mavek-speed-" + std::to_string(GetCurrentProcessId());
  const fs::path dir = fs::temp_directory_path();
  const fs::path file = dir / (stem + ".txt"), report = dir / (stem + ".tsv"), out = dir / (stem + ".out"),
                 err = dir / (stem + ".err");
  std::ofstream(file, std::ios::binary) << "mavek-queue 1\nmove 10 10\nmove 20 20\nmove 30 30\npause 30\nmove 40 40\n";
  const int status = test::RunRedirected(L"\"" + test::MavekConsoleExe().wstring() + L"\" --play \"" + file.wstring() +
                                             L"\" --pause 40 --speed 3 --report \"" + report.wstring() + L"\"",
                                         out, err);
  EXPECT_EQ(status, kExitDone);
  const test::Lines rows = test::ReadLines(report);
  ASSERT_EQ(rows.size(), 1 + 5 + 4u);
  std::vector<int64_t> planned, started;
  for (int i = 1; i <= 5; ++i) {
    std::istringstream fields(rows[i]);
    std::vector<std::string> f;
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    ASSERT_EQ(f.size(), 6u) << rows[i];
    planned.push_back(std::stoll(f[3]));
    started.push_back(std::stoll(f[4]));
  }
  const int64_t gaps[] = {13'333, 13'333, 13'333, 10'000 + 13'333};
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(planned[i] - started[i - 1], gaps[i - 1]) << i;
    EXPECT_GE(started[i] - started[i - 1], gaps[i - 1]) << i;
  }
  for (const fs::path& p : {file, report, out, err}) fs::remove(p);
}

}  // namespace
}  // namespace mavek

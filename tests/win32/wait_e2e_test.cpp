// The steps that wait, and the window events found by title, under Wine: text queues played
// by the console program into probe windows that open late, elsewhere, or under handles
// that no longer name them.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line_run.h"
#include "core/record/event.h"
#include "window_testing.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Lines;
using test::Process;
using test::ReadLines;
using test::WaitFor;

// A probe window of a title of its own, started for the test.
struct Probe {
  std::string title;
  fs::path log;
  std::unique_ptr<Process> process;
  HWND window = nullptr;

  POINT Origin() const { return test::ScreenPoint(window, 0, 0); }
  Lines Log() const { return ReadLines(log); }
  bool Logged(size_t lines) const { return Log().size() >= lines; }
};

class WaitE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mavek-wait-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    probes.clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // "Mavek NAME PID": no window of another test run has it.
  static std::string Title(const std::string& name) { return "Mavek " + name + " " + std::to_string(GetCurrentProcessId()); }

  // Starts a probe titled for name, its client area's top left corner at `at`; the log file
  // is named for the start, so that a probe started again under the same title logs apart.
  Probe& Launch(const std::string& name, POINT at) {
    auto p = std::make_unique<Probe>();
    p->title = Title(name);
    p->log = dir / (name + std::to_string(probes.size()) + ".log");
    const std::wstring title(p->title.begin(), p->title.end());
    p->process = std::make_unique<Process>(test::ProbeCommand(p->log, at) + L" --title \"" + title + L"\"");
    probes.push_back(std::move(p));
    return *probes.back();
  }
  // Waits until the probe's window shows.
  static bool Shown(Probe& p) {
    return p.process->Started() &&
           WaitFor([&] { return (p.window = test::TopWindow(p.process->Id(), L"MavekProbe")) != nullptr; });
  }
  Probe& Start(const std::string& name, POINT at) {
    Probe& p = Launch(name, at);
    EXPECT_TRUE(Shown(p)) << p.title;
    return p;
  }

  // Plays the lines as a text queue with `mavekc --play`; its exit status. `whileRunning`
  // is called every few milliseconds with the time since the start.
  int Play(const std::string& lines, const std::function<void(std::chrono::milliseconds)>& whileRunning = nullptr) {
    const fs::path queue = dir / "queue.txt";
    std::ofstream(queue, std::ios::binary) << "mavek-queue 1\n" << lines;
    const auto start = std::chrono::steady_clock::now();
    return test::RunRedirected(
        L"\"" + test::MavekConsoleExe().wstring() + L"\" --play \"" + queue.wstring() + L"\" --report \"" +
            (dir / "report.tsv").wstring() + L"\"",
        dir / "out.txt", dir / "err.txt", [&](DWORD) {
          if (whileRunning)
            whileRunning(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
        });
  }

  static std::string Click(POINT screen) {
    return "click left " + std::to_string(screen.x) + " " + std::to_string(screen.y) + "\n";
  }
  static std::string Handle(HWND w) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(HandleToParam(reinterpret_cast<uintptr_t>(w))));
    return text;
  }

  // Clicks the probe at a client point from the test, after whatever reached it before:
  // input keeps its order, so once this click is logged, no earlier input is on its way.
  static void Mark(Probe& p, POINT client) {
    test::ClickAt(p.window, client.x, client.y);
    const std::string up = "LUP " + std::to_string(client.x) + " " + std::to_string(client.y);
    EXPECT_TRUE(WaitFor([&] {
      const Lines log = p.Log();
      return !log.empty() && log.back() == up;
    })) << p.title;
  }

  fs::path dir;
  std::vector<std::unique_ptr<Probe>> probes;
};

TEST_F(WaitE2e, AWaitThatTimesOutStopsThePlayBeforeTheNextStep) {
  Probe& probe = Start("target", {100, 120});
  const POINT o = probe.Origin();
  const std::string absent = Title("absent");
  const int status = Play(Click({o.x + 10, o.y + 10}) + "wait-window appears 300 0 0 stay \"" + absent + "\"\n" +
                          Click({o.x + 30, o.y + 30}));
  EXPECT_EQ(status, kExitUnplayable);
  EXPECT_EQ(ReadLines(dir / "err.txt"), Lines{"Не дождались окна «" + absent + "» (0,3 с)"});
  const Lines report = ReadLines(dir / "report.tsv");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "# not_played\t1\t2");  // the wait itself
  Mark(probe, {50, 50});
  EXPECT_EQ(probe.Log(), (Lines{"LDOWN 10 10", "LUP 10 10", "LDOWN 50 50", "LUP 50 50"}));
}

// The window is made where the decoy stands; it opens 2 s after the play began, 90 px right
// and 120 px down (150 px away), over part of the decoy. Clicks that did not follow it would
// land on the decoy, and clicks played before it opened too.
TEST_F(WaitE2e, ClicksAfterAWaitFollowAWindowThatOpensLateElsewhere) {
  Probe& decoy = Start("decoy", {100, 120});
  const POINT recorded = decoy.Origin();
  const POINT moved{recorded.x + 90, recorded.y + 120};
  const std::string late = Title("late");
  const std::vector<POINT> clicks{{40, 150}, {300, 200}, {5, 410}};  // client points
  std::string queue = "wait-window appears 20000 " + std::to_string(recorded.x) + " " + std::to_string(recorded.y) +
                      " follow \"" + late + "\"\n";
  for (const POINT& c : clicks) queue += Click({recorded.x + c.x, recorded.y + c.y});
  Probe* opened = nullptr;
  const int status = Play(queue, [&](std::chrono::milliseconds since) {
    if (!opened && since >= 2s) opened = &Launch("late", moved);
  });
  EXPECT_EQ(status, kExitDone);
  EXPECT_EQ(ReadLines(dir / "err.txt"), Lines{});
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(Shown(*opened));
  EXPECT_EQ(opened->Origin().x, moved.x);
  EXPECT_EQ(opened->Origin().y, moved.y);
  ASSERT_TRUE(WaitFor([&] { return opened->Logged(2 * clicks.size()); }));
  const Lines log = opened->Log();
  ASSERT_EQ(log.size(), 2 * clicks.size());
  for (size_t i = 0; i < clicks.size(); ++i) {
    const POINT c = clicks[i];
    for (size_t half = 0; half < 2; ++half) {
      const std::string& line = log[2 * i + half];
      char what[8] = {};
      int x = -1000, y = -1000;
      ASSERT_EQ(std::sscanf(line.c_str(), "%7s %d %d", what, &x, &y), 3) << line;
      EXPECT_STREQ(what, half ? "LUP" : "LDOWN");
      EXPECT_NEAR(x, c.x, 1) << line;
      EXPECT_NEAR(y, c.y, 1) << line;
    }
  }
  Mark(decoy, {20, 60});  // left of the late window
  EXPECT_EQ(decoy.Log(), (Lines{"LDOWN 20 60", "LUP 20 60"}));
}

// The probe that was recorded has gone; another of its title lives under another handle.
TEST_F(WaitE2e, ACloseEventWhoseHandleNamesNoWindowClosesTheWindowOfItsTitle) {
  Probe& gone = Start("closing", {100, 120});
  const HWND stale = gone.window;
  PostMessageW(stale, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return gone.process->Ended(); }));
  ASSERT_FALSE(IsWindow(stale));
  Probe& live = Start("closing", {200, 160});
  ASSERT_NE(live.window, stale);
  EXPECT_EQ(Play("close-window " + Handle(stale) + " \"" + live.title + "\"\n"), 0);
  EXPECT_TRUE(WaitFor([&] { return live.process->Ended(); }));
  EXPECT_EQ(live.Log(), (Lines{"SYSCOMMAND 0xF060", "CLOSE"}));
  EXPECT_EQ(ReadLines(dir / "err.txt"), Lines{});
}

// The stored handle now names a window of another title: the command goes to the window of
// the stored title, sent and handled before the play ends.
TEST_F(WaitE2e, AMinimizeEventLeavesAWindowOfAnotherTitleAlone) {
  Probe& other = Start("other", {60, 60});
  Probe& target = Start("target", {400, 300});
  EXPECT_EQ(Play("minimize-window " + Handle(other.window) + " \"" + target.title + "\"\n"), 0);
  EXPECT_TRUE(IsIconic(target.window));
  EXPECT_FALSE(IsIconic(other.window));
  EXPECT_EQ(target.Log(), (Lines{"SYSCOMMAND 0xF020", "MINIMIZED"}));
  EXPECT_EQ(other.Log(), Lines{});
  EXPECT_EQ(ReadLines(dir / "err.txt"), Lines{});
}

}  // namespace
}  // namespace mavek

namespace mavek {
namespace {

// Labels, jumps and waits that may miss, played by the console program into a probe.
TEST_F(WaitE2e, ALoopOfThreeClicks) {
  Probe& probe = Start("loop", {100, 120});
  const POINT o = probe.Origin();
  // Clicks apart by more than the double click's time, so that each is a click of its own.
  EXPECT_EQ(Play("label \"a\"\n" + Click({o.x + 10, o.y + 10}) + "pause 700\ngoto always 2 \"a\"\n"), 0);
  Mark(probe, {50, 50});
  EXPECT_EQ(probe.Log(), (Lines{"LDOWN 10 10", "LUP 10 10", "LDOWN 10 10", "LUP 10 10", "LDOWN 10 10", "LUP 10 10",
                                "LDOWN 50 50", "LUP 50 50"}));
}

// A pop-up that comes only sometimes: an optional wait, and a jump past the click that
// answers it, taken when the wait missed or when it held.
TEST_F(WaitE2e, AnOptionalWaitAndAJumpPastAClick) {
  Probe& probe = Start("popup", {100, 120});
  const POINT o = probe.Origin();
  const auto skip = [&](int at) { return "label \"дальше\"\n" + Click({o.x + at, o.y + at}); };
  // Missed: the run goes on, and the jump on a miss is taken.
  EXPECT_EQ(Play("wait-window appears 300 0 0 stay \"" + Title("absent") + "\" optional\n" +
                 "goto if-missed 0 \"дальше\"\n" + Click({o.x + 10, o.y + 10}) + skip(30)),
            0);
  EXPECT_EQ(ReadLines(dir / "err.txt"), Lines{});
  // Held: the jump on a hold is taken past another click.
  EXPECT_EQ(Play("wait-window appears 5000 0 0 stay \"" + probe.title + "\" optional\n" +
                 "goto if-held 0 \"дальше\"\n" + Click({o.x + 20, o.y + 20}) + skip(40)),
            0);
  Mark(probe, {50, 50});
  EXPECT_EQ(probe.Log(), (Lines{"LDOWN 30 30", "LUP 30 30", "LDOWN 40 40", "LUP 40 40", "LDOWN 50 50", "LUP 50 50"}));
}

// A loop without a limit ends by a person's Pause, with status 1.
TEST_F(WaitE2e, ALoopWithoutALimitEndsByAPersonsPause) {
  Probe& probe = Start("endless", {100, 120});
  const POINT o = probe.Origin();
  bool pressed = false;
  const int status = Play("label \"a\"\n" + Click({o.x + 10, o.y + 10}) + "pause 50\ngoto always 0 \"a\"\n",
                          [&](std::chrono::milliseconds) {
                            if (!pressed && probe.Log().size() >= 6) {
                              pressed = true;
                              ASSERT_TRUE(test::Person(L"key Pause")) << "xdotool did not start";
                            }
                          });
  EXPECT_TRUE(pressed) << "the run ended before the person pressed Pause";
  EXPECT_EQ(status, kExitStopped);
}

// A jump to no label stops the run before any input, naming the step.
TEST_F(WaitE2e, AJumpToNoLabelSendsNothing) {
  Probe& probe = Start("nolabel", {100, 120});
  const POINT o = probe.Origin();
  EXPECT_EQ(Play(Click({o.x + 10, o.y + 10}) + "goto always 0 \"нет\"\n"), 4);
  EXPECT_EQ(ReadLines(dir / "err.txt"), Lines{"Шаг 2: нет метки «нет». Воспроизведение не начато."});
  EXPECT_TRUE(fs::exists(dir / "report-stop.png"));
  Mark(probe, {50, 50});
  EXPECT_EQ(probe.Log(), (Lines{"LDOWN 50 50", "LUP 50 50"}));
}

std::string Utf8(const wchar_t* text) {
  char out[1024] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
  return out;
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// A required wait that misses with --report: status 4, the picture of the whole screen
// beside the report, and the report's summary names the step and the window in front.
TEST_F(WaitE2e, ARequiredWaitThatMissesLeavesThePictureAndTheReport) {
  Probe& probe = Start("stopped", {100, 120});
  const POINT o = probe.Origin();
  const std::string absent = Title("absent");
  EXPECT_EQ(Play(Click({o.x + 10, o.y + 10}) + "wait-window appears 300 0 0 stay \"" + absent + "\"\n"), 4);
  std::ifstream in(dir / "report-stop.png", std::ios::binary);
  ASSERT_TRUE(in) << "no picture";
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 8u + 25u + 12u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian32(png, 16), static_cast<uint32_t>(GetSystemMetrics(SM_CXVIRTUALSCREEN)));
  EXPECT_EQ(BigEndian32(png, 20), static_cast<uint32_t>(GetSystemMetrics(SM_CYVIRTUALSCREEN)));
  EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12)) << "the picture is whole";
  // The window in front as the stop found it: the probe, just clicked, or what the system put there.
  const HWND front = GetForegroundWindow();
  wchar_t title[256] = {}, cls[256] = {};
  GetWindowTextW(front, title, 256);
  GetClassNameW(front, cls, 256);
  const Lines report = ReadLines(dir / "report.tsv");
  ASSERT_GE(report.size(), 5u);
  EXPECT_EQ(report.back(), "# not_played\t1\t2");
  const Lines summary(report.end() - 5, report.end() - 1);
  EXPECT_EQ(summary[0], "# stop_kind\twait-window");
  EXPECT_EQ(summary[1], "# stop_reason\tНе дождались окна «" + absent + "» (0,3 с)");
  EXPECT_EQ(summary[2], "# front_window\t" + Utf8(title) + "\t" + Utf8(cls));
  EXPECT_NE(summary[2], "# front_window\t\t") << "a window was in front";
  EXPECT_EQ(summary[3].substr(0, 15), "# stop_picture\t");
  EXPECT_TRUE(summary[3].ends_with("report-stop.png"));
}

}  // namespace
}  // namespace mavek

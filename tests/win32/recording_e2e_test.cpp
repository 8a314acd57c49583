// Recording under Wine with xdotool as the person over the probe window: the queue the
// recorder lists, and that queue played back into the probe, which must receive what the
// person gave it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/recording_hooks.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Logged {
  std::string what;  // the line without its time
  long time = 0;
};

std::vector<Logged> Timed(const Lines& lines) {
  std::vector<Logged> out;
  for (const std::string& l : lines) {
    const size_t at = l.rfind(" @");
    out.push_back({l.substr(0, at), at == std::string::npos ? 0 : std::atol(l.c_str() + at + 2)});
  }
  return out;
}

// What playback must give the probe again: buttons, wheel turns (consecutive ones summed,
// since close notches become one event), key presses and characters; with their times.
std::vector<Logged> InputOf(const std::vector<Logged>& log) {
  std::vector<Logged> out;
  for (const Logged& l : log) {
    if (l.what.rfind("WHEEL ", 0) == 0 && !out.empty() && out.back().what.rfind("WHEEL ", 0) == 0) {
      int a = 0, b = 0, x = 0, y = 0;
      std::sscanf(out.back().what.c_str(), "WHEEL %d", &a);
      std::sscanf(l.what.c_str(), "WHEEL %d %d %d", &b, &x, &y);
      out.back().what = "WHEEL " + std::to_string(a + b) + " " + std::to_string(x) + " " + std::to_string(y);
      continue;
    }
    // Key releases are left out: a person lets the keys of a chord go in any order, playback
    // in the reverse order of their presses.
    for (const char* kind : {"LDOWN", "LUP", "LDBL", "RDOWN", "RUP", "MDOWN", "MUP", "WHEEL", "KEYDOWN", "CHAR"}) {
      if (l.what.rfind(std::string(kind) + " ", 0) == 0) {
        out.push_back(l);
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> What(const std::vector<Logged>& log) {
  std::vector<std::string> out;
  for (const Logged& l : log) out.push_back(l.what);
  return out;
}

// The time from the last line `from` to the next line `to`.
long Gap(const std::vector<Logged>& log, const std::string& from, const std::string& to) {
  long start = -1;
  for (const Logged& l : log) {
    if (l.what == from) start = l.time;
    if (l.what == to && start >= 0) return l.time - start;
  }
  return -1;
}

class RecordingEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    log = fs::temp_directory_path() / ("mavek-record-" + std::to_string(GetCurrentProcessId()) + ".log");
    fs::remove(log);
    // Small and in the corner, clear of the editor's window, which playback leaves in place.
    probe = std::make_unique<Process>(ProbeCommand(log, {20, 20}) + L" --size 260 200 --times");
    ASSERT_TRUE(probe->Started());
    ASSERT_TRUE(WaitFor([&] { return (target = TopWindow(probe->Id(), L"MavekProbe")) != nullptr; }));
    program = std::make_unique<win32::Program>(win32::ProgramServices{desktop, dialogs, files}, std::nullopt);
    main().OnClose = [] {};
    ASSERT_TRUE(ShowInFront(main().hwnd()));
  }
  void TearDown() override {
    program.reset();
    probe.reset();
    std::error_code ec;
    fs::remove(log, ec);
  }
  win32::MainWindow& main() { return program->Main(); }

  // Keys that the person holds down, let go when the test ends at the latest: a key left
  // held on the display repeats into the tests that follow.
  class HeldKeys {
   public:
    HeldKeys(RecordingEndToEnd& test, std::wstring keys) : test_(test), keys_(std::move(keys)) {}
    ~HeldKeys() { Release(); }
    bool Press() { return held_ = Person(L"keydown " + keys_); }
    // Returns once the release has been handled.
    bool Release() { return !std::exchange(held_, false) || test_.ThenA(L"keyup " + keys_); }

   private:
    RecordingEndToEnd& test_;
    const std::wstring keys_;
    bool held_ = false;
  };

  // The probe's lines that are `what`, their times left out.
  size_t Count(const std::string& what) {
    const std::vector<std::string> all = What(Timed(ReadLines(log)));
    return static_cast<size_t>(std::count(all.begin(), all.end(), what));
  }
  // Runs the person's script, then a press of A, and waits until A's release reaches the
  // probe: all that the script gave has been handled by then. A is pressed as a person
  // would (window 0: not sent to a window the script searched for). This thread's messages
  // are handled meanwhile, since keys may come to its windows as well.
  bool ThenA(const std::wstring& script) {
    const size_t before = Count("KEYUP 0x41");
    return Person(script + L" key --window 0 a") && PumpUntil([&] { return Count("KEYUP 0x41") > before; });
  }
  // The probe in front, with the keyboard. The display's focus follows the window in front
  // only when Wine's guess of the display's clock allows it, so it is moved as well.
  bool ProbeHasTheKeys() {
    SetForegroundWindow(target);
    return PumpUntil([&] { return GetForegroundWindow() == target; }) &&
           ThenA(L"search --sync --onlyvisible --name \"^Mavek probe$\" windowfocus --sync");
  }
  POINT At(int x, int y) { return ScreenPoint(target, x, y); }
  std::wstring Point(int x, int y) {
    const POINT p = At(x, y);
    return std::to_wstring(p.x) + L" " + std::to_wstring(p.y);
  }
  std::string Label(uint8_t code, int x, int y) {
    const POINT p = At(x, y);
    return EventLabel(TQueueEvent{p.x, p.y, code, 0, MakeCaption(code, "")});
  }

  fs::path log;
  std::unique_ptr<Process> probe;
  HWND target = nullptr;
  win32::Win32Desktop desktop;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
};

// The hooks alone: the person's input reaches them as not injected, in screen points, and
// Pause/Break ends the recording without reaching the probe.
TEST_F(RecordingEndToEnd, HooksTakeThePersonsInputAndKeepPauseForThemselves) {
  win32::RecordingHooks hooks;
  ASSERT_TRUE(hooks.Installed());
  ASSERT_TRUE(test::Person(L"mousemove " + Point(50, 60) + L" click 1 key Pause"));
  EXPECT_TRUE(WaitFor([&] { return hooks.Ended(); }));
  std::vector<win32::RawInput> taken;
  std::vector<win32::SeenWindow> windows;
  hooks.Take(taken, windows);
  bool moved = false, pressed = false;
  for (const win32::RawInput& in : taken) {
    EXPECT_FALSE(in.flags & LLMHF_INJECTED);
    if (in.message == WM_MOUSEMOVE && in.pt.x == At(50, 60).x && in.pt.y == At(50, 60).y) moved = true;
    if (in.message == WM_LBUTTONDOWN) pressed = true;
    EXPECT_FALSE(in.keyboard && in.vk == VK_PAUSE);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(WaitFor([&] { return ReadLines(log).size() >= 2; }));
  for (const std::string& line : ReadLines(log)) EXPECT_EQ(line.find("0x13"), std::string::npos) << line;
}

// The recording ends at the end key's press, and its release comes later: the hooks stay
// for it, so that it reaches no program either, and then go by themselves. Pause, and
// Ctrl+Break, which comes as Cancel and goes up as Pause once Ctrl is let go.
TEST_F(RecordingEndToEnd, TheEndKeysReleaseReachesNoProgramAfterTheEnd) {
  for (const wchar_t* keys : {L"Pause", L"ctrl+Break"}) {
    SCOPED_TRACE(std::string(keys, keys + wcslen(keys)));
    ASSERT_TRUE(ProbeHasTheKeys()) << "xdotool is missing, or the probe did not get the keyboard";
    win32::RecordingHooks hooks;
    ASSERT_TRUE(hooks.Installed());
    HeldKeys end(*this, keys);
    ASSERT_TRUE(end.Press());
    ASSERT_TRUE(PumpUntil([&] { return hooks.Ended(); }));
    hooks.Close();
    EXPECT_FALSE(hooks.WaitForRelease(0)) << "the hooks went before the release";
    ASSERT_TRUE(end.Release());
    EXPECT_TRUE(PumpUntil([&] { return hooks.WaitForRelease(0); })) << "the hooks stayed after the release";
  }
  for (const char* key : {"0x13", "0x3"})
    EXPECT_EQ(Count(std::string("KEYDOWN ") + key) + Count(std::string("KEYUP ") + key), 0u)
        << "the end key reached the probe: " << key;
}

// Hooks that wait for a release that does not come go when their owner gives up on it.
TEST_F(RecordingEndToEnd, HooksWaitingForTheReleaseGoWhenDestroyed) {
  ASSERT_TRUE(ProbeHasTheKeys()) << "xdotool is missing, or the probe did not get the keyboard";
  HeldKeys end(*this, L"Pause");
  {
    win32::RecordingHooks hooks;
    ASSERT_TRUE(hooks.Installed());
    ASSERT_TRUE(end.Press());
    ASSERT_TRUE(PumpUntil([&] { return hooks.Ended(); }));
    hooks.Close();
    EXPECT_FALSE(hooks.WaitForRelease(0));
  }
  ASSERT_TRUE(end.Release());
  EXPECT_EQ(Count("KEYUP 0x13"), 1u) << "the release found hooks still in place";
}

TEST_F(RecordingEndToEnd, RecordsThePersonAndPlaysItBackIntoTheProbe) {
  // "Запись" minimizes the editor, with the hooks in place.
  PostMessageW(main().btnRecord.hwnd(), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(main().hwnd()) != FALSE; }));

  // The person: a move and a rest, a click, a double click, a drag, two wheel notches,
  // Ctrl+A, "Hello", a rest of 600 ms, Enter, and Pause to end.
  const std::wstring script =
      L"mousemove " + Point(40, 40) + L" sleep 0.8 "
      L"mousemove " + Point(80, 60) + L" click 1 sleep 0.7 "
      L"mousemove " + Point(140, 60) + L" click --repeat 2 --delay 80 1 sleep 0.7 "
      L"mousemove " + Point(40, 120) + L" mousedown 1 sleep 0.05 "
      L"mousemove " + Point(70, 130) + L" sleep 0.12 mousemove " + Point(100, 140) + L" sleep 0.12 "
      L"mousemove " + Point(130, 150) + L" sleep 0.12 mousemove " + Point(160, 160) + L" sleep 0.12 "
      L"mouseup 1 sleep 0.7 "
      L"mousemove " + Point(200, 100) + L" click --repeat 2 --delay 60 4 sleep 0.7 "
      L"key ctrl+a sleep 0.3 key --delay 60 shift+h e l l o sleep 0.6 key Return sleep 0.3 key Pause";
  ASSERT_TRUE(test::Person(script)) << "xdotool is missing";
  // Pause ends the recording: the window comes back with the queue.
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(main().hwnd()) && main().Handlers().queue().Count() > 0; }, 60s))
      << "minimized " << IsIconic(main().hwnd()) << ", " << main().Handlers().queue().Count() << " events, the probe logged "
      << ReadLines(log).size() << " lines, " << dialogs.calls.size() << " messages: " << [&] {
           std::string all;
           for (const std::string& l : ReadLines(log)) all += l + "\n";
           return all;
         }();
  EXPECT_TRUE(dialogs.calls.empty()) << "something was not recorded";
  const std::vector<Logged> recorded = InputOf(Timed(ReadLines(log)));

  // The queue list: the recorded events, pauses between them.
  const Queue& q = main().Handlers().queue();
  std::vector<std::string> labels, pauses;
  int dragMoves = 0;
  for (int i = 0; i < q.Count(); ++i) {
    const TQueueEvent& e = q.At(i);
    if (e.EventCode == ecPause) continue;
    const std::string label = EventLabel(e);
    if (e.EventCode == ecMove && !labels.empty() && labels.back() == Label(ecLeftDown, 40, 120)) {
      ++dragMoves;  // the drag's path, sampled: counted, not compared
      continue;
    }
    labels.push_back(label);
  }
  auto cp = [](const char16_t* s) { return Utf16ToCp1251(s); };
  const std::vector<std::string> expected = {
      Label(ecMove, 40, 40),
      cp(u" Ждать окно: Mavek probe (появится, 10 с)"),
      Label(ecLeftClick, 80, 60),
      Label(ecLeftDblClick, 140, 60),
      Label(ecLeftDown, 40, 120),
      Label(ecLeftUp, 160, 160),
      Label(ecMove, 200, 100),
      cp(u" Прокрутить ролик: 2"),
      cp(u" Нажать клавишу/комбинацию: Ctrl A"),
      cp(u" Набрать текст: Hello"),
      cp(u" Нажать клавишу/комбинацию: ENTER"),
  };
  auto show = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) {
      const std::u16string w = Cp1251ToUtf16(l);
      char utf8[256] = {};
      WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(w.c_str()), -1, utf8, sizeof utf8, nullptr, nullptr);
      s += std::string(utf8) + "\n";
    }
    return s;
  };
  EXPECT_EQ(labels, expected) << show(labels);
  EXPECT_GE(dragMoves, 2);
  EXPECT_FALSE(program->Values().QueueSaved);
  Settle();
  SaveShot(ShootWindow(main().hwnd()), "recorded-queue");

  // Played back, the probe receives the same input at the same client points, and the
  // rest before Enter comes back within the queue's pause and 30 ms.
  const size_t before = ReadLines(log).size();
  main().Handlers().btnStartClick(nullptr);
  std::vector<Logged> played;
  EXPECT_TRUE(WaitFor([&] {
    const Lines all = ReadLines(log);
    played = InputOf(Timed(Lines(all.begin() + static_cast<long>(std::min(before, all.size())), all.end())));
    return What(played) == What(recorded);
  })) << "recorded " << recorded.size() << " lines, played " << played.size();
  const long restRecorded = Gap(recorded, "KEYDOWN 0x4F", "KEYDOWN 0xD");
  const long restPlayed = Gap(played, "KEYDOWN 0x4F", "KEYDOWN 0xD");
  EXPECT_GE(restRecorded, 600);
  EXPECT_NEAR(restPlayed, restRecorded, program->Values().AnywayPause + 30);
}

// A recording across two windows holds a wait for each, before the input that goes into
// it: "appears" before a click, "in front" before keys into a window that came to the
// front without one. Played back with one window moved and the other opening late and
// elsewhere, each receives what it received while recorded, at the same client points.
TEST_F(RecordingEndToEnd, ARecordingAcrossTwoWindowsWaitsForThemAndFollowsThemWhenMoved) {
  const fs::path log2 = log.parent_path() / ("mavek-record-2-" + std::to_string(GetCurrentProcessId()) + ".log");
  fs::remove(log2);
  Process second(ProbeCommand(log2, {320, 20}) + L" --size 260 200 --times --title \"Mavek second probe\"");
  ASSERT_TRUE(second.Started());
  HWND other = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (other = TopWindow(second.Id(), L"MavekProbe")) != nullptr; }));
  auto at = [](HWND w, int x, int y) {
    const POINT p = ScreenPoint(w, x, y);
    return std::to_wstring(p.x) + L" " + std::to_wstring(p.y);
  };
  auto inputOf = [](const fs::path& file, size_t from) {
    const Lines all = ReadLines(file);
    return What(InputOf(Timed(Lines(all.begin() + static_cast<long>(std::min(from, all.size())), all.end()))));
  };

  PostMessageW(main().btnRecord.hwnd(), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(main().hwnd()) != FALSE; }));
  // A click and a key into each probe; then the first comes to the front with no click
  // (the test brings it, and confirms it with a press of A), and takes a key.
  ASSERT_TRUE(test::Person(L"mousemove " + at(target, 60, 50) + L" click 1 sleep 0.3 key x sleep 0.3 "
                           L"mousemove " + at(other, 70, 40) + L" click 1 sleep 0.3 key y sleep 0.3"))
      << "xdotool is missing";
  ASSERT_TRUE(PumpUntil([&] { return inputOf(log2, 0).size() >= 4; })) << "the second probe missed the person's input";
  ASSERT_TRUE(ProbeHasTheKeys());
  ASSERT_TRUE(test::Person(L"key z sleep 0.3 key Pause"));
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(main().hwnd()) && main().Handlers().queue().Count() > 0; }, 60s));
  EXPECT_TRUE(dialogs.calls.empty()) << "something was not recorded";
  const std::vector<std::string> recorded1 = inputOf(log, 0), recorded2 = inputOf(log2, 0);

  const Queue& q = main().Handlers().queue();
  std::vector<std::string> waits;
  for (int i = 0; i < q.Count(); ++i) {
    const TQueueEvent& e = q.At(i);
    if (e.EventCode != ecWaitWindow) continue;
    waits.push_back(EventLabel(e));
    EXPECT_TRUE(PointsFollowWindow(e)) << EventLabel(e);
    const POINT origin = ScreenPoint(EventLabel(e).find("second") != std::string::npos ? other : target, 0, 0);
    EXPECT_EQ(std::make_pair(e.X, e.Y), std::make_pair(static_cast<int32_t>(origin.x), static_cast<int32_t>(origin.y))) << EventLabel(e);
  }
  auto cp = [](const char16_t* s) { return Utf16ToCp1251(s); };
  EXPECT_EQ(waits, (std::vector<std::string>{cp(u" Ждать окно: Mavek probe (появится, 10 с)"),
                                             cp(u" Ждать окно: Mavek second probe (появится, 10 с)"),
                                             cp(u" Ждать окно: Mavek probe (впереди, 10 с)")}));

  // The first probe moves; the second closes, and opens again elsewhere once the replay has
  // played into the first, while the wait for it waits.
  SetWindowPos(target, nullptr, 170, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessageW(other, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return second.Ended(); }));
  const fs::path log3 = log2.parent_path() / (log2.stem().string() + "-again.log");
  fs::remove(log3);
  const size_t before1 = ReadLines(log).size();
  const auto firstPart = std::find(recorded1.begin(), recorded1.end(), "CHAR 0x78");
  ASSERT_NE(firstPart, recorded1.end());
  const std::vector<std::string> beforeTheSecond(recorded1.begin(), firstPart + 1);
  // Playback runs on this thread; the other windows come from another: the second probe
  // once the first has its key, and then the first comes to the front by itself once the
  // second has its key.
  std::unique_ptr<Process> again;
  bool broughtToFront = false;
  std::thread others([&] {
    if (!WaitFor([&] { return SameInputNear(inputOf(log, before1), beforeTheSecond); })) return;
    again = std::make_unique<Process>(ProbeCommand(log3, {560, 180}) +
                                      L" --size 260 200 --times --title \"Mavek second probe\"");
    broughtToFront = WaitFor([&] { return SameInputNear(inputOf(log3, 0), recorded2); }) && SetForegroundWindow(target) &&
                     test::Person(L"search --sync --onlyvisible --name \"^Mavek probe$\" windowfocus --sync");
  });
  main().Handlers().btnStartClick(nullptr);
  others.join();
  EXPECT_TRUE(broughtToFront);
  EXPECT_TRUE(dialogs.calls.empty()) << Utf16ToCp1251(dialogs.calls.back().text);
  // Each probe receives what it received while recorded, at the same client points.
  Lines played1, played2;
  EXPECT_TRUE(WaitFor([&] {
    played1 = inputOf(log, before1);
    played2 = inputOf(log3, 0);
    return SameInputNear(played1, recorded1) && SameInputNear(played2, recorded2);
  })) << ::testing::PrintToString(played1) << " against " << ::testing::PrintToString(recorded1) << "\n"
      << ::testing::PrintToString(played2) << " against " << ::testing::PrintToString(recorded2);
  again.reset();
  std::error_code ec;
  fs::remove(log3, ec);
  fs::remove(log2, ec);
}

// A click that closes its window (a dialog's button) belongs to that window, though it has
// gone by the time the program's thread takes the click: this thread, on which the
// recorder takes the hooks' events, handles no message until the window has gone.
TEST_F(RecordingEndToEnd, AClickThatClosesItsWindowWaitsForThatWindow) {
  Process dialog(ProbeCommand(L"", {60, 60}) + L" --size 120 80 --close-on-click --title \"Mavek closing probe\"");
  ASSERT_TRUE(dialog.Started());
  HWND closing = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (closing = TopWindow(dialog.Id(), L"MavekProbe")) != nullptr; }));
  const POINT p = ScreenPoint(closing, 30, 30);
  ASSERT_EQ(GetAncestor(WindowFromPoint(p), GA_ROOT), closing);
  PostMessageW(main().btnRecord.hwnd(), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(main().hwnd()) != FALSE; }));
  ASSERT_TRUE(test::Person(L"mousemove " + std::to_wstring(p.x) + L" " + std::to_wstring(p.y) +
                           L" mousedown 1 sleep 0.2 mouseup 1 sleep 0.3 key Pause"))
      << "xdotool is missing";
  ASSERT_TRUE(WaitFor([&] { return dialog.Ended(); })) << "the click did not close the probe";
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(main().hwnd()) && main().Handlers().queue().Count() > 0; }, 60s));
  const Queue& q = main().Handlers().queue();
  std::vector<std::string> labels;
  for (int i = 0; i < q.Count(); ++i) labels.push_back(EventLabel(q.At(i)));
  EXPECT_EQ(labels, (std::vector<std::string>{Utf16ToCp1251(u" Ждать окно: Mavek closing probe (появится, 10 с)"),
                                              EventLabel(TQueueEvent{p.x, p.y, ecLeftClick, 0, MakeCaption(ecLeftClick, "")})}));
}

}  // namespace
}  // namespace mavek::test

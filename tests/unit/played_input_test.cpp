// The played roles, each over a fake of its own role alone: a stop is asked for before every
// call that sends input, waits or commands a window, and again after a wait or a message,
// which a stop ends early, so that nothing follows a stop that came during them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "playback/played_input.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

struct StopFlag : StopSignal {
  bool stopped = false;
  bool Stopped() const override { return stopped; }
};

// Every wait, and every message, is where the person presses the stop key.
struct StoppedDuringWaits : DesktopClock {
  explicit StoppedDuringWaits(StopFlag& s) : stop(s) {}
  void Sleep(uint32_t) override { Wait("Sleep"); }
  void SleepMicroseconds(uint64_t) override { Wait("SleepMicroseconds"); }
  void SleepCoarse(uint32_t) override { Wait("SleepCoarse"); }
  uint32_t SleepCoarseLateMs() override { return 0; }
  int64_t SteadyMicroseconds() override { return 0; }
  void Wait(const char* name) {
    calls.push_back(name);
    stop.stopped = true;
  }
  StopFlag& stop;
  Calls calls;
};

struct StoppedDuringMessages : WindowCommands {
  explicit StoppedDuringMessages(StopFlag& s) : stop(s) {}
  intptr_t SendMessageA(WindowHandle, uint32_t, uintptr_t, intptr_t) override {
    calls.push_back("SendMessageA");
    stop.stopped = true;
    return 0;
  }
  bool SetForegroundWindow(WindowHandle) override {
    calls.push_back("SetForegroundWindow");
    return true;
  }
  StopFlag& stop;
  Calls calls;
};

struct Case {
  const char* what;
  std::function<void(PlayedClock&, PlayedWindowCommands&)> call;
  Calls made;  // by the fakes, before the stop is thrown
};

TEST(PlayedRoles, AStopDuringAWaitOrAMessageIsThrownAfterItAndBeforeTheNextCall) {
  const Case cases[] = {
      {"Sleep", [](PlayedClock& c, PlayedWindowCommands&) { c.Sleep(5); }, {"Sleep"}},
      {"SleepMicroseconds", [](PlayedClock& c, PlayedWindowCommands&) { c.SleepMicroseconds(5); }, {"SleepMicroseconds"}},
      {"SleepCoarse", [](PlayedClock& c, PlayedWindowCommands&) { c.SleepCoarse(5); }, {"SleepCoarse"}},
      {"a message to a window", [](PlayedClock&, PlayedWindowCommands& w) { w.SendMessageA(1, WM_SYSCOMMAND_, SC_CLOSE_, 0); },
       {"SendMessageA"}},
      {"a restore: the foreground is not given once the message is stopped",
       [](PlayedClock&, PlayedWindowCommands& w) {
         w.SendMessageA(1, WM_SYSCOMMAND_, SC_RESTORE_, 0);
         w.SetForegroundWindow(1);
       },
       {"SendMessageA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StopFlag stop;
    StoppedDuringWaits clock(stop);
    StoppedDuringMessages commands(stop);
    PlayedClock playedClock(clock, StopCheck(&stop));
    PlayedWindowCommands playedCommands(commands, StopCheck(&stop));
    EXPECT_THROW(c.call(playedClock, playedCommands), PlaybackStopped);
    Calls made = clock.calls;
    made.insert(made.end(), commands.calls.begin(), commands.calls.end());
    EXPECT_EQ(made, c.made);
  }
}

TEST(PlayedRoles, AStopThatCameBeforeSendsNothingAndNoStopSignalPassesEverything) {
  StopFlag stop;
  stop.stopped = true;
  StoppedDuringWaits clock(stop);
  StoppedDuringMessages commands(stop);
  PlayedClock stoppedClock(clock, StopCheck(&stop));
  PlayedWindowCommands stoppedCommands(commands, StopCheck(&stop));
  EXPECT_THROW(stoppedClock.Sleep(5), PlaybackStopped);
  EXPECT_THROW(stoppedCommands.SetForegroundWindow(1), PlaybackStopped);
  EXPECT_EQ(clock.calls, Calls{});
  EXPECT_EQ(commands.calls, Calls{});

  PlayedClock freeClock(clock, StopCheck(nullptr));
  PlayedWindowCommands freeCommands(commands, StopCheck(nullptr));
  freeClock.Sleep(5);
  freeCommands.SendMessageA(1, WM_SYSCOMMAND_, SC_RESTORE_, 0);
  freeCommands.SetForegroundWindow(1);
  EXPECT_EQ(clock.calls, Calls{"Sleep"});
  EXPECT_EQ(commands.calls, (Calls{"SendMessageA", "SetForegroundWindow"}));
}

}  // namespace
}  // namespace mavek::test

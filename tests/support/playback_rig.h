// The playback engine's surroundings in memory: the queue, the list and values its report
// marks, a recording desktop with a 1024 x 768 screen, dialogs, and a stop key that the
// desktop's clock presses at interruptAtUs.
#pragma once
#include <string>
#include <vector>

#include "core/queue/queue.h"
#include "playback/coords.h"
#include "playback/engine.h"
#include "support/fake_ui.h"
#include "support/recording_desktop.h"
#include "ui/playback_report.h"

namespace mavek::test {

struct StopAtClock : StopSignal {
  explicit StopAtClock(RecordingDesktop& d) : desktop(d) {}
  bool Stopped() const override { return desktop.interruptAtUs >= 0 && desktop.nowUs >= desktop.interruptAtUs; }
  RecordingDesktop& desktop;
};

struct PlaybackRig {
  static constexpr int32_t kScreenWidth = 1024, kScreenHeight = 768;
  Queue queue;
  FakeListBox lstQueue;
  ProgramValues values;
  RecordingDesktop desktop;
  FakeDialogs dialogs;
  StopAtClock stop{desktop};

  PlaybackRig() {
    desktop.screenWidth = kScreenWidth;
    desktop.screenHeight = kScreenHeight;
  }
  // Plays the queue as the window does; answers whether a stop ended it.
  bool PlayWith(PlaybackSettings settings, const StopSignal* stopSignal) {
    WindowPlaybackReport report(lstQueue, values, dialogs);
    PlaybackContext ctx{queue, settings, desktop, report, stopSignal};
    return PlayQueue(ctx);
  }
  // The presses of the left button, each with its point, and the press at a point of the screen.
  std::vector<std::string> Points() const { return desktop.OnlyCalls("mouse_event(0x8002"); }
  static std::string ClickCall(int32_t x, int32_t y) {
    return "mouse_event(0x8002," + std::to_string(AbsoluteCoord(x, kScreenWidth)) + "," +
           std::to_string(AbsoluteCoord(y, kScreenHeight)) + ",0,0)";
  }
};

}  // namespace mavek::test

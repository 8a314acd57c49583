// The playback engine's surroundings in memory: the queue, the list and values its report
// marks, a recording desktop with a 1024 x 768 screen, dialogs, and a stop key that the
// desktop's clock presses at interruptAtUs.
#pragma once
#include "core/queue/queue.h"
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
  Queue queue;
  FakeListBox lstQueue;
  ProgramValues values;
  RecordingDesktop desktop;
  FakeDialogs dialogs;
  StopAtClock stop{desktop};

  PlaybackRig() {
    desktop.screenWidth = 1024;
    desktop.screenHeight = 768;
  }
  // Plays the queue as the window does; answers whether a stop ended it.
  bool PlayWith(PlaybackSettings settings, const StopSignal* stopSignal) {
    WindowPlaybackReport report(lstQueue, values, dialogs);
    PlaybackContext ctx{queue, settings, desktop, report, stopSignal};
    return PlayQueue(ctx);
  }
};

}  // namespace mavek::test

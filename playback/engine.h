// The Start command: plays the queue RepeatCount times (or until stopped) with AnywayPause after each event.
#pragma once
#include <cstdint>

#include "core/queue/queue.h"
#include "platform/desktop.h"
#include "platform/playback_guard.h"
#include "playback/report.h"
#include "playback/speed.h"

namespace mavek {

// The settings as the fields held them when playback began.
struct PlaybackSettings {
  int32_t RepeatCount = 0;
  int32_t AnywayPause = 0;  // ms after every event and every typed character
  PlaybackSpeed speed{};    // divides every wait
  bool UntilStopped = false;  // repeats until the stop key ends it; RepeatCount is not read then
};

// The roles of the desktop that a playback uses; the whole desktop gives them all.
struct PlaybackDesktop {
  PlaybackDesktop(Desktop& d) : input(d), clock(d), windows(d), commands(d), screen(d), controls(d) {}  // NOLINT: implicit
  PlaybackDesktop(Input& i, DesktopClock& c, TopWindows& w, WindowCommands& m, Screen& s, Controls& k)
      : input(i), clock(c), windows(w), commands(m), screen(s), controls(k) {}
  Input& input;
  DesktopClock& clock;
  TopWindows& windows;
  WindowCommands& commands;
  Screen& screen;
  Controls& controls;
};

struct PlaybackContext {
  const Queue& queue;
  PlaybackSettings settings;
  PlaybackDesktop desktop;
  PlaybackReport& report;
  // A stop ends the playback between two calls or in a wait; none: it plays to its end.
  const StopSignal* stop = nullptr;
  // Told of a stop before a step, before anything held is released; none: nothing is kept.
  StopWitness* witness = nullptr;
};

// An empty queue plays nothing; the caller shows its message. Answers true when stopped:
// then the buttons and keys that the playback pressed and had not released are released,
// and nothing else is sent. A step that cannot be played (a wait whose limit passed and
// that may not miss, a jump to no label) ends the run the same way, told to the witness and
// the report, and answers false. The queue's jumps are checked before any input.
bool PlayQueue(PlaybackContext& ctx);

}  // namespace mavek

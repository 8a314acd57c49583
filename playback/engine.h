// The Start command: plays the queue RepeatCount times with AnywayPause after each event.
#pragma once
#include <cstdint>

#include "core/queue.h"
#include "platform/desktop.h"
#include "playback/report.h"

namespace mavek {

// The settings as the fields held them when playback began.
struct PlaybackSettings {
  int32_t RepeatCount = 0;
  int32_t AnywayPause = 0;  // ms after every event and every typed character
};

struct PlaybackContext {
  const Queue& queue;
  PlaybackSettings settings;
  Desktop& desktop;
  PlaybackReport& report;
};

// An empty queue plays nothing; the caller shows its message.
void PlayQueue(PlaybackContext& ctx);

}  // namespace mavek

// The Start command: plays the queue RepeatCount times with AnywayPause after each event.
#pragma once
#include <functional>

#include "app/program_values.h"
#include "core/queue.h"
#include "platform/desktop.h"
#include "ui/components/components.h"
#include "ui/services.h"

namespace mavek {

struct PlaybackContext {
  const Queue& queue;
  ui::ListBox& lstQueue;  // its current entry follows the entry being played
  ProgramValues& values;
  Desktop& desktop;
  Dialogs& dialogs;
  std::function<bool()> queueIsEmpty;  // QueueIsEmpty: shows its message when it answers true
};

void PlayQueue(PlaybackContext& ctx);

}  // namespace mavek

// What playback tells the one who started it: where it is, and the messages it raises.
// ui/ supplies it; playback knows no window.
#pragma once
#include <cstdint>
#include <string>

#include "core/record/event.h"
#include "platform/dialog_types.h"

namespace mavek {

// Where playback is as an event begins. Times count microseconds from the run's start.
struct PlaybackStep {
  int64_t pass = 0;    // from 0; a run until stopped may pass 2^31
  int32_t passes = 0;  // the repeat count; 0 when the queue repeats until stopped
  int index = 0;       // the entry, from 0
  int count = 0;       // the entries of this pass
  // When the event would begin if every input took no time and every wait were exact:
  // the sum of the waits the events before it asked for (pauses, the pause after every
  // event and after every typed character).
  int64_t scheduledUs = 0;
  int64_t startedUs = 0;  // when it began, by the desktop's clock
  int jumpedTo = -1;      // a jump that is taken: the entry it goes on at; else -1
};

// Every method is abstract, so that a report that wraps another forwards each one.
class PlaybackReport {
 public:
  virtual ~PlaybackReport() = default;
  // Before the event's first call.
  virtual void EventStarting(const PlaybackStep& step, const TQueueEvent& event) = 0;
  // A message with an OK button; playback goes on when it is closed, whatever the answer.
  virtual void ShowMessage(const std::u16string& text, MessageKind kind) = 0;
  // A step that waits has waited elapsedUs so far, and waits on.
  virtual void Waiting(const PlaybackStep& step, const TQueueEvent& event, int64_t elapsedUs) = 0;
  // The run ends at the step, which sent nothing: the text says which step and why. A
  // window shows it as an error message.
  virtual void StepUnplayable(const PlaybackStep& step, const std::u16string& text) = 0;
};

// What a run that stops before a step keeps of that moment: told before the held input is
// released and before any window of the program comes back, so that it sees the screen as
// the stop found it.
class StopWitness {
 public:
  virtual ~StopWitness() = default;
  virtual void Capture(const PlaybackStep& step, const TQueueEvent& event) = 0;
};

}  // namespace mavek

// Recording the person's input: the system's side hides the program, takes the pointer
// and key input that other programs receive, and hands it over when the person ends it.
#pragma once
#include <functional>

#include "recording/hook_event.h"

namespace mavek {

class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  // Minimizes the program's window and records until the person presses Pause/Break or
  // brings the window back; then shows the window again and calls `ended` with what was
  // taken, on the thread that called Start. Input into the program's own windows and the
  // ending key are never taken.
  virtual void Start(std::function<void(recording::RecordedInput)> ended) = 0;
  virtual bool Recording() const = 0;
};

}  // namespace mavek

// Windows that take no input from this program: the system drops input aimed at a process
// of a higher integrity level, silently. Before input goes to a window, its level is
// looked up, once per window and run, and again only when the target changes.
#pragma once
#include <map>

#include "core/record/event.h"
#include "platform/input.h"
#include "platform/top_windows.h"

namespace mavek {

class InputTargets {
 public:
  // The pointer's place comes from input, which is all it asks of it.
  InputTargets(TopWindows& windows, Input& input) : d_(windows), input_(input) {}

  // The window that the event's input goes to: the one under `at`, where its point plays
  // (moved with its window), for the pointer events, the one under the pointer for the
  // wheel, the one in front for keys and text. 0 for the pause and the window commands,
  // whose target is their handle.
  WindowHandle TargetOf(const TQueueEvent& e, ScreenPoint at);

  // Throws UnplayableStep, naming the window, when it runs above this program. 0 passes.
  void Check(WindowHandle w);

 private:
  TopWindows& d_;
  Input& input_;
  WindowHandle last_ = 0;  // the last target that passed
  std::map<WindowHandle, bool> above_;
};

}  // namespace mavek

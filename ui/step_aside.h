// A run started from the editor's window plays with the window out of the way: minimized,
// and the window that was active before it in front again, so that the queue's keys and
// text reach that window and not the editor. The title and the taskbar button go on
// showing the progress. The window comes back for a message of the run (and steps aside
// again after it, unless the person brought it back meanwhile), and when the run ends or
// stops, with the entry that played last current.
#pragma once
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/top_windows.h"
#include "platform/window_commands.h"
#include "playback/report.h"

namespace mavek {

class StepAside : public PlaybackReport {
 public:
  // `own`: the editor's window, which is in front.
  StepAside(PlaybackReport& report, TopWindows& windows, WindowCommands& commands, DesktopClock& clock,
            WindowHandle own);
  ~StepAside() override { ComeBack(); }
  StepAside(const StepAside&) = delete;
  StepAside& operator=(const StepAside&) = delete;

  void EventStarting(const PlaybackStep& step, const TQueueEvent& event) override;
  void Waiting(const PlaybackStep& step, const TQueueEvent& event, int64_t elapsedUs) override {
    report_.Waiting(step, event, elapsedUs);
  }
  void ShowMessage(const std::u16string& text, MessageKind kind) override;
  void StepUnplayable(const PlaybackStep& step, const std::u16string& text) override {
    ComeBack();
    report_.StepUnplayable(step, text);
  }

 private:
  // Minimized, with `front` in front.
  void GoAside(WindowHandle front);
  // Gives `given_` the front and waits until it has the keyboard.
  void GiveFront();
  void ComeBack();

  PlaybackReport& report_;
  TopWindows& windows_;
  WindowCommands& commands_;
  DesktopClock& clock_;
  WindowHandle own_;
  WindowHandle given_ = 0;  // the window given the front as this one went down
  bool aside_ = false;
};

// The window that was active before `own` came to the front: the first below it in the
// z-order that a person could have worked in (visible, titled, neither minimized nor cloaked, of another
// program); 0 when there is none.
WindowHandle ActiveBefore(TopWindows& windows, WindowHandle own);

}  // namespace mavek

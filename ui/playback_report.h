// Playback as the editor window shows it: the queue list's current entry follows the
// event being played, CurrentEvent with it, and messages are the message dialog.
#pragma once
#include "app/program_values.h"
#include "platform/dialogs.h"
#include "playback/report.h"
#include "ui/components/components.h"

namespace mavek {

class WindowPlaybackReport : public PlaybackReport {
 public:
  WindowPlaybackReport(ui::ListBox& lstQueue, ProgramValues& values, Dialogs& dialogs)
      : lstQueue_(lstQueue), values_(values), dialogs_(dialogs) {}

  void EventStarting(const PlaybackStep& step, const TQueueEvent& event) override;
  void ShowMessage(const std::u16string& text, MessageKind kind) override;

 private:
  ui::ListBox& lstQueue_;
  ProgramValues& values_;
  Dialogs& dialogs_;
};

}  // namespace mavek

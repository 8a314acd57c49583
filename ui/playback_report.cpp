#include "ui/playback_report.h"

namespace mavek {

void WindowPlaybackReport::EventStarting(const PlaybackStep& step, const TQueueEvent& event) {
  lstQueue_.SetItemIndex(step.index);
  values_.CurrentEvent = &event;
}

void WindowPlaybackReport::ShowMessage(const std::u16string& text, MessageKind kind) {
  dialogs_.ShowFlatDialog(text, kind, Buttons({btnOK}));  // the answer changes nothing
}

}  // namespace mavek

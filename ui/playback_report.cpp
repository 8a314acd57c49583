#include "ui/playback_report.h"

#include "core/decimal.h"

namespace mavek {

std::u16string ProgressTitle(const std::u16string& title, const PlaybackStep& step) {
  return title + u" — " + ToDecimal16(step.index + 1) + u"/" + ToDecimal16(step.count) + u", проход " +
         ToDecimal16(step.pass + 1) + u"/" + ToDecimal16(step.passes);
}

WindowPlaybackReport::~WindowPlaybackReport() {
  if (ownTitle_) title_->SetCaption(*ownTitle_);
}

void WindowPlaybackReport::EventStarting(const PlaybackStep& step, const TQueueEvent& event) {
  lstQueue_.SetItemIndex(step.index);
  values_.CurrentEvent = &event;
  ShowProgress(step);
}

// A hidden window (the command-line run plays before it shows) shows no progress.
void WindowPlaybackReport::ShowProgress(const PlaybackStep& step) {
  if (!title_ || !title_->Visible()) return;
  if (ownTitle_ && step.startedUs - lastShownUs_ < kTitleIntervalUs) return;
  if (!ownTitle_) ownTitle_ = title_->Caption();
  lastShownUs_ = step.startedUs;
  title_->SetCaption(ProgressTitle(*ownTitle_, step));
}

void WindowPlaybackReport::ShowMessage(const std::u16string& text, MessageKind kind) {
  dialogs_.ShowFlatDialog(text, kind, Buttons({btnOK}));  // the answer changes nothing
}

}  // namespace mavek

/*
 * Mirrors a run in the editor: the queue list's selection follows the step, the window title shows
 * progress, and messages become dialogs. Starting and waiting steps both reach the title through
 * ShowProgress, which saves the caption before its first write; the destructor restores it, so the
 * form must outlive the report.
 */
#include "ui/playback_report.h"

#include "core/encoding/decimal.h"
#include "core/program_name.h"

namespace mavek {

std::u16string ProgressTitle(const std::u16string& title, const PlaybackStep& step) {
  std::u16string out = title + u" — " + ToDecimal16(step.index + 1) + u"/" + ToDecimal16(step.count) + u", проход " +
                       ToDecimal16(step.pass + 1);
  return step.passes > 0 ? out + u"/" + ToDecimal16(step.passes) : out;  // no total until stopped
}

std::u16string WaitProgress(const TQueueEvent& event, int64_t elapsedUs) {
  std::u16string out = u", ждём " + std::u16string(KindOf(event.EventCode).waiting) + u" ";
  // Whole seconds, rounded down: 3,900,000 µs elapsed against a Param of 10000 ms gives 3/10.
  out += ToDecimal16(elapsedUs / 1'000'000);
  if (event.Param > 0) out += u"/" + ToDecimal16(event.Param / 1000);
  return out + u" с";
}

WindowPlaybackReport::~WindowPlaybackReport() {
  if (ownTitle_) title_->SetCaption(*ownTitle_);
}

void WindowPlaybackReport::EventStarting(const PlaybackStep& step, const TQueueEvent& event) {
  lstQueue_.SetItemIndex(step.index);
  values_.CurrentEvent = &event;
  ShowProgress(step, step.startedUs);
}

void WindowPlaybackReport::Waiting(const PlaybackStep& step, const TQueueEvent& event, int64_t elapsedUs) {
  // Adding the step's start puts the time on the same scale as EventStarting's, which the throttle
  // compares it with.
  ShowProgress(step, step.startedUs + elapsedUs, WaitProgress(event, elapsedUs));
}

// A hidden window (the command-line run plays before it shows) shows no progress.
void WindowPlaybackReport::ShowProgress(const PlaybackStep& step, int64_t nowUs, const std::u16string& tail) {
  if (!title_ || !title_->Visible()) return;
  // The first progress is shown whatever the time; later, a step starting 40 ms after the last
  // change leaves the title as it was.
  if (ownTitle_ && nowUs - lastShownUs_ < kTitleIntervalUs) return;
  if (!ownTitle_) ownTitle_ = title_->Caption();
  lastShownUs_ = nowUs;
  title_->SetCaption(ProgressTitle(kProgramName, step) + tail);  // the queue's file gives way to where it is
}

void WindowPlaybackReport::ShowMessage(const std::u16string& text, MessageKind kind) {
  dialogs_.ShowFlatDialog(text, kind, Buttons({btnOK}));  // the answer changes nothing
}

void WindowPlaybackReport::StepUnplayable(const PlaybackStep& step, const std::u16string& text) {
  lstQueue_.SetItemIndex(step.index);  // a step the check before the run names has not started
  // Without a captured picture or the means to write it, the user still gets the plain message.
  if (!picture_ || !picture_->Captured() || !pictures_ || !files_) return ShowMessage(text, mkError);
  std::u16string why;
  const auto path = KeepStopPicture(*picture_, *pictures_, *files_, why);
  ShowMessage(text + u"\n\r" + (path ? u"Снимок экрана в момент остановки: " + *path : why), mkError);
}

}  // namespace mavek

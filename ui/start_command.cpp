// The Start button: the playback engine with this window's queue and settings.
#include "playback/engine.h"
#include "ui/main_form.h"
#include "ui/playback_report.h"

namespace mavek {

void TfrmMain::btnStartClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  WindowPlaybackReport report(v_.lstQueue, g_, dialogs_);
  PlaybackContext ctx{queue_, {g_.RepeatCount, g_.AnywayPause}, desktop_, report};
  PlayQueue(ctx);
}

}  // namespace mavek

// The Start button: the playback engine with this window's queue and settings, the stop
// key watching, and the progress in the window's title.
#include "playback/engine.h"
#include "ui/main_form.h"
#include "ui/playback_report.h"

namespace mavek {

void TfrmMain::btnStartClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  WindowPlaybackReport report(v_.lstQueue, g_, dialogs_, &v_.frmMain);  // the title comes back last
  PlaybackContext ctx{queue_, {g_.RepeatCount, g_.AnywayPause, SpeedFromPercent(g_.SpeedPercent)}, desktop_, report, guard_};
  GuardScope guard(guard_);
  PlayQueue(ctx);
}

}  // namespace mavek

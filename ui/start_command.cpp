// The Start button: the playback engine with this window's queue and settings.
#include "playback/engine.h"
#include "ui/main_form.h"

namespace mavek {

void TfrmMain::btnStartClick(ui::Control*) {
  PlaybackContext ctx{queue_, v_.lstQueue, g_, desktop_, dialogs_, [this] { return QueueIsEmpty(); }};
  PlayQueue(ctx);
}

}  // namespace mavek

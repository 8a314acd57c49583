// Handlers whose behaviour is still being written; each moves to its own file when done.
#include "playback/engine.h"
#include "ui/main_form.h"

namespace mavek {


}  // namespace mavek

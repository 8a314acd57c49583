// Handlers of the window itself: resize, exit and the about box.
#include "ui/main_form.h"

namespace mavek {

void TfrmMain::FormResize(ui::Control*) { v_.grboxQueue.SetWidth(v_.frmMain.Width() / 2); }

void TfrmMain::btnExitClick(ui::Control*) { v_.frmMain.Close(); }

void TfrmMain::pnlButtonsDblClick(ui::Control*) { dialogs_.ShowAbout(); }

}  // namespace mavek

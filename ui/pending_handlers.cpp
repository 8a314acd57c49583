// Handlers whose behaviour is still being written; each moves to its own file when done.
#include "playback/engine.h"
#include "ui/main_form.h"

namespace mavek {

void TfrmMain::lstAllEventsClick(ui::Control*) {}
void TfrmMain::txtScrollEnter(ui::Control*) {}
void TfrmMain::txtXCoordExit(ui::Control*) {}
void TfrmMain::btnAddEventClick(ui::Control*) {}
void TfrmMain::btnDeleteEventClick(ui::Control*) {}
void TfrmMain::btnDeleteAllClick(ui::Control*) {}
void TfrmMain::FormCloseQuery(ui::Control*, bool&) {}
void TfrmMain::txtKeybdKeyDown(ui::Control*, uint16_t&, ui::ShiftState) {}
void TfrmMain::txtKeybdChange(ui::Control*) {}

}  // namespace mavek

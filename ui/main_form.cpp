// The binding of every control event to its handler, and of the hot keys' messages.
#include "ui/main_form.h"

namespace mavek {

// Passes the view and services straight to EditorWindow and connects no control; until BindEvents
// runs, the handlers are attached to nothing.
TfrmMain::TfrmMain(MainView& view, ProgramValues& values, Desktop& desktop, Dialogs& dialogs, FileSystem& files,
                   PlaybackGuard* guard)
    : EditorWindow(view, values, desktop, dialogs, files, guard) {}

void TfrmMain::BindEvents() {
  // Turns a plain sender handler into a callback run through Guarded. The handler pointer is
  // copied but this is captured raw, so the form must outlive the callbacks its controls hold.
  auto notify = [this](void (TfrmMain::*handler)(ui::Control*)) {
    return [this, handler](ui::Control* sender) { Guarded([&] { (this->*handler)(sender); }); };
  };
  v_.frmMain.OnResize = notify(&TfrmMain::FormResize);
  v_.frmMain.OnDropFiles = [this](ui::Control* sender, const std::vector<std::u16string>& paths) {
    Guarded([&] { LoadDroppedFiles(sender, paths); });
  };
  v_.frmMain.OnCloseQuery = [this](ui::Control* sender, bool& canClose) {
    // Has its own try instead of Guarded because a failure must also change canClose, and it does
    // so before the error is handled.
    try {
      FormCloseQuery(sender, canClose);
    } catch (const std::exception& e) {
      canClose = false;  // an error in the save ends the close query: the window stays
      HandleException(e);
    }
  };
  v_.frmMain.OnKeyDown = [this](ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
    Guarded([&] { RunCommandKey(sender, key, shift); });
  };
  v_.pnlButtons.OnDblClick = notify(&TfrmMain::pnlButtonsDblClick);
  v_.btnAddEvent.OnClick = notify(&TfrmMain::btnAddEventClick);
  v_.btnDeleteEvent.OnClick = notify(&TfrmMain::btnDeleteEventClick);
  v_.btnDeleteAll.OnClick = notify(&TfrmMain::btnDeleteAllClick);
  v_.btnSave.OnClick = notify(&TfrmMain::btnSaveClick);
  v_.btnLoad.OnClick = notify(&TfrmMain::btnLoadClick);
  v_.btnStart.OnClick = notify(&TfrmMain::btnStartClick);
  v_.btnExit.OnClick = notify(&TfrmMain::btnExitClick);
  // The record button is held by pointer, as a view may come without one.
  if (v_.btnRecord) v_.btnRecord->OnClick = notify(&TfrmMain::RecordInput);
  v_.chkUntilStopped.OnClick = notify(&TfrmMain::TakeRepeatUntilStopped);
  v_.lstAllEvents.OnClick = notify(&TfrmMain::lstAllEventsClick);
  v_.lstQueue.OnClick = notify(&TfrmMain::ShowKindPanelFromQueue);
  for (ui::ListBox* list : {&v_.lstAllEvents, &v_.lstQueue})
    list->ClickAfterRefusal = [this] { return !WrongValueOnView(); };
  v_.clstSelectApp.OnDropDown = notify(&TfrmMain::clstSelectAppDropDown);
  // One pair of handlers serves all the fields, whatever control their names mention.
  for (ui::Control* field : FieldsOf(v_)) {
    field->OnEnter = notify(&TfrmMain::txtScrollEnter);
    field->OnExit = notify(&TfrmMain::txtXCoordExit);
  }
  BindPanels();
  v_.txtKeybd.OnChange = notify(&TfrmMain::txtKeybdChange);
  v_.txtKeybd.OnPasteRefused = notify(&TfrmMain::RefuseLongPaste);
  BindQueueEditing();
  if (OffersHotKeysDialog())
    v_.frmMain.SetWindowMenu({{u"Горячие клавиши…", u"", [this] { Guarded([&] { ChooseHotKeys(); }); }}});
  // Set after BindPanels and BindQueueEditing, so this handler is the one the key field keeps. key
  // goes through by reference: txtKeybdKeyDown zeroes it to consume the press.
  v_.txtKeybd.OnKeyDown = [this](ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
    Guarded([&] { txtKeybdKeyDown(sender, key, shift); });
  };
}

void TfrmMain::WMHotKey(uint64_t wParam, int64_t lParam) {
  // The two global keys are told by id alone, so their combinations may change freely.
  if (wParam == kPlayKeyId) return Guarded([&] { PlayFromAnyProgram(); });
  if (wParam == kRecordKeyId) return Guarded([&] { RecordFromAnyProgram(); });
  // lParam holds the modifiers in its low word and the virtual key in the next: Ctrl+Q arrives as
  // 0x00510002. The match is exact, so Ctrl+Shift+Q, with modifiers 6, is ignored.
  if ((lParam & 0xFFFF) != MOD_CONTROL_ || ((lParam >> 16) & 0xFFFF) != 0x51) return;
  TakeUnderPointer();
}

}  // namespace mavek

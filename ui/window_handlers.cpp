// Handlers of the window itself: resize, exit, the about box, the bar's keys and files dropped onto it.
#include "ui/editor_window.h"

namespace mavek {
namespace {

constexpr uint16_t kKeyF5 = 0x74, kKeyO = 'O', kKeyR = 'R', kKeyS = 'S';

}  // namespace

void EditorWindow::FormResize(ui::Control*) { v_.grboxQueue.SetWidth(v_.frmMain.Width() / 2); }

void EditorWindow::btnExitClick(ui::Control*) { v_.frmMain.Close(); }

void EditorWindow::pnlButtonsDblClick(ui::Control*) { dialogs_.ShowAbout(); }

void EditorWindow::RunCommandKey(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (v_.frmMain.ActiveControl() == &v_.txtKeybd && KeyFieldRecords()) return;  // it records every key
  if (shift.alt || shift.shift) return;
  const bool start = key == kKeyF5 && !shift.ctrl;
  if (!start && !(shift.ctrl && (key == kKeyO || key == kKeyS || key == kKeyR))) return;
  const uint16_t pressed = key;
  key = 0;
  // As a button's press checks the field it takes the focus from; "Запись" checks it itself.
  if (pressed == kKeyR) return RecordInput(nullptr);
  if (!ActiveFieldAccepted()) return;
  if (start) return btnStartClick(nullptr);
  if (pressed == kKeyO) return btnLoadClick(nullptr);
  SaveToQueueFile();
}

void EditorWindow::LoadDroppedFiles(ui::Control*, const std::vector<std::u16string>& paths) {
  // A button press takes the focus from a parameter field and so checks it; a drop does not
  // move the focus, so it runs that check itself.
  if (!ActiveFieldAccepted()) return;
  for (const std::u16string& path : paths) LoadQueue(path);
}

}  // namespace mavek

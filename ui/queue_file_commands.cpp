// Save, Load, LoadQueue and files dropped onto the window. A name ending in ".txt" is a
// queue in its text form, any other a queue file of records.
#include "core/queue_convert.h"
#include "core/queue_file.h"
#include "core/queue_text.h"
#include "ui/main_form.h"

namespace mavek {

void TfrmMain::LoadQueue(const std::u16string& path) {
  // A text that does not parse loads nothing: it is read and checked whole first.
  std::vector<TQueueEvent> parsed;
  const bool text = IsTextQueueName(path);
  if (text) {
    if (const auto error = ParseQueueText(ReadWholeFile(files_, path), parsed)) {
      dialogs_.ShowFlatDialog(u"\n\r" + FormatTextError(path, *error), mkError, Buttons({btnOK}));
      return;
    }
  }
  const QueueBatch batch(*this);
  bool reachedEnd = true;
  if (text) {
    for (TQueueEvent& e : parsed) AppendRecord(std::make_unique<TQueueEvent>(std::move(e)));  // known codes only
  } else {
    reachedEnd =
        ReadQueueFile(files_, path, [this](std::unique_ptr<TQueueEvent> e) { return AppendRecord(std::move(e)); });
  }
  if (reachedEnd) g_.QueueSaved = true;
}

void TfrmMain::btnSaveClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  for (int i = 0; i < queue_.Count(); ++i) {
    if (KindOf(queue_.At(i).EventCode).param == ParamUse::WindowHandle) {
      const int answer = dialogs_.ShowFlatDialog(
          u"\n\r В очереди находятся операции с окнами. После загрузки окно, которого уже нет, "
          u"ищется по заголовку. Сохранить?",
          mkWarning, Buttons({btnYes, btnNo}));
      if (answer == mrNo) return;
      break;
    }
  }
  const auto path = dialogs_.RunSaveDialog();
  if (!path) {
    g_.QueueSaved = false;
    return;
  }
  if (IsTextQueueName(*path)) {
    WriteWholeFile(files_, *path, QueueToText(queue_));
  } else {
    WriteQueueFile(files_, *path, queue_);
  }
  g_.QueueSaved = true;
}

void TfrmMain::btnLoadClick(ui::Control*) {
  if (const auto path = dialogs_.RunOpenDialog()) LoadQueue(*path);
}

void TfrmMain::FormDropFiles(ui::Control*, const std::vector<std::u16string>& paths) {
  // A button press takes the focus from a parameter field and so checks it; a drop does not
  // move the focus, so it runs that check itself.
  ui::Control* active = v_.frmMain.ActiveControl();
  if (dynamic_cast<ui::Edit*>(active) || active == &v_.clstSelectApp) {
    txtXCoordExit(active);
    if (g_.ParamError) return;
  }
  for (const std::u16string& path : paths) LoadQueue(path);
}

}  // namespace mavek

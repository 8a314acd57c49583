// Save, Load and LoadQueue.
#include "core/queue_file.h"
#include "ui/main_form.h"

namespace mavek {

void TfrmMain::LoadQueue(const std::u16string& path) {
  // The list hears of the new entries once, when the load ends, however it ends.
  struct ListUpdatedAtEnd {
    TfrmMain& form;
    ~ListUpdatedAtEnd() {
      form.listUpdatesDeferred_ = false;
      form.v_.lstQueue.ItemsChanged();
    }
  } atEnd{*this};
  listUpdatesDeferred_ = true;
  const bool reachedEnd = ReadQueueFile(files_, path, [this](std::unique_ptr<TQueueEvent> e) {
    g_.CurrentEvent = e.get();
    if (AddEventToQueue(std::move(e)) != kRefusedCode) return true;
    g_.CurrentEvent = nullptr;  // the refused record is freed
    return false;
  });
  if (reachedEnd) g_.QueueSaved = true;
}

void TfrmMain::btnSaveClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  for (int i = 0; i < queue_.Count(); ++i) {
    if (queue_.At(i).EventCode > ecPause) {
      const int answer = dialogs_.ShowFlatDialog(
          u"\n\r В очереди находятся операции с окнами. После сохранения и загрузки эти операции могут "
          u"выполняться некорректно. Сохранить?",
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
  WriteQueueFile(files_, *path, queue_);
  g_.QueueSaved = true;
}

void TfrmMain::btnLoadClick(ui::Control*) {
  if (const auto path = dialogs_.RunOpenDialog()) LoadQueue(*path);
}

}  // namespace mavek

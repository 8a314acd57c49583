// Save, Load and LoadQueue. A name ending in ".txt" is a queue in its text form, any other a
// queue file of records.
#include <optional>

#include "core/text/queue_convert.h"
#include "core/queue/queue_file.h"
#include "core/text/queue_load.h"
#include "core/text/queue_text.h"
#include "ui/queue_files.h"

namespace mavek {

void QueueFiles::LoadQueue(const std::u16string& path) {
  // The list is refreshed once, after the batch; a refused record is refused as any append is.
  struct Sink : QueueLoadSink {
    QueueFiles& form;
    std::optional<QueueBatch> batch;
    explicit Sink(QueueFiles& f) : form(f) {}
    void TextError(const std::u16string& message) override {
      form.dialogs_.ShowFlatDialog(u"\n\r" + message, mkError, Buttons({btnOK}));
    }
    void Begin() override { batch.emplace(form); }
    bool Add(std::unique_ptr<TQueueEvent> e) override { return form.AppendRecord(std::move(e)); }
    void Refuse(std::unique_ptr<TQueueEvent> e) override { form.AppendRecord(std::move(e)); }
  } sink(*this);
  const int before = queue_.Count();
  const bool reachedEnd = LoadQueueByName(files_, path, sink);
  sink.batch.reset();  // the load is one step of the undo history, closed before it is marked saved
  // Entries behind others make a queue that no file holds: only a load into an empty queue
  // leaves it saved.
  if (before > 0 && queue_.Count() > before) {
    g_.QueueSaved = false;
  } else if (before == 0 && reachedEnd) {
    MarkSaved();
  }
  // The queue is that file only when it holds the whole file and nothing else.
  if (before == 0 && reachedEnd) {
    queueFile_ = path;
  } else if (queue_.Count() != before) {
    queueFile_.reset();
  }
}

void QueueFiles::OpenQueue(const std::u16string& path) {
  // Whatever the load brings, also when it stops at an error.
  struct StartsHere {
    QueueFiles& form;
    ~StartsHere() {
      const bool saved = form.g_.QueueSaved;
      form.history_.Forget();
      if (saved) form.MarkSaved();
    }
  } startsHere{*this};
  LoadQueue(path);
}

bool QueueFiles::SaveAccepted() {
  if (QueueIsEmpty()) return false;
  for (int i = 0; i < queue_.Count(); ++i) {
    if (KindOf(queue_.At(i).EventCode).param == ParamUse::WindowHandle) {
      const int answer = dialogs_.ShowFlatDialog(
          u"\n\r В очереди находятся операции с окнами. После загрузки окно, которого уже нет, "
          u"ищется по заголовку. Сохранить?",
          mkWarning, Buttons({btnYes, btnNo}));
      return answer != mrNo;
    }
  }
  return true;
}

void QueueFiles::WriteQueueTo(const std::u16string& path) {
  if (IsTextQueueName(path)) {
    WriteWholeFile(files_, path, QueueToText(queue_));
  } else {
    WriteQueueFile(files_, path, queue_);
  }
  queueFile_ = path;
  MarkSaved();
}

void QueueFiles::btnSaveClick(ui::Control*) {
  if (!SaveAccepted()) return;
  const auto path = dialogs_.RunSaveDialog();
  if (!path) {
    g_.QueueSaved = false;
    return;
  }
  WriteQueueTo(*path);
}

void QueueFiles::SaveToQueueFile() {
  if (!queueFile_) return btnSaveClick(nullptr);
  if (SaveAccepted()) WriteQueueTo(*queueFile_);
}

void QueueFiles::btnLoadClick(ui::Control*) {
  if (const auto path = dialogs_.RunOpenDialog()) LoadQueue(*path);
}

void QueueFiles::FormCloseQuery(ui::Control* sender, bool& canClose) {
  if (queue_.Empty() || g_.QueueSaved) return;
  const int answer = dialogs_.ShowFlatDialog(u"\n\rВ очереди есть не сохраненные данные. Сохранить?", mkConfirmation,
                                             Buttons({btnYes, btnNo, btnCancel}));
  if (answer == mrCancel) {
    canClose = false;
  } else if (answer == mrYes) {
    btnSaveClick(sender);
    canClose = g_.QueueSaved;  // a save that did not happen keeps the window open
  }
}

}  // namespace mavek

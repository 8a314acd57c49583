// The queue, its lists and its file, and how a handler's error is shown.
#include "ui/editor_core.h"

#include "core/encoding/cp1251.h"
#include "core/errors.h"
#include "core/record/jumps.h"
#include "core/record/labels.h"
#include "ui/window_title.h"

namespace mavek {

// The catalogue list has zero entries until FillEventList raises the count; the queue list reads
// its count from queue_ directly.
EditorCore::EditorCore(MainView& view, ProgramValues& values, Desktop& desktop, Dialogs& dialogs,
                       FileSystem& files, PlaybackGuard* guard)
    : v_(view), g_(values), desktop_(desktop), dialogs_(dialogs), files_(files), guard_(guard) {
  v_.lstAllEvents.SetSource(&catalogue_);
  v_.lstQueue.SetSource(&queueSource_);
}

std::u16string EditorCore::CatalogueSource::Text(int index) const {
  if (index < 0 || index >= count_) throw ListIndexError(index);
  return Cp1251ToUtf16(CatalogueEntry(index));
}

std::u16string EditorCore::QueueSource::Text(int index) const {
  const TQueueEvent& e = queue_.At(index);
  const std::u16string label = ListedLabel(e);
  return e.EventCode == ecJump && LabelMissing(e) ? label + kNoSuchLabel : label;
}

bool EditorCore::QueueSource::LabelMissing(const TQueueEvent& jump) const {
  // labelsOf_ starts empty and so equals no state: the first jump asked about gathers the names.
  // Later calls scan the queue again only after the history's state has moved, which keeps drawing
  // many jumps cheap.
  if (labelsOf_ != history_.State()) {
    labels_.clear();
    for (int i = 0; i < queue_.Count(); ++i)
      if (const TQueueEvent& e = queue_.At(i); e.EventCode == ecLabel) labels_.insert(LabelKey(LabelNameOf(e)));
    labelsOf_ = history_.State();
  }
  return !labels_.contains(LabelKey(LabelNameOf(jump)));
}

void EditorCore::HandleException(const std::exception& e) { dialogs_.ShowErrorBox(ErrorText(e)); }

void EditorCore::FillEventList() {
  catalogue_.count_ = kEventCount;
  v_.lstAllEvents.ItemsChanged();
}

// Takes the record over in either case: a refused one is destroyed on return, so a caller must
// drop pointers to it.
uint8_t EditorCore::AddEventToQueue(std::unique_ptr<TQueueEvent> e) {
  if (e->EventCode >= kEventCount) {
    if (listUpdatesDeferred_) v_.lstQueue.ItemsChanged();  // show what came before it
    dialogs_.ShowFlatDialog(u"\n\r" + std::u16string(kUnknownCodeText), mkWarning, Buttons({btnOK}));
    return kRefusedCode;
  }
  // Read before the move, which leaves e null.
  const uint8_t code = e->EventCode;
  queue_.Append(std::move(e));
  if (!listUpdatesDeferred_) v_.lstQueue.ItemsChanged();
  return code;
}

bool EditorCore::AppendRecord(std::unique_ptr<TQueueEvent> e) {
  // The raw pointer has to be taken before ownership moves on; e.get() would be null afterwards.
  g_.CurrentEvent = e.get();
  if (AddEventToQueue(std::move(e)) != kRefusedCode) return true;
  g_.CurrentEvent = nullptr;  // the refused record is freed
  return false;
}

// Answering true also shows the message, so callers simply return.
bool EditorCore::QueueIsEmpty() {
  if (!queue_.Empty()) return false;
  dialogs_.ShowFlatDialog(u"\n\rСписок пуст.", mkInformation, Buttons({btnOK}));
  return true;
}

// The flag drives the title's star and the question on closing; the state records which point of
// the undo history it holds for, so the two are set together.
void EditorCore::MarkSaved() {
  savedState_ = history_.State();
  g_.QueueSaved = true;
}

void EditorCore::ShowTitle() {
  const std::u16string title = MainTitle(queueFile_, !g_.QueueSaved);
  // Guarded comes here after every handler, and SetCaption repaints the frame at once, so an
  // unchanged title is not set again.
  if (v_.frmMain.Caption() != title) v_.frmMain.SetCaption(title);
}

}  // namespace mavek

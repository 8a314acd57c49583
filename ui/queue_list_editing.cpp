// Editing in the queue list as in a list of lines: the selection cut, copied, pasted,
// deleted and moved, and every change undone and redone.
#include "ui/queue_list_editing.h"

#include "core/encoding/utf8.h"
#include "core/text/queue_text.h"

namespace mavek {
namespace {

constexpr char16_t kClipboardName[] = u"Буфер обмена";

// The text form with the line ends a Windows editor expects.
std::u16string WithCrLf(const std::string& utf8) {
  std::u16string out;
  const std::u16string text = Utf8ToUtf16(utf8);
  out.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    if (c == u'\n') out.push_back(u'\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

void QueueListEditing::ShowChange(const QueueHistory::Touched& touched) {
  g_.CurrentEvent = nullptr;
  v_.lstQueue.ItemsChanged();
  const int caret = touched.caret;
  v_.lstQueue.SetSelection(touched.entries.Empty() && caret >= 0 ? IndexRanges::One(caret) : touched.entries, caret);
  g_.QueueSaved = savedState_ == history_.State();
}

bool QueueListEditing::PutOnClipboard(const IndexRanges& entries) {
  if (clipboard_ && clipboard_->SetText(WithCrLf(QueueToText(queue_, entries)))) return true;
  dialogs_.ShowFlatDialog(u"\n\rБуфер обмена занят другой программой.", mkError, Buttons({btnOK}));
  return false;
}

void QueueListEditing::CopyEntries() {
  if (QueueIsEmpty()) return;
  const IndexRanges& selected = v_.lstQueue.Selection();
  if (!selected.Empty()) PutOnClipboard(selected);
}

void QueueListEditing::CutEntries() {
  if (QueueIsEmpty()) return;
  const IndexRanges selected = v_.lstQueue.Selection();
  if (selected.Empty() || !PutOnClipboard(selected)) return;
  ShowChange(history_.Remove(queue_, selected));
}

void QueueListEditing::PasteEntries() {
  const std::optional<std::u16string> text = clipboard_ ? clipboard_->Text() : std::nullopt;
  std::vector<TQueueEvent> parsed;
  if (!text || text->find_first_not_of(u" \t\r\n") == std::u16string::npos) {
    dialogs_.ShowFlatDialog(u"\n\rВ буфере обмена нет текста.", mkWarning, Buttons({btnOK}));
    return;
  }
  if (const auto error = ParseQueueLines(Utf16ToUtf8(*text), parsed)) {
    dialogs_.ShowFlatDialog(u"\n\r" + FormatTextError(kClipboardName, *error), mkError, Buttons({btnOK}));
    return;
  }
  if (parsed.empty()) {
    dialogs_.ShowFlatDialog(u"\n\rВ буфере обмена нет действий.", mkWarning, Buttons({btnOK}));
    return;
  }
  // After the current entry; at the start when none is current.
  const int current = v_.lstQueue.ItemIndex();
  const int at = current >= 0 && current < queue_.Count() ? current + 1 : 0;
  std::vector<QueueEntry> entries;
  entries.reserve(parsed.size());
  for (TQueueEvent& e : parsed) entries.push_back(std::make_unique<TQueueEvent>(std::move(e)));
  const int count = static_cast<int>(entries.size());
  ShowChange(history_.Insert(queue_, IndexRanges::Span(at, at + count), std::move(entries)));
}

void QueueListEditing::DeleteEntries() { btnDeleteEventClick(nullptr); }

void QueueListEditing::SelectAllEntries() {
  if (!queue_.Empty()) v_.lstQueue.SetSelection(IndexRanges::Span(0, queue_.Count()), v_.lstQueue.ItemIndex());
}

void QueueListEditing::MoveEntries(int by) {
  const IndexRanges selected = v_.lstQueue.Selection();
  const int caret = v_.lstQueue.ItemIndex();
  auto touched = history_.Move(queue_, selected, by);
  if (!touched) return;  // at the end already: nothing moves
  touched->caret = selected.Contains(caret) ? caret + by : caret;
  ShowChange(*touched);
}

void QueueListEditing::UndoChange() {
  if (const auto touched = history_.Undo(queue_)) ShowChange(*touched);
}

void QueueListEditing::RedoChange() {
  if (const auto touched = history_.Redo(queue_)) ShowChange(*touched);
}

void QueueListEditing::btnDeleteEventClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  // The selected entries; the caret's only when none is selected, and none when it stands on
  // no entry.
  IndexRanges doomed = v_.lstQueue.Selection();
  if (const int caret = v_.lstQueue.ItemIndex(); doomed.Empty() && caret >= 0 && caret < queue_.Count())
    doomed = IndexRanges::One(caret);
  if (doomed.Empty()) return;
  ShowChange(history_.Remove(queue_, doomed));  // the current entry becomes the first after them
}

void QueueListEditing::btnDeleteAllClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  // Ends as deleting entry 0 until none is left would, in one pass over the records.
  history_.Remove(queue_, IndexRanges::Span(0, queue_.Count()));
  g_.CurrentEvent = nullptr;
  v_.lstQueue.ItemsChanged();
  v_.lstQueue.SetItemIndex(-1);
  g_.QueueSaved = false;
}

}  // namespace mavek

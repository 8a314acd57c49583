// Editing the queue list as a list of lines: the selection cut, copied, pasted, deleted and
// moved, and every change of the queue undone and redone. It owns the clipboard it uses.
#pragma once
#include "core/queue/index_ranges.h"
#include "platform/clipboard.h"
#include "ui/queue_files.h"

namespace mavek {

class QueueListEditing : public QueueFiles {
 public:
  void UseClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  void btnDeleteEventClick(ui::Control* sender);
  void btnDeleteAllClick(ui::Control* sender);
  void CutEntries();
  void CopyEntries();
  void PasteEntries();
  void DeleteEntries();  // the selected entries; one, or none, as "Удалить" deletes
  void SelectAllEntries();
  void MoveEntriesUp() { MoveEntries(-1); }
  void MoveEntriesDown() { MoveEntries(1); }
  void UndoChange();
  void RedoChange();

 protected:
  using QueueFiles::QueueFiles;
  ~QueueListEditing() = default;

  void MoveEntries(int by);
  bool PutOnClipboard(const IndexRanges& entries);
  // Shows a change of the queue: the entries it touched selected, and whether it is saved.
  void ShowChange(const QueueHistory::Touched& touched);

 private:
  Clipboard* clipboard_ = nullptr;
};

}  // namespace mavek

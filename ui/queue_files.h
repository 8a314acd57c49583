// Loading and saving the queue: a queue file of records, or its text form for a name ending in
// ".txt"; the queue the window opens with; and the questions before a save and before closing. The queue's file
// and whether it is saved are the core's (ui/editor_core.h), which the title shows.
#pragma once
#include <string>

#include "ui/editor_core.h"

namespace mavek {

class QueueFiles : public EditorCore {
 public:
  void LoadQueue(const std::u16string& path);
  // The queue the window starts with (a file named on the command line): loaded as Load
  // loads it, and where undo stops, as an editor's stops at the document it opened.
  void OpenQueue(const std::u16string& path);
  // OpenQueue as the window framework runs a handler.
  void RunOpenQueue(const std::u16string& path) { Guarded([&] { OpenQueue(path); }); }
  void btnSaveClick(ui::Control* sender);
  void btnLoadClick(ui::Control* sender);
  // Ctrl+S: to the queue's file without asking for a name; with none, as "Сохранить".
  void SaveToQueueFile();
  // Closing the window with the queue unsaved: whether to save it first.
  void FormCloseQuery(ui::Control* sender, bool& canClose);

 protected:
  using EditorCore::EditorCore;
  ~QueueFiles() = default;

  // Save's questions: an empty queue, window events; false when the save does not go on.
  bool SaveAccepted();
  void WriteQueueTo(const std::u16string& path);
};

}  // namespace mavek

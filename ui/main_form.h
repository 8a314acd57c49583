// TfrmMain: the editor window's handlers, portable. The window's controls come in as the
// component layer's interfaces (ui/editor_core.h); the desktop, the dialogs and the files as
// services.
#pragma once
#include <cstdint>

#include "ui/editor_window.h"

namespace mavek {

// The editor's handlers, part by part: each part owns what it says and stands on those before
// it. The queue, its lists, history and file (EditorCore, ui/editor_core.h); loading and saving
// it (QueueFiles, ui/queue_files.h); editing the queue list's selection and undoing its changes
// (QueueListEditing, ui/queue_list_editing.h); the hot keys the window holds (WindowHotKeys,
// ui/window_hot_keys.h); the parameter box and the entries made from it (ParameterBox,
// ui/parameter_box.h); playback and recording (PlayAndRecord, ui/play_and_record.h); the
// window itself (EditorWindow, ui/editor_window.h). TfrmMain binds them to the controls.
class TfrmMain : public EditorWindow {
 public:
  // guard: the stop key and what surrounds a playback; none, a playback cannot be stopped.
  TfrmMain(MainView& view, ProgramValues& values, Desktop& desktop, Dialogs& dialogs, FileSystem& files,
           PlaybackGuard* guard = nullptr);

  // Binds every control event to its handler. An error a handler raises goes to the
  // standard error handler and the program goes on.
  void BindEvents();
  // The queue list's keys and context menu: the commands of QueueListEditing, and "Изменить"
  // and "Заменить" of the parameter box.
  void RunQueueListKey(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  // The hot keys' messages: a global key's press, Ctrl+Q.
  void WMHotKey(uint64_t wParam, int64_t lParam);

 private:
  void BindQueueEditing();
};

}  // namespace mavek

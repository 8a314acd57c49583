// The main window's creation and destroy sequences: what the window does when it opens and closes.
#include "core/int_convert.h"
#include "ui/editor_window.h"

namespace mavek {

void EditorWindow::FormCreate(const std::optional<std::u16string>& firstArgument) {
  RegisterCursorHotKey();
  FillEventList();
  g_.RepeatCount = StrToInt(v_.txtRepeatCount.Text());
  g_.AnywayPause = StrToInt(v_.txtAnywayPause.Text());
  g_.SpeedPercent = StrToInt(v_.txtSpeed.Text());
  v_.lstAllEvents.SetItemIndex(0);
  v_.lstQueue.SetItemIndex(0);
  g_.UserPause = kStartUserPause;
  g_.ScrollLines = kStartScrollLines;
  FillAppList();
  if (firstArgument) {
    OpenQueue(*firstArgument);
    btnStartClick(nullptr);
  }
  TakeGlobalKeys(true);  // after a run from the command line, which a message would hold up
}

void EditorWindow::FormDestroy() {
  if (g_.HotKeyAtom != 0) UnregisterCursorHotKey();
  ReleaseGlobalKeys();
  if (queue_.Count() > 0) v_.lstQueue.SetItemIndex(0);
  g_.CurrentEvent = nullptr;
  queue_.Clear();
  history_.Forget();
  v_.lstQueue.ItemsChanged();
}

}  // namespace mavek

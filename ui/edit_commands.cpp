// Add, Delete (of one entry, or of the selected ones) and Clear, and the question asked when the window closes with unsaved changes.
#include "core/cp1251.h"
#include "core/errors.h"
#include "core/int_convert.h"
#include "core/labels.h"
#include "ui/main_form.h"

namespace mavek {

bool TfrmMain::PanelAccepted() {
  txtXCoordExit(v_.frmMain.ActiveControl());
  if (v_.lstAllEvents.ItemIndex() < 0) {
    dialogs_.ShowFlatDialog(u"\n\rВыберите действие.", mkWarning, Buttons({btnOK}));
    return false;
  }
  return !g_.ParamError;
}

void TfrmMain::FillFromPanel(TQueueEvent& e, const TQueueEvent* kept) {
  const int index = v_.lstAllEvents.ItemIndex();
  e.X = StrToInt(v_.txtXCoord.Text());
  e.Y = StrToInt(v_.txtYCoord.Text());
  // A click on an empty row below the catalogue leaves an index with no entry behind it.
  if (!IsKnownCode(index)) throw ListIndexError(index);
  e.EventCode = static_cast<uint8_t>(index);
  // The kind's panel holds its text and its Param.
  const ParamPanel panel = KindOf(index).panel;
  std::string text;
  if (panel == ParamPanel::Keys) text = Utf16ToCp1251(v_.txtKeybd.Text());
  if (panel == ParamPanel::Apps) text = Utf16ToCp1251(v_.clstSelectApp.Text());
  e.Caption = MakeCaption(index, text);
  // What the panel does not show stays as the replaced entry has it: a typed text's flags,
  // a window event's handle when no listed window is picked.
  const bool keptText = kept && kept->EventCode == index && KindOf(index).cls == KindClass::Text;
  const bool keptWindow = kept && IsWindowEvent(kept->EventCode) && v_.clstSelectApp.ItemIndex() < 0;
  switch (panel) {
    case ParamPanel::Scroll: e.Param = g_.ScrollLines; break;
    case ParamPanel::Keys: e.Param = keptText ? kept->Param : g_.KeyComboFlags; break;
    case ParamPanel::Pause: e.Param = g_.UserPause; break;
    case ParamPanel::Apps:
      e.Param = keptWindow ? kept->Param : HandleToParam(v_.clstSelectApp.Object(v_.clstSelectApp.ItemIndex()));
      break;
    case ParamPanel::WaitWindow:
      if (v_.waits) return FillWaitWindow(e, kept);
      break;
    case ParamPanel::WaitColour:
      if (v_.waits) return FillWaitColour(e);
      break;
    case ParamPanel::Mouse:
    case ParamPanel::None: e.Param = 0; break;
  }
  if (kept && !IsPointerEvent(index)) {
    e.X = kept->X;
    e.Y = kept->Y;
  }
}

void TfrmMain::btnAddEventClick(ui::Control*) {
  if (!PanelAccepted()) return;
  auto e = std::make_unique<TQueueEvent>();
  g_.CurrentEvent = e.get();
  // A step below that throws frees the record: CurrentEvent must not point at it then.
  struct ForgottenUnlessListed {
    const TQueueEvent*& current;
    bool listed = false;
    ~ForgottenUnlessListed() {
      if (!listed) current = nullptr;
    }
  } guard{g_.CurrentEvent};
  g_.QueueSaved = false;
  FillFromPanel(*e, nullptr);
  const QueueBatch batch(*this);
  AddEventToQueue(std::move(e));
  guard.listed = true;
}

void TfrmMain::btnDeleteEventClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  if (const IndexRanges selected = v_.lstQueue.Selection(); selected.Count() > 1) {
    ShowChange(history_.Remove(queue_, selected));  // the current entry becomes the first after them
    return;
  }
  int index = v_.lstQueue.ItemIndex();
  g_.CurrentEvent = &queue_.At(index);  // no entry there: the list's index error, nothing deleted
  history_.Remove(queue_, IndexRanges::One(index));
  g_.CurrentEvent = nullptr;
  v_.lstQueue.ItemsChanged();
  if (index >= queue_.Count()) index = queue_.Count() - 1;
  v_.lstQueue.SetItemIndex(index);  // keeps the position: the entry that followed, or the new last
  g_.QueueSaved = false;
}

void TfrmMain::btnDeleteAllClick(ui::Control*) {
  if (QueueIsEmpty()) return;
  // Ends as deleting entry 0 until none is left would, in one pass over the records.
  history_.Remove(queue_, IndexRanges::Span(0, queue_.Count()));
  g_.CurrentEvent = nullptr;
  v_.lstQueue.ItemsChanged();
  v_.lstQueue.SetItemIndex(-1);
  g_.QueueSaved = false;
}

void TfrmMain::FormCloseQuery(ui::Control* sender, bool& canClose) {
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

// Add, Delete (of one entry, or of the selected ones) and Clear, and the question asked when the window closes with unsaved changes.
#include "core/encoding/cp1251.h"
#include "core/errors.h"
#include "core/int_convert.h"
#include "core/record/labels.h"
#include "ui/main_form.h"

namespace mavek {

bool TfrmMain::PanelAccepted() {
  CheckParams(v_.frmMain.ActiveControl(), v_.lstAllEvents.ItemIndex(), true);  // the kind the entry gets
  if (!IsKnownCode(v_.lstAllEvents.ItemIndex())) {
    dialogs_.ShowFlatDialog(u"\n\rВыберите действие.", mkWarning, Buttons({btnOK}));
    return false;
  }
  return !g_.ParamError;
}

void TfrmMain::FillFromPanel(TQueueEvent& e, const TQueueEvent* kept) {
  const int index = v_.lstAllEvents.ItemIndex();
  e.X = StrToInt(v_.txtXCoord.Text());
  e.Y = StrToInt(v_.txtYCoord.Text());
  if (!IsKnownCode(index)) throw ListIndexError(index);  // PanelAccepted refuses it first
  e.EventCode = static_cast<uint8_t>(index);
  // Of the same kind, what the panel does not show stays as the replaced entry has it: the
  // caption while the panel shows its text unchanged, however it was built; a typed text's
  // Param and a combination's bits that the key field does not record, until another
  // combination is recorded; the Param of a kind that has none.
  const bool sameKind = kept && kept->EventCode == index;
  e.Flags = sameKind ? kept->Flags : 0;  // until the panel shows it
  // The kind's panel holds its text and its Param.
  const ParamPanel panel = KindOf(index).panel;
  std::string text;
  if (panel == ParamPanel::Keys) text = Utf16ToCp1251(v_.txtKeybd.Text());
  if (panel == ParamPanel::Apps) text = Utf16ToCp1251(v_.clstSelectApp.Text());
  if (panel == ParamPanel::Label) text = Utf16ToCp1251(v_.txtLabelName.Text());
  if (panel == ParamPanel::Jump) text = Utf16ToCp1251(v_.clstJumpLabel.Text());
  e.Caption = sameKind && (!KindOf(index).captionText || text == CaptionText(*kept)) ? kept->Caption
                                                                                     : MakeCaption(index, text);
  const bool keptFlags = sameKind && (KindOf(index).cls == KindClass::Text ||
                                      g_.KeyComboFlags == static_cast<uint16_t>(kept->Param));
  const int window = v_.clstSelectApp.ItemIndex();
  switch (panel) {
    case ParamPanel::Scroll: e.Param = g_.ScrollLines; break;
    case ParamPanel::Keys: e.Param = keptFlags ? kept->Param : g_.KeyComboFlags; break;
    case ParamPanel::Pause: e.Param = g_.UserPause; break;
    case ParamPanel::Apps:
      // A listed window picked gives its handle; a title typed, none (playback finds the window by
      // its title), but a replaced window event keeps the handle it had.
      e.Param = window >= 0                                ? HandleToParam(v_.clstSelectApp.Object(window))
                : kept && IsWindowEvent(kept->EventCode) ? kept->Param
                                                           : 0;
      break;
    case ParamPanel::WaitWindow:
      if (v_.waits) return FillWaitWindow(e, kept);
      break;
    case ParamPanel::WaitColour:
      if (v_.waits) return FillWaitColour(e);
      break;
    case ParamPanel::Jump: return FillJump(e);
    case ParamPanel::Label: e.Param = 0; return;
    case ParamPanel::WaitElement: return FillWaitElement(e);
    case ParamPanel::Mouse:
    case ParamPanel::None: e.Param = sameKind ? kept->Param : 0; break;
  }
  if (kept && !IsPointerEvent(index)) {
    e.X = kept->X;
    e.Y = kept->Y;
  }
}

void TfrmMain::btnAddEventClick(ui::Control*) {
  if (!PanelAccepted()) return;
  auto e = std::make_unique<TQueueEvent>();
  g_.CurrentEvent = nullptr;  // the new record once it is listed; a step that throws frees it
  g_.QueueSaved = false;
  FillFromPanel(*e, nullptr);
  const QueueBatch batch(*this);
  const TQueueEvent* record = e.get();
  if (AddEventToQueue(std::move(e)) != kRefusedCode) g_.CurrentEvent = record;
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

// The entries made from the parameter box ("Добавить", "Заменить") and shown in it ("Изменить").
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/errors.h"
#include "core/int_convert.h"
#include "core/record/labels.h"
#include "ui/components/list_selection.h"
#include "ui/parameter_box.h"

namespace mavek {

bool ParameterBox::PanelAccepted() {
  CheckParams(v_.frmMain.ActiveControl(), v_.lstAllEvents.ItemIndex(), true);  // the kind the entry gets
  if (!IsKnownCode(v_.lstAllEvents.ItemIndex())) {
    dialogs_.ShowFlatDialog(u"\n\rВыберите действие.", mkWarning, Buttons({btnOK}));
    return false;
  }
  return !g_.ParamError;
}

void ParameterBox::FillFromPanel(TQueueEvent& e, const TQueueEvent* kept) {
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
    case ParamPanel::WaitPicture: return FillWaitPicture(e);
    case ParamPanel::Mouse:
    case ParamPanel::None: e.Param = sameKind ? kept->Param : 0; break;
  }
  if (kept && !IsPointerEvent(index)) {
    e.X = kept->X;
    e.Y = kept->Y;
  }
}

void ParameterBox::btnAddEventClick(ui::Control*) {
  if (!PanelAccepted()) return;
  auto e = std::make_unique<TQueueEvent>();
  g_.CurrentEvent = nullptr;  // the new record once it is listed; a step that throws frees it
  g_.QueueSaved = false;
  FillFromPanel(*e, nullptr);
  const QueueBatch batch(*this);
  const TQueueEvent* record = e.get();
  if (AddEventToQueue(std::move(e)) != kRefusedCode) g_.CurrentEvent = record;
}

void ParameterBox::ReplaceOnCtrlEnter(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (key != ui::kKeyReturn || !shift.ctrl || shift.shift || shift.alt) return;
  key = 0;
  ReplaceEntry();
}

void ParameterBox::ShowEntryInPanel() {
  const int index = v_.lstQueue.ItemIndex();
  if (index < 0 || index >= queue_.Count()) return;
  const TQueueEvent& e = queue_.At(index);
  // The text behind the name and ": " in the caption: the combination, the typed text or the title.
  const std::string name = CatalogueEntry(e.EventCode) + ": ";
  const std::u16string text =
      Cp1251ToUtf16(e.Caption.compare(0, name.size(), name) == 0 ? e.Caption.substr(name.size()) : std::string());
  v_.lstAllEvents.SetItemIndex(e.EventCode);
  // Before the panel is shown: the point, before the field left is checked, and what the panel
  // fills in as it is shown, from the values; a combination's field shows the one recorded.
  const Kind& kind = KindOf(e.EventCode);
  const ParamPanel panel = kind.panel;
  if (panel == ParamPanel::Mouse) {
    v_.txtXCoord.SetText(ToDecimal16(e.X));
    v_.txtYCoord.SetText(ToDecimal16(e.Y));
  }
  if (panel == ParamPanel::Scroll) g_.ScrollLines = e.Param;
  if (panel == ParamPanel::Pause) g_.UserPause = e.Param;
  if (panel == ParamPanel::Keys && kind.param == ParamUse::Combo) {
    g_.KeyComboFlags = static_cast<uint16_t>(e.Param);
    g_.KeyComboText = text;
  }
  ShowKindPanel(true);
  switch (panel) {
    case ParamPanel::Keys:
      if (kind.param != ParamUse::Combo) v_.txtKeybd.SetText(text);  // a typed text
      break;
    case ParamPanel::Apps: {
      // The entry's window when it is still listed; otherwise its title, and Replace keeps its handle.
      int item = -1;
      for (int i = 0; i < v_.clstSelectApp.Count() && item < 0; ++i)
        if (HandleToParam(v_.clstSelectApp.Object(i)) == e.Param) item = i;
      v_.clstSelectApp.SetItemIndex(item);
      if (item < 0) v_.clstSelectApp.SetText(text);
      break;
    }
    case ParamPanel::WaitWindow: ViewWaitWindow(e); break;
    case ParamPanel::WaitColour: ViewWaitColour(e); break;
    case ParamPanel::Label: v_.txtLabelName.SetText(text); break;
    case ParamPanel::Jump: ViewJump(e); break;
    case ParamPanel::WaitElement: ViewWaitElement(e); break;
    case ParamPanel::WaitPicture: ViewWaitPicture(e); break;
    case ParamPanel::Mouse:  // filled above
    case ParamPanel::Scroll:
    case ParamPanel::Pause:
    case ParamPanel::None: break;
  }
}

void ParameterBox::ReplaceEntry() {
  const int index = v_.lstQueue.ItemIndex();
  if (index < 0 || index >= queue_.Count()) return;  // no current entry: nothing to replace
  if (!PanelAccepted()) return;
  const TQueueEvent& kept = queue_.At(index);
  auto e = std::make_unique<TQueueEvent>();
  FillFromPanel(*e, &kept);
  ShowChange(history_.Replace(queue_, index, std::move(e)));
}

}  // namespace mavek

// The key field records a key combination, except under "Набрать текст", where it takes text.
#include "core/encoding/decimal.h"
#include "core/record/key_names.h"
#include "ui/parameter_box.h"

namespace mavek {
namespace {

// Whether the chosen kind types its field's text rather than a recorded combination.
bool TakesText(int index) { return IsKnownCode(index) && KindOf(index).cls == KindClass::Text; }

}  // namespace

bool ParameterBox::KeyFieldRecords() const { return !TakesText(v_.lstAllEvents.ItemIndex()); }

void ParameterBox::txtKeybdKeyDown(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  // An ordinary text field then, where Ctrl+Enter replaces the current entry as in the other fields.
  if (TakesText(v_.lstAllEvents.ItemIndex())) return ReplaceOnCtrlEnter(&v_.txtKeybd, key, shift);
  KeyCombination combo = CombineKey(key, shift.ctrl, shift.shift, shift.alt);
  // Every recorded key press starts a new combination; the field shows it before the
  // key's code joins the value, as the change handler reads the text alone.
  g_.KeyComboFlags = combo.flags & 0xFF00;
  g_.KeyComboText = std::move(combo.text);
  v_.txtKeybd.SetText(g_.KeyComboText);
  g_.KeyComboFlags = combo.flags;
  key = 0;  // consumed: the field neither moves its caret nor deletes
}

void ParameterBox::txtKeybdChange(ui::Control*) {
  // Under the key kind the field shows the recorded combination and nothing else.
  if (!TakesText(v_.lstAllEvents.ItemIndex())) v_.txtKeybd.SetText(g_.KeyComboText);
}

void ParameterBox::RefuseLongPaste(ui::Control*) {
  // Under the key kind a paste changes nothing the field shows: there is nothing to say.
  const int index = v_.lstAllEvents.ItemIndex();
  if (!TakesText(index)) return;
  dialogs_.ShowFlatDialog(u"\n\rТекст не вставлен: событие «" + std::u16string(KindOf(index).name) + u"» вмещает не больше " +
                              ToDecimal16(v_.txtKeybd.MaxLength()) + u" знаков.",
                          mkWarning, Buttons({btnOK}));
}

}  // namespace mavek

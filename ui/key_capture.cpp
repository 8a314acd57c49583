// The key field records a key combination, except under "Набрать текст", where it takes text.
#include "core/key_names.h"
#include "ui/main_form.h"

namespace mavek {
namespace {

constexpr uint16_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;

}  // namespace

void TfrmMain::txtKeybdKeyDown(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (v_.lstAllEvents.ItemIndex() == ecTypeText) return;  // an ordinary text field then
  uint16_t flags = 0;
  if (shift.ctrl) flags |= kCtrlBit;
  if (shift.shift) flags |= kShiftBit;
  if (shift.alt) flags |= kAltBit;
  // The modifier keys and codes above 255 have no name: the text ends with the modifiers.
  g_.KeyComboText = KeyComboText(key <= 0xFF ? flags | key : flags);
  g_.KeyComboFlags = flags;
  v_.txtKeybd.SetText(g_.KeyComboText);
  if (key != kShiftKey && key != kCtrlKey && key != kAltKey) g_.KeyComboFlags |= key & 0xFF;
  key = 0;  // consumed: the field neither moves its caret nor deletes
}

void TfrmMain::txtKeybdChange(ui::Control*) {
  // Under the key kind the field shows the recorded combination and nothing else.
  if (v_.lstAllEvents.ItemIndex() != ecTypeText) v_.txtKeybd.SetText(g_.KeyComboText);
}

}  // namespace mavek

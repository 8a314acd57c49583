// The key field records a key combination, except under "Набрать текст", where it takes text.
#include "ui/key_names.h"
#include "ui/main_form.h"

namespace mavek {
namespace {

constexpr uint16_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;
constexpr uint16_t kCtrlBit = 0x100, kShiftBit = 0x200, kAltBit = 0x400;

}  // namespace

void TfrmMain::txtKeybdKeyDown(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (v_.lstAllEvents.ItemIndex() == ecTypeText) return;  // an ordinary text field then
  uint16_t flags = 0;
  std::u16string text;
  if (shift.ctrl) {
    text += u"Ctrl ";
    flags |= kCtrlBit;
  }
  if (shift.shift) {
    text += u"Shift ";
    flags |= kShiftBit;
  }
  if (shift.alt) {
    text += u"Alt ";
    flags |= kAltBit;
  }
  text += KeyName(key);
  g_.KeyComboFlags = flags;
  g_.KeyComboText = text;
  v_.txtKeybd.SetText(g_.KeyComboText);
  if (key != kShiftKey && key != kCtrlKey && key != kAltKey) g_.KeyComboFlags |= key & 0xFF;
  key = 0;  // consumed: the field neither moves its caret nor deletes
}

void TfrmMain::txtKeybdChange(ui::Control*) {
  // Under the key kind the field shows the recorded combination and nothing else.
  if (v_.lstAllEvents.ItemIndex() != ecTypeText) v_.txtKeybd.SetText(g_.KeyComboText);
}

}  // namespace mavek

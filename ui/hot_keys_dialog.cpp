#include "ui/hot_keys_dialog.h"

#include "core/errors.h"

namespace mavek {
namespace {

constexpr uint16_t kKeyEnter = 0x0D, kKeyEscape = 0x1B;

// A combination's text without the space that a modifier alone leaves behind it.
std::u16string ComboShown(uint16_t combo) {
  std::u16string text = KeyComboText(combo);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

}  // namespace

TfrmHotKeys::TfrmHotKeys(HotKeysView& view, Dialogs& dialogs)
    : v_(view),
      dialogs_(dialogs),
      rows_{{view.txtPlayKey, view.chkNoPlayKey, kDefaultPlayKey, kPlayKeyLabel},
            {view.txtRecordKey, view.chkNoRecordKey, kDefaultRecordKey, kRecordKeyLabel}} {}

void TfrmHotKeys::BindEvents() {
  const auto guarded = [this](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      dialogs_.ShowErrorBox(ErrorText(e));
    }
  };
  const auto notify = [this, guarded](void (TfrmHotKeys::*handler)(ui::Control*)) {
    return [this, guarded, handler](ui::Control* sender) { guarded([&] { (this->*handler)(sender); }); };
  };
  const auto keys = [this, guarded](void (TfrmHotKeys::*handler)(ui::Control*, uint16_t&, ui::ShiftState)) {
    return [this, guarded, handler](ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
      guarded([&] { (this->*handler)(sender, key, shift); });
    };
  };
  for (Row& row : rows_) {
    row.field.OnKeyDown = keys(&TfrmHotKeys::KeyFieldKeyDown);
    // A paste or a typed character changes nothing: the field shows the recorded combination.
    row.field.OnChange = [this, &row](ui::Control*) { row.field.SetText(ComboShown(row.combo)); };
    row.off.OnClick = notify(&TfrmHotKeys::chkNoKeyClick);
  }
  v_.btnOK.OnClick = notify(&TfrmHotKeys::btnOKClick);
  v_.btnCancel.OnClick = notify(&TfrmHotKeys::btnCancelClick);
  v_.frmHotKeys.OnKeyDown = keys(&TfrmHotKeys::FormKeyDown);
}

void TfrmHotKeys::Open(const GlobalKeys& keys, TakeKeys take) {
  take_ = std::move(take);
  accepted_ = false;
  // A key turned off shows its default, greyed: ticking it on again gives that.
  rows_[0].combo = keys.play ? keys.play : kDefaultPlayKey;
  rows_[0].off.SetChecked(keys.play == 0);
  rows_[1].combo = keys.record ? keys.record : kDefaultRecordKey;
  rows_[1].off.SetChecked(keys.record == 0);
  for (Row& row : rows_) Show(row);
  Row& first = rows_[0].off.Checked() && !rows_[1].off.Checked() ? rows_[1] : rows_[0];
  (first.field.Enabled() ? static_cast<ui::Control&>(first.field) : v_.btnOK).SetFocus();
}

GlobalKeys TfrmHotKeys::Chosen() const {
  return {rows_[0].off.Checked() ? uint16_t{0} : rows_[0].combo, rows_[1].off.Checked() ? uint16_t{0} : rows_[1].combo};
}

TfrmHotKeys::Row& TfrmHotKeys::RowOf(const ui::Control* control) {
  return control == &rows_[1].field || control == &rows_[1].off ? rows_[1] : rows_[0];
}

void TfrmHotKeys::Show(Row& row) {
  row.field.SetText(ComboShown(row.combo));
  row.field.SetEnabled(!row.off.Checked());
}

void TfrmHotKeys::KeyFieldKeyDown(ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
  Row& row = RowOf(sender);
  row.combo = CombineKey(key, shift.ctrl, shift.shift, shift.alt).flags;
  Show(row);
  key = 0;  // recorded, not typed
}

void TfrmHotKeys::chkNoKeyClick(ui::Control* sender) {
  Row& row = RowOf(sender);
  Show(row);
  if (!row.off.Checked()) row.field.SetFocus();
}

void TfrmHotKeys::Refuse(Row& row, const std::u16string& message) {
  dialogs_.ShowFlatDialog(message, mkWarning, Buttons({btnOK}));
  row.field.SetFocus();
}

void TfrmHotKeys::btnOKClick(ui::Control*) {
  for (Row& row : rows_) {
    if (row.off.Checked()) continue;
    if (const std::optional<std::u16string> why = HotKeyRefusal(row.combo)) {
      const std::u16string shown = ComboShown(row.combo);
      return Refuse(row, u"\n\r" + std::u16string(row.name) + u": " + (shown.empty() ? u"клавиша не нажата" : shown) +
                             u".\n\r" + *why);
    }
  }
  const GlobalKeys keys = Chosen();
  if (keys.play != 0 && (keys.play & 0x7FF) == (keys.record & 0x7FF))
    return Refuse(rows_[1], u"\n\rУ воспроизведения и записи должны быть разные клавиши.");
  if (take_) {
    if (const std::optional<KeysRefused> refused = take_(keys))
      return Refuse(refused->play ? rows_[0] : rows_[1], refused->message);
  }
  accepted_ = true;
  v_.frmHotKeys.Close();
}

void TfrmHotKeys::btnCancelClick(ui::Control*) { v_.frmHotKeys.Close(); }

void TfrmHotKeys::FormKeyDown(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (shift.ctrl || shift.alt || shift.shift || (key != kKeyEnter && key != kKeyEscape)) return;
  const bool ok = key == kKeyEnter && v_.frmHotKeys.ActiveControl() != &v_.btnCancel;
  key = 0;
  if (ok) btnOKClick(nullptr);
  else btnCancelClick(nullptr);
}

}  // namespace mavek

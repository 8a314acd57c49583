// The dialog "Горячие клавиши": the play key and the record key, each recorded in its field
// as the parameter box's key field records a combination, or turned off. OK (or Enter)
// checks them and has them taken; a key refused, by its combination or by the system,
// gives one message and the dialog stays. Esc or "Отмена" leaves the keys as they were.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "ui/components/components.h"
#include "ui/global_key_settings.h"

namespace mavek {

struct HotKeysView {
  ui::Form& frmHotKeys;
  ui::Edit& txtPlayKey;
  ui::CheckBox& chkNoPlayKey;  // "Без клавиши воспроизведения"
  ui::Edit& txtRecordKey;
  ui::CheckBox& chkNoRecordKey;  // "Без клавиши записи"
  ui::Button& btnOK;
  ui::Button& btnCancel;
};

// Keys the system did not take: which of them, and the message that names them.
struct KeysRefused {
  bool play = false;  // the play key among them; else the record key alone
  std::u16string message;
};
// Takes the keys in place of those held before; nothing when it did.
using TakeKeys = std::function<std::optional<KeysRefused>(const GlobalKeys&)>;

// The dialog's handlers on its controls.
class TfrmHotKeys {
 public:
  TfrmHotKeys(HotKeysView& view, Dialogs& dialogs);
  void BindEvents();

  // Shows the keys before the dialog opens; OK asks `take` for the keys chosen.
  void Open(const GlobalKeys& keys, TakeKeys take);
  // Whether OK had the keys taken; then the window closed.
  bool Accepted() const { return accepted_; }
  // The keys as the fields and boxes hold them.
  GlobalKeys Chosen() const;

  void KeyFieldKeyDown(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  void chkNoKeyClick(ui::Control* sender);
  void btnOKClick(ui::Control* sender);
  void btnCancelClick(ui::Control* sender);
  // Enter is OK and Esc cancels, in the key fields too: neither can be a global key alone.
  void FormKeyDown(ui::Control* sender, uint16_t& key, ui::ShiftState shift);

 private:
  struct Row {
    ui::Edit& field;
    ui::CheckBox& off;
    uint16_t combo;  // what the field shows; 0: nothing recorded
    const char16_t* name;  // the field's label
  };
  Row& RowOf(const ui::Control* control);
  void Show(Row& row);
  void Refuse(Row& row, const std::u16string& message);

  HotKeysView& v_;
  Dialogs& dialogs_;
  Row rows_[2];
  TakeKeys take_;
  bool accepted_ = false;
};

// The window that shows the dialog, modally.
class HotKeysDialog {
 public:
  virtual ~HotKeysDialog() = default;
  // True when OK had the keys taken.
  virtual bool Ask(const GlobalKeys& keys, const TakeKeys& take) = 0;
};

// The fields' labels, which the messages name too.
inline constexpr const char16_t* kPlayKeyLabel = u"Воспроизвести очередь";
inline constexpr const char16_t* kRecordKeyLabel = u"Начать запись";

}  // namespace mavek

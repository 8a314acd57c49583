// The hot keys that this window holds, registered with the system on its behalf: Ctrl+Q,
// held while a kind that takes what lies under the pointer is chosen, and the global keys
// that play and record whatever program is in front (read from the store, held between
// runs and recordings, changed through the dialog "Горячие клавиши").
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/settings.h"
#include "ui/global_key_settings.h"
#include "ui/hot_keys_dialog.h"
#include "ui/queue_list_editing.h"

namespace mavek {

class WindowHotKeys : public QueueListEditing {
 public:
  static constexpr int kPlayKeyId = 1, kRecordKeyId = 2;  // hot key ids; an atom is never this small

  // Ctrl+Q: registered under the atom this window adds (g_.HotKeyAtom), and let go with the
  // reference it holds.
  void RegisterCursorHotKey();
  void UnregisterCursorHotKey();

  // The global keys as the store keeps them; none: no global keys.
  void UseHotKeys(SettingsStore* store);
  const GlobalKeys& hotKeys() const { return hotKeys_; }
  // The dialog "Горячие клавиши", offered in the window menu; set before BindEvents.
  void UseHotKeysDialog(HotKeysDialog* dialog) { hotKeysDialog_ = dialog; }
  // The window menu's "Горячие клавиши…": the keys are let go while the dialog is open, so
  // that its fields take them too, and held again, changed or not, when it closes.
  void ChooseHotKeys();
  // Takes the keys in place of those held and keeps them in the store (a store that refuses
  // says so in a message; they are in force for this run all the same). A key the system
  // refuses changes nothing: the answer names it, and no key is held until TakeGlobalKeys.
  std::optional<KeysRefused> ChangeHotKeys(const GlobalKeys& keys);

 protected:
  using QueueListEditing::QueueListEditing;
  ~WindowHotKeys() = default;

  // Whether the menu offers the dialog: there is one, and a store to keep its keys in.
  bool OffersHotKeysDialog() const { return hotKeysDialog_ && settings_; }
  // Registers the global keys not held; with `tell`, one message names those refused.
  void TakeGlobalKeys(bool tell);
  void ReleaseGlobalKeys();
  // Whether the global key `id` is registered by this window now.
  bool HoldsGlobalKey(int id) const;
  // Waits, a little at the most, until the person has let go of the combination's modifiers.
  void WaitForModifiersUp(uint16_t combo);

 private:
  // Registers those of hotKeys_ not held; answers the bits (1 << id) of those refused.
  unsigned RegisterGlobalKeys();
  // The lines that name the keys refused, each with what it is for.
  std::u16string RefusedKeysText(unsigned refused) const;

  int heldAtomReferences_ = 0;  // references of Ctrl+Q's atom that this window added and still holds
  SettingsStore* settings_ = nullptr;  // none: no global keys
  HotKeysDialog* hotKeysDialog_ = nullptr;
  GlobalKeys hotKeys_;
  unsigned heldGlobalKeys_ = 0;  // bit id: that global key is registered
};

}  // namespace mavek

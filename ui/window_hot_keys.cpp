// The hot keys this window holds. The global keys: Ctrl+Shift+Alt+P plays the queue and
// Ctrl+Shift+Alt+R starts a recording whatever program is in front (the user may change or
// turn off either). A registered hot key also takes injected input, so both are let go while
// a queue plays and while a recording runs; a press meanwhile reaches the program in front.
#include "ui/window_hot_keys.h"

namespace mavek {
namespace {

struct GlobalKey {
  int id;
  uint16_t GlobalKeys::*combo;
  const char16_t* purpose;
};

constexpr GlobalKey kGlobalKeys[] = {
    {WindowHotKeys::kPlayKeyId, &GlobalKeys::play, u"воспроизведение"},
    {WindowHotKeys::kRecordKeyId, &GlobalKeys::record, u"запись"},
};

constexpr unsigned Bit(int id) { return 1u << id; }

}  // namespace

void WindowHotKeys::UseHotKeys(SettingsStore* store) {
  settings_ = store;
  if (store) hotKeys_ = ReadHotKeys(*store);
}

void WindowHotKeys::ChooseHotKeys() {
  if (!hotKeysDialog_ || !settings_) return;
  ReleaseGlobalKeys();
  struct TakenBack {
    WindowHotKeys& form;
    ~TakenBack() { form.TakeGlobalKeys(false); }
  } takenBack{*this};
  hotKeysDialog_->Ask(hotKeys_, [this](const GlobalKeys& keys) { return ChangeHotKeys(keys); });
}

std::optional<KeysRefused> WindowHotKeys::ChangeHotKeys(const GlobalKeys& keys) {
  if (!settings_) return std::nullopt;
  ReleaseGlobalKeys();
  const GlobalKeys before = hotKeys_;
  hotKeys_ = keys;
  if (const unsigned refused = RegisterGlobalKeys()) {
    KeysRefused answer{(refused & Bit(kPlayKeyId)) != 0,
                       RefusedKeysText(refused) + u"\n\rВыберите другое сочетание или выключите клавишу."};
    ReleaseGlobalKeys();
    hotKeys_ = before;
    return answer;
  }
  if (!WriteHotKeys(*settings_, keys))
    dialogs_.ShowFlatDialog(u"\n\rКлавиши назначены, но не сохранены: при следующем запуске будут прежние.", mkWarning,
                            Buttons({btnOK}));
  return std::nullopt;
}

unsigned WindowHotKeys::RegisterGlobalKeys() {
  unsigned refused = 0;
  for (const GlobalKey& k : kGlobalKeys) {
    const uint16_t combo = hotKeys_.*k.combo;
    if (combo == 0 || (heldGlobalKeys_ & Bit(k.id))) continue;
    if (desktop_.RegisterHotKey(v_.mainWindow, k.id, HotKeyModifiers(combo) | MOD_NOREPEAT_, combo & 0xFF))
      heldGlobalKeys_ |= Bit(k.id);
    else
      refused |= Bit(k.id);
  }
  return refused;
}

std::u16string WindowHotKeys::RefusedKeysText(unsigned refused) const {
  std::u16string text;
  for (const GlobalKey& k : kGlobalKeys) {
    if (refused & Bit(k.id))
      text += u"\n\rКлавиша " + KeyComboText(hotKeys_.*k.combo) + u" (" + k.purpose +
              u") не назначена: её уже заняла система или другая программа.";
  }
  return text;
}

void WindowHotKeys::TakeGlobalKeys(bool tell) {
  if (!settings_) return;
  const unsigned refused = RegisterGlobalKeys();
  if (tell && refused)
    dialogs_.ShowFlatDialog(RefusedKeysText(refused) + u"\n\rВсё остальное работает.", mkWarning, Buttons({btnOK}));
}

bool WindowHotKeys::HoldsGlobalKey(int id) const { return (heldGlobalKeys_ & Bit(id)) != 0; }

void WindowHotKeys::ReleaseGlobalKeys() {
  for (const GlobalKey& k : kGlobalKeys) {
    if (!(heldGlobalKeys_ & Bit(k.id))) continue;
    desktop_.UnregisterHotKey(v_.mainWindow, k.id);
    heldGlobalKeys_ &= ~Bit(k.id);
  }
}

// The press comes while the person still holds the key's Ctrl, Shift and Alt: played
// keys would take them on (B typed as Alt+B), so the run waits for them to be let go, for
// two seconds at the most.
void WindowHotKeys::WaitForModifiersUp(uint16_t combo) {
  constexpr uint8_t kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;
  constexpr uint32_t kStepMs = 10, kLimitMs = 2000;
  const auto held = [&] {
    return ((combo & kCtrlBit) && desktop_.KeyHeld(kCtrl)) || ((combo & kShiftBit) && desktop_.KeyHeld(kShift)) ||
           ((combo & kAltBit) && desktop_.KeyHeld(kAlt));
  };
  for (uint32_t waited = 0; held() && waited < kLimitMs; waited += kStepMs) desktop_.Sleep(kStepMs);
}

void WindowHotKeys::RegisterCursorHotKey() {
  g_.HotKeyAtom = desktop_.GlobalAddAtomA("RegisterMyHotkey");
  if (g_.HotKeyAtom != 0) ++heldAtomReferences_;
  desktop_.RegisterHotKey(v_.mainWindow, static_cast<int>(g_.HotKeyAtom), MOD_CONTROL_, 0x51);
}

void WindowHotKeys::UnregisterCursorHotKey() {
  desktop_.UnregisterHotKey(v_.mainWindow, static_cast<int>(g_.HotKeyAtom));
  // Only a reference this window holds is dropped: once the atom is gone, its number may
  // already name another program's atom.
  if (heldAtomReferences_ == 0) return;
  --heldAtomReferences_;
  desktop_.GlobalDeleteAtom(static_cast<uint16_t>(g_.HotKeyAtom));
}

}  // namespace mavek

// The global keys: Ctrl+Shift+Alt+P plays the queue and Ctrl+Shift+Alt+R starts a
// recording whatever program is in front (the user may change or turn off either). A
// registered hot key also takes injected input, so both are let go while a queue plays and
// while a recording runs; a press meanwhile reaches the program in front.
#include "ui/main_form.h"

namespace mavek {
namespace {

struct GlobalKey {
  int id;
  uint16_t GlobalKeys::*combo;
  const char16_t* purpose;
};

constexpr GlobalKey kGlobalKeys[] = {
    {TfrmMain::kPlayKeyId, &GlobalKeys::play, u"воспроизведение"},
    {TfrmMain::kRecordKeyId, &GlobalKeys::record, u"запись"},
};

constexpr unsigned Bit(int id) { return 1u << id; }

}  // namespace

void TfrmMain::UseHotKeys(SettingsStore* store) {
  settings_ = store;
  if (store) hotKeys_ = ReadHotKeys(*store);
}

void TfrmMain::ChooseHotKeys() {
  if (!hotKeysDialog_ || !settings_) return;
  ReleaseGlobalKeys();
  struct TakenBack {
    TfrmMain& form;
    ~TakenBack() { form.TakeGlobalKeys(false); }
  } takenBack{*this};
  hotKeysDialog_->Ask(hotKeys_, [this](const GlobalKeys& keys) { return ChangeHotKeys(keys); });
}

std::optional<KeysRefused> TfrmMain::ChangeHotKeys(const GlobalKeys& keys) {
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

unsigned TfrmMain::RegisterGlobalKeys() {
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

std::u16string TfrmMain::RefusedKeysText(unsigned refused) const {
  std::u16string text;
  for (const GlobalKey& k : kGlobalKeys) {
    if (refused & Bit(k.id))
      text += u"\n\rКлавиша " + KeyComboText(hotKeys_.*k.combo) + u" (" + k.purpose +
              u") не назначена: её уже заняла система или другая программа.";
  }
  return text;
}

void TfrmMain::TakeGlobalKeys(bool tell) {
  if (!settings_) return;
  const unsigned refused = RegisterGlobalKeys();
  if (tell && refused)
    dialogs_.ShowFlatDialog(RefusedKeysText(refused) + u"\n\rВсё остальное работает.", mkWarning, Buttons({btnOK}));
}

void TfrmMain::ReleaseGlobalKeys() {
  for (const GlobalKey& k : kGlobalKeys) {
    if (!(heldGlobalKeys_ & Bit(k.id))) continue;
    desktop_.UnregisterHotKey(v_.mainWindow, k.id);
    heldGlobalKeys_ &= ~Bit(k.id);
  }
}

// A press that was queued before its key was let go arrives later and is not answered.
bool TfrmMain::GlobalKeyAnswered(int id) const {
  return (heldGlobalKeys_ & Bit(id)) && v_.frmMain.Enabled() && !(recorder_ && recorder_->Recording());
}

void TfrmMain::PlayKeyPressed() {
  if (!GlobalKeyAnswered(kPlayKeyId)) return;
  BroughtUpOnRefusal([&] {
    if (!ActiveFieldAccepted()) return;
    if (queue_.Empty()) v_.frmMain.BringToFront();
    if (QueueIsEmpty()) return;
    WaitForModifiersUp(hotKeys_.play);
    PlayQueueOfWindow(false);  // Mavek stays where it is
  });
}

void TfrmMain::RecordKeyPressed() {
  if (!GlobalKeyAnswered(kRecordKeyId)) return;
  BroughtUpOnRefusal([&] { RecordInput(nullptr); });
}

// The press comes while the person still holds the key's Ctrl, Shift and Alt: played
// keys would take them on (B typed as Alt+B), so the run waits for them to be let go, for
// two seconds at the most.
void TfrmMain::WaitForModifiersUp(uint16_t combo) {
  constexpr uint8_t kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;
  constexpr uint32_t kStepMs = 10, kLimitMs = 2000;
  const auto held = [&] {
    return ((combo & kCtrlBit) && desktop_.KeyHeld(kCtrl)) || ((combo & kShiftBit) && desktop_.KeyHeld(kShift)) ||
           ((combo & kAltBit) && desktop_.KeyHeld(kAlt));
  };
  for (uint32_t waited = 0; held() && waited < kLimitMs; waited += kStepMs) desktop_.Sleep(kStepMs);
}

bool TfrmMain::ActiveFieldAccepted() {
  ui::Control* active = v_.frmMain.ActiveControl();
  if (!dynamic_cast<ui::Edit*>(active) && !dynamic_cast<ui::ComboBox*>(active)) return true;
  txtXCoordExit(active);
  if (g_.ParamError) return false;
  txtScrollEnter(active);  // it keeps the focus, and its mark
  return true;
}

}  // namespace mavek

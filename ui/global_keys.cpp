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

bool TfrmMain::ChangeHotKeys(const GlobalKeys& keys) {
  if (!settings_) return false;
  const bool kept = WriteHotKeys(*settings_, keys);
  ReleaseGlobalKeys();
  hotKeys_ = keys;
  TakeGlobalKeys(true);
  return kept;
}

void TfrmMain::TakeGlobalKeys(bool tell) {
  if (!settings_) return;
  std::u16string refused;
  for (const GlobalKey& k : kGlobalKeys) {
    const uint16_t combo = hotKeys_.*k.combo;
    if (combo == 0 || (heldGlobalKeys_ & Bit(k.id))) continue;
    if (desktop_.RegisterHotKey(v_.mainWindow, k.id, HotKeyModifiers(combo) | MOD_NOREPEAT_, combo & 0xFF)) {
      heldGlobalKeys_ |= Bit(k.id);
    } else {
      refused += u"\n\rКлавиша " + KeyComboText(combo) + u" (" + k.purpose +
                 u") не назначена: её уже заняла другая программа.";
    }
  }
  if (tell && !refused.empty())
    dialogs_.ShowFlatDialog(refused + u"\n\rВсё остальное работает.", mkWarning, Buttons({btnOK}));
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
    PlayQueueOfWindow(false);  // Mavek stays where it is
  });
}

void TfrmMain::RecordKeyPressed() {
  if (!GlobalKeyAnswered(kRecordKeyId)) return;
  BroughtUpOnRefusal([&] { RecordInput(nullptr); });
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

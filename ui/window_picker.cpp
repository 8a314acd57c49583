// The window picker and the pointer hot key Ctrl+Q.
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "ui/main_form.h"

namespace mavek {
namespace {

bool IsProgramManager(const std::string& title) {
  static const std::string kName = "PROGRAM MANAGER";
  if (title.size() != kName.size()) return false;
  for (size_t i = 0; i < title.size(); ++i) {
    char c = title[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kName[i]) return false;
  }
  return true;
}

}  // namespace

void TfrmMain::FillAppList() { FillWindowList(v_.clstSelectApp); }

void TfrmMain::FillWindowList(ui::ComboBox& combo) {
  combo.Clear();
  for (WindowHandle w = desktop_.GetWindow(v_.mainWindow, GW_HWNDFIRST_); w != 0;
       w = desktop_.GetWindow(w, GW_HWNDNEXT_)) {
    if (w == v_.mainWindow || !desktop_.IsWindowVisible(w) || desktop_.GetWindow(w, GW_OWNER_) != 0) continue;
    const std::string title = desktop_.GetWindowTextA(w);
    if (title.empty() || IsProgramManager(title)) continue;
    combo.AddItem(Cp1251ToUtf16(title), w);
  }
  // Once, not per item: each setting resizes the combo box window. An empty list keeps
  // the count it had.
  if (combo.Count() == 0) return;
  combo.SetDropDownCount(combo.Count());
  combo.SetItemIndex(0);
}

void TfrmMain::clstSelectAppDropDown(ui::Control*) { FillAppList(); }

void TfrmMain::WMHotKey(uint64_t wParam, int64_t lParam) {
  if (wParam == kPlayKeyId) return Guarded([&] { PlayFromAnyProgram(); });
  if (wParam == kRecordKeyId) return Guarded([&] { RecordFromAnyProgram(); });
  if ((lParam & 0xFFFF) != MOD_CONTROL_ || ((lParam >> 16) & 0xFFFF) != 0x51) return;
  if (v_.waits && v_.lstAllEvents.ItemIndex() == ecWaitColour) return TakeColourUnderPointer();
  if (v_.lstAllEvents.ItemIndex() == ecWaitElement) return TakeElementUnderPointer();
  if (v_.lstAllEvents.ItemIndex() == ecWaitPicture) return TakePictureAtPointer();
  const ScreenPoint p = desktop_.GetCursorPos();
  v_.txtXCoord.SetText(ToDecimal16(p.x));
  v_.txtYCoord.SetText(ToDecimal16(p.y));
}

}  // namespace mavek

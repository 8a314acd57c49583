// The window pickers: the top-level windows a window event or a window's wait may name.
#include "core/encoding/cp1251.h"
#include "ui/parameter_box.h"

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

void ParameterBox::FillAppList() { FillWindowList(v_.clstSelectApp); }

void ParameterBox::FillWindowList(ui::ComboBox& combo) {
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

void ParameterBox::clstSelectAppDropDown(ui::Control*) { FillAppList(); }

}  // namespace mavek

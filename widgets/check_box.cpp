#include "widgets/check_box.h"

#include "widgets/container.h"

namespace mavek::win32 {

TCheckBox::TCheckBox(HWND parent, int id, const Bounds& design, const std::u16string& caption) {
  RegisterClassOnce({.name = kClassName, .base = L"BUTTON"});
  CreateChild(kClassName, caption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent, id, design, this);
  ApplyDpi(DpiOf(hwnd_));
}

bool TCheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // BM_SETCHECK sends no BN_CLICKED, so a change made by the program is announced here.
  NotifyValueChange(hwnd_);
}

bool TCheckBox::Reflect(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) {
        NotifyValueChange(hwnd_);
        if (OnClick) OnClick(this);
      }
      result = 0;
      return true;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      result = OnParentBackground(hwnd_, reinterpret_cast<HDC>(wp));
      return true;
  }
  return false;
}

Accessible::Element TCheckBox::Describe() const {
  Element e = Element::Named(ROLE_SYSTEM_CHECKBUTTON, Trimmed(WindowText(hwnd_)));
  e.state = Checked() ? STATE_SYSTEM_CHECKED : 0;
  // Names what the action will do next, so it changes with the state.
  e.defaultAction = Checked() ? u"Снять" : u"Отметить";
  return e;
}

}  // namespace mavek::win32

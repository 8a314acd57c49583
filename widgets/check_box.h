// TCheckBox: a check box with its caption at its right, on its parent's background. The
// window is a system check box underneath, so it answers BM_GETCHECK, BM_SETCHECK and
// BM_CLICK, and reads as a check button named by its caption.
#pragma once
#include "widgets/accessible.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TCheckBox : public Accessible, public ControlOf<ui::CheckBox> {
 public:
  static constexpr const wchar_t* kClassName = L"TCheckBox";
  TCheckBox(HWND parent, int id, const Bounds& design, const std::u16string& caption);

  bool Checked() const override;
  void SetChecked(bool checked) override;
  bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  // Accessible: a check button named by its caption; its default action toggles it.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  void DoDefaultAction(int index) override {
    if (index < 0) SendMessageW(hwnd_, BM_CLICK, 0, 0);
  }
};

}  // namespace mavek::win32

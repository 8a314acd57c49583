// TLabeledEdit: a single-line edit field with its caption label 14 pixels high above it.
// The window is a system edit field underneath, so it answers WM_GETTEXT/WM_SETTEXT and
// reads as an edit field named by its label.
#pragma once
#include <memory>

#include "widgets/accessible.h"
#include "widgets/label.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TLabeledEdit : public Accessible, public ControlOf<ui::Edit> {
 public:
  static constexpr const wchar_t* kClassName = L"TLabeledEdit";
  static constexpr int kLabelHeight = 14;
  static constexpr int kLabelSpacing = 3;

  TLabeledEdit(HWND parent, int id, const Bounds& design, const std::u16string& label, const std::u16string& text);

  std::u16string Text() const override;
  void SetText(const std::u16string& text) override;
  ui::Color GetColor() const override { return color_; }
  void SetColor(ui::Color color) override;
  void SetVisible(bool visible) override;
  void SetMaxLength(int units) override;
  int MaxLength() const override { return maxLength_; }

  TLabel& Label() { return *label_; }
  bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  // Accessible: an edit field named by its label, its text the value.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT OnKeyDownMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnSetText(WPARAM wp, LPARAM lp);
  LRESULT OnPaste(WPARAM wp, LPARAM lp);

  std::unique_ptr<TLabel> label_;
  ui::Color color_ = ui::kWhite;
  ScopedBrush brush_;
  bool settingText_ = false;  // WM_SETTEXT raises OnChange once, itself
  int maxLength_ = 0;
};

}  // namespace mavek::win32

// TFlatComboBox: an editable drop-down list whose items carry a number each. A system
// combo box underneath (so the standard CB_ messages and WM_GETTEXT answer), drawn flat:
// a black border and the arrow on the accent colour; the list's rows are drawn here, 14
// pixels high, the chosen one on the accent colour. OnDropDown comes before the list opens.
#pragma once
#include "widgets/accessible.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TFlatComboBox : public Accessible, public ControlOf<ui::ComboBox> {
 public:
  static constexpr const wchar_t* kClassName = L"TFlatComboBox";
  static constexpr int kItemHeight = 14;  // rows of the list, at 96 DPI

  TFlatComboBox(HWND parent, int id, const Bounds& design);

  void Clear() override;
  void AddItem(const std::u16string& text, uint64_t object) override;
  int Count() const override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  uint64_t Object(int index) const override;
  std::u16string Text() const override;
  void SetText(const std::u16string& text) override;
  void SetDropDownCount(int rows) override;

  HWND EditWindow() const;  // the text part, which holds the focus
  bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void ApplyDpi(int dpi) override;

  // Accessible: a combo box named by the label before it, its text the value, its items.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  int ItemCount() const override { return Count(); }
  Element DescribeItem(int index) const override;
  int SelectedItem() const override { return ItemIndex(); }
  void DoDefaultAction(int index) override;
  void SelectItem(int index) override { SetItemIndex(index); }

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  void DrawItem(const DRAWITEMSTRUCT& item);
  void FitHeights();
  void ApplyDropDownCount();

  int designHeight_;
  int dropDownCount_ = 8;
};

}  // namespace mavek::win32

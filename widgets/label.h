// TLabel: a line of text on its parent's background, sized to its text. A label is a
// static control to screen readers, so the field after it takes its text as the name.
// A link label takes the mouse itself (hand cursor, click); a plain one lets presses
// through to its parent.
#pragma once
#include <functional>

#include "widgets/accessible.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TLabel : public Accessible, public WinControl {
 public:
  static constexpr const wchar_t* kClassName = L"TLabel";
  // Antialiased glyphs reach a pixel or two past the advance widths that measuring adds up:
  // a label is this much wider than its text's extent, so that its last letter shows whole.
  static constexpr int kInkAllowance = 3;  // at 96 DPI
  // With autoHeight the label also takes its text's height; otherwise the designed one.
  TLabel(HWND parent, const std::u16string& caption, const Bounds& design, const FontDesign& font = {},
         bool autoHeight = false);

  std::u16string Caption() const;
  void SetCaption(const std::u16string& caption);
  // Makes it a link: hand cursor; a left click (press and release on it) calls onClick.
  void SetLink(std::function<void()> onClick);
  bool IsLink() const { return static_cast<bool>(onClick_); }

  bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void ApplyDpi(int dpi) override;

  // Accessible: static text, or a link whose default action follows it.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  void DoDefaultAction(int index) override {
    if (index < 0 && IsLink()) onClick_();
  }

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void AutoSize();

  int designHeight_;
  bool autoHeight_;
  bool pressed_ = false;
  std::function<void()> onClick_;
};

}  // namespace mavek::win32

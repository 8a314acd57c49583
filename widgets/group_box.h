// TGroupBox: a captioned frame with a single-line border; aligned children stand inside
// the frame, below the caption.
#pragma once
#include "widgets/accessible.h"
#include "widgets/container.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TGroupBox : public Accessible, public PanelControl {
 public:
  static constexpr const wchar_t* kClassName = L"TGroupBox";
  TGroupBox(HWND parent, const std::u16string& caption, const Bounds& design, ui::Color color = kParentColor);

  // Accessible: a grouping named by its caption.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override { return Element::Named(ROLE_SYSTEM_GROUPING, Trimmed(WindowText(hwnd_))); }

 protected:
  RECT AlignArea() const override;

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  int CaptionHeight() const;
  HWND Window() const override { return hwnd_; }
};

}  // namespace mavek::win32

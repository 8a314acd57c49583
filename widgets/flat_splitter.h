// TFlatSplitter: a bar the user drags to change the width of the control aligned beside
// it (on its right: the splitter stands right-aligned, left of that control). Neither
// that control nor what fills the rest of the parent gets narrower than the minimum size.
#pragma once
#include "widgets/win_control.h"

namespace mavek::win32 {

class TFlatSplitter : public WinControl {
 public:
  static constexpr const wchar_t* kClassName = L"TFlatSplitter";
  TFlatSplitter(HWND parent, const Bounds& design, int minSize, ui::Control& resized);

  int MinSize() const { return minSize_; }  // at 96 DPI
  // What the two sides need at least, in pixels, where it is more than the minimum size: the
  // resized control, and what fills the rest.
  void SetNeeds(int resized, int rest) { resizedNeed_ = resized, restNeed_ = rest; }

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  void OnDrag(int screenX);

  int minSize_;
  int resizedNeed_ = 0, restNeed_ = 0;
  ui::Control& resized_;
  bool dragging_ = false;
  int startX_ = 0, startWidth_ = 0;
};

}  // namespace mavek::win32

// TPictureBox: a picture on view, scaled down to fit its client area with its sides in
// proportion (never scaled up), in the middle, on the window's background colour.
#pragma once
#include "widgets/win_control.h"

namespace mavek::win32 {

class TPictureBox : public ControlOf<ui::PictureBox> {
 public:
  static constexpr const wchar_t* kClassName = L"TPictureBox";
  TPictureBox(HWND parent, const Bounds& design);

  void SetPicture(const PixelImage& image) override;
  const PixelImage& Picture() const override { return image_; }

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint();
  PixelImage image_;
};

}  // namespace mavek::win32

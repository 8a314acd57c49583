// TPanel: a plain container, optionally with a single-line border; a double click on its
// own area (not on a child) raises OnDblClick.
#pragma once
#include "widgets/container.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TPanel : public PanelControl {
 public:
  static constexpr const wchar_t* kClassName = L"TPanel";
  TPanel(HWND parent, const Bounds& design, ui::Color color = kParentColor, bool border = false);

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  HWND Window() const override { return hwnd_; }
};

}  // namespace mavek::win32

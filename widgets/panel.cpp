/*
 * Builds a container window whose messages go first to the shared container handling, then to the
 * double click case, and last to PassOn.
 */
#include "widgets/panel.h"

#include "widgets/application.h"

namespace mavek::win32 {

TPanel::TPanel(HWND parent, const Bounds& design, ui::Color color, bool border) : PanelControl(color) {
  // Windows sends WM_LBUTTONDBLCLK only to classes registered with CS_DBLCLKS.
  RegisterClassOnce({.name = kClassName, .style = CS_DBLCLKS});
  const DWORD style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (border ? WS_BORDER : 0);
  // WS_EX_CONTROLPARENT lets dialog Tab navigation reach the children.
  CreateChild(kClassName, u"", style, WS_EX_CONTROLPARENT, parent, 0, design, this);
}

LRESULT TPanel::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleContainerMessage(msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick(this);
      return 0;
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

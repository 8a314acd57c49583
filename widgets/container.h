// A window that holds child controls: it lays out its aligned children, reflects the
// notifications of its children back to their objects and lends them its colour.
#pragma once
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/win32/handles.h"
#include "ui/components/components.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Colours as the designer gives them: an RGB value, a system colour, or the parent's.
constexpr ui::Color kSysColorFlag = 0xFF000000;
constexpr ui::Color SysColor(int index) { return kSysColorFlag | static_cast<ui::Color>(index); }
constexpr ui::Color kParentColor = 0xFE000000;

class Container {
 public:
  virtual ~Container() = default;
  // Aligned children take their places in the order they were added, by alignment:
  // top, bottom, left, right, then the one that fills what is left.
  void AddAligned(HWND child, Align align);
  void Realign();

  void SetColor(ui::Color color);
  ui::Color DesignColor() const { return color_; }
  COLORREF BackColor() const;  // resolved: the parent's when so designed
  HBRUSH BackBrush() const;

  // The container of a window, when the window is a child of one of ours.
  static Container* Of(HWND child);
  static Container* FromWindow(HWND window);

 protected:
  explicit Container(ui::Color color) : color_(color) {}
  virtual HWND Window() const = 0;
  virtual RECT AlignArea() const;
  // Messages every container handles the same way.
  bool HandleContainerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

 private:
  std::vector<std::pair<HWND, Align>> aligned_;
  ui::Color color_;
  mutable ScopedBrush brush_;
  mutable COLORREF brushColor_ = 0;
};

COLORREF ResolveColor(ui::Color color, HWND window);
// A WM_CTLCOLOR* answer for a child drawn on its container's background: the system's
// text colour on it, and the brush.
LRESULT OnParentBackground(HWND child, HDC dc);

// A panel or group box: a container whose colour the handlers set as the panel's.
class PanelControl : public ControlOf<ui::Panel>, public Container {
 public:
  ui::Color GetColor() const override { return DesignColor(); }
  void SetColor(ui::Color color) override { Container::SetColor(color); }

 protected:
  explicit PanelControl(ui::Color color) : Container(color) {}
};

}  // namespace mavek::win32

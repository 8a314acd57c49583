// TFlatButton: a custom-drawn flat push button. It takes the keyboard focus when pressed and
// clicks only if it still holds the focus on release, so a field that refuses to let the
// focus go (its check failed) also cancels the command. Enter and Esc do nothing; the space
// bar clicks it while it has the focus.
#pragma once
#include <windows.h>

#include <string>

#include "widgets/accessible.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TFlatButton : public Accessible, public ControlOf<ui::Button> {
 public:
  static constexpr const wchar_t* kClassName = L"TFlatButton";
  enum class PictureLayout { Left, Top };  // where the picture stands beside the caption

  // Creates the child window; id is its control id in WM_COMMAND (BN_CLICKED) to the parent.
  // Design bounds are scaled to the form's density like every control's; bounds in pixels
  // (measured from a font that already has the density) are taken as they are.
  TFlatButton(HWND parent, int id, const Bounds& design, const std::u16string& caption = u"");
  TFlatButton(HWND parent, int id, const RECT& pixels, const std::u16string& caption = u"");

  std::u16string Caption() const;
  void SetCaption(const std::u16string& caption);
  void SetBounds(const RECT& bounds);  // left, top, right, bottom in parent client coordinates
  // A font of the caller's (not owned), kept at any density; else the design font scaled.
  void SetFont(HFONT font);
  void ApplyDpi(int dpi) override;
  void SetTabStop(bool on);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  // Colours (0x00BBGGRR). The face defaults to the parent's background colour.
  void SetColor(ui::Color c);
  ui::Color GetColor() const;
  void SetColorFocused(ui::Color c) { colorFocused_ = c, Redraw(); }
  void SetColorDown(ui::Color c) { colorDown_ = c, Redraw(); }
  void SetColorBorder(ui::Color c) { colorBorder_ = c, Redraw(); }
  void SetColorHighLight(ui::Color c) { colorHighLight_ = c, Redraw(); }
  void SetColorShadow(ui::Color c) { colorShadow_ = c, Redraw(); }
  ui::Color ColorFocused() const { return colorFocused_; }
  ui::Color ColorDown() const { return colorDown_; }
  ui::Color ColorBorder() const { return colorBorder_; }
  ui::Color ColorHighLight() const { return colorHighLight_; }
  ui::Color ColorShadow() const { return colorShadow_; }

  // The picture is not owned. A bitmap's bottom-left pixel marks its transparent colour.
  void SetPicture(HBITMAP bitmap);
  void SetPicture(HICON icon, int size);
  void SetPictureLayout(PictureLayout layout) { layout_ = layout, Redraw(); }
  void SetSpacing(int pixels) { spacing_ = pixels, Redraw(); }

  // Clicks as a mouse click does: focus first, then the click if the focus stayed.
  void Click();
  bool Down() const { return down_; }

  // Accessible: a push button named by its caption; its default action clicks it.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  void DoDefaultAction(int index) override {
    if (index < 0) Click();
  }

 private:
  void Create(HWND parent, int id, const RECT& pixels, const std::u16string& caption);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  void OnLButtonDown();
  void OnLButtonUp(POINT p);
  void OnMouseMove(POINT p);
  void OnKeyDown(WPARAM key);
  void OnKeyUp(WPARAM key);
  void OnFocusChange(HWND other, bool gained);
  LRESULT OnGetDlgCode(const MSG* msg) const;
  void Fire();
  void SetDown(bool down);
  void Redraw() const;
  bool HasFocus() const { return ::GetFocus() == hwnd_; }
  bool Inside(POINT p) const;
  COLORREF FaceColor() const;
  void DrawContent(HDC dc, const RECT& r);

  HFONT font_ = nullptr;
  bool ownFont_ = false;
  HBITMAP bitmap_ = nullptr;
  HICON icon_ = nullptr;
  int iconSize_ = 0;
  PictureLayout layout_ = PictureLayout::Left;
  int spacing_ = 2;
  int modalResult_ = 0;
  bool ownColor_ = false;
  ui::Color color_ = 0;
  ui::Color colorFocused_ = ui::kAccent;
  ui::Color colorDown_ = ui::kAccent;
  ui::Color colorBorder_ = ui::kBlack;
  ui::Color colorHighLight_ = ui::kBlack;
  ui::Color colorShadow_ = ui::kBlack;
  bool mousePressed_ = false;  // left button went down here and the capture is ours
  bool keyPressed_ = false;    // space went down while focused
  bool down_ = false;          // drawn pressed
  bool hot_ = false;           // the pointer is over it
};

}  // namespace mavek::win32

/*
 * Draws a frame with a caption set into its top edge and lays out child controls inside it. The
 * caption's height, taken from the current font, places both the frame and the area for the
 * children.
 */
#include "widgets/group_box.h"

#include "widgets/application.h"

namespace mavek::win32 {

TGroupBox::TGroupBox(HWND parent, const std::u16string& caption, const Bounds& design, ui::Color color)
    : PanelControl(color) {
  RegisterClassOnce({.name = kClassName, .style = CS_HREDRAW | CS_VREDRAW});
  CreateChild(kClassName, caption, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, 0,
              design, this);
  ApplyDpi(DpiOf(hwnd_));
}

// Measured on a fixed character, so an empty caption keeps its space.
int TGroupBox::CaptionHeight() const { return TextSize(Font(), u"0").cy; }

RECT TGroupBox::AlignArea() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  r.top += CaptionHeight();
  // Keeps aligned children off the one-pixel frame.
  InflateRect(&r, -1, -1);
  return r;
}

void TGroupBox::OnPaint() {
  ScopedPaint dc(hwnd_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int h = CaptionHeight();
  // The top edge runs through the middle of the caption: a height of 16 puts it at 7.
  RECT frame{0, h / 2 - 1, client.right, client.bottom};
  FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
  const int len = GetWindowTextLengthW(hwnd_);
  if (len == 0) return;
  std::wstring text(len + 1, L'\0');
  GetWindowTextW(hwnd_, text.data(), len + 1);
  text.resize(len);
  ScopedSelect font(dc, Font());
  RECT r{Scale(8, DpiOf(hwnd_)), 0, 0, h};
  // Only measures, setting the right edge of r; the opaque second call then covers the frame line
  // behind the text.
  DrawTextW(dc, text.c_str(), len, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  SetBkColor(dc, BackColor());
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextW(dc, text.c_str(), len, &r, DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT TGroupBox::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleContainerMessage(msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETFONT:
      Invalidate(hwnd_, true);
      // A new font changes the caption's height and so the children's area.
      Realign();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(Font());
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

/*
 * Draws the button pictures and the about box's picture with GDI shapes. A Canvas joins a memory
 * DC to a 24-bit bitmap and maps design units to pixels, so the same coordinates serve every
 * density. Both drawing functions make a canvas, paint it from back to front and give the bitmap
 * away with Take, after which drawing no longer reaches it.
 */
#include "program/pictures.h"

#include <initializer_list>
#include <vector>

#include "widgets/win_control.h"

namespace mavek::win32 {
namespace {

// None of the button pictures draws with this magenta, so no part of them turns transparent by
// accident.
constexpr COLORREF kTransparent = RGB(255, 0, 255);

// A 24-bit bitmap to draw on in design units: the mapping scales them to the density.
class Canvas {
 public:
  Canvas(int designW, int designH, int dpi)
      : w_(Scale(designW, dpi)), h_(Scale(designH, dpi)), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w_;
    // A positive height stores the rows from the bottom up, so the bitmap's first pixel in memory
    // is the bottom-left one.
    bi.bmiHeader.biHeight = h_;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    old_ = SelectObject(dc_.get(), bitmap_.get());
    // The mode must be set first, because GDI ignores changes of the extents in fixed modes such
    // as the default MM_TEXT. With 24 units on 48 pixels, each unit then covers 2 pixels.
    SetMapMode(dc_.get(), MM_ANISOTROPIC);
    SetWindowExtEx(dc_.get(), designW, designH, nullptr);
    SetViewportExtEx(dc_.get(), w_, h_, nullptr);
  }
  ~Canvas() {
    if (old_) SelectObject(dc_.get(), old_);
  }
  HDC dc() const { return dc_.get(); }
  // The bitmap is deselected before it leaves, since a bitmap can be selected into only one DC at
  // a time. Clearing old_ tells the destructor that this is done.
  ScopedGdiObj Take() {
    SelectObject(dc_.get(), old_);
    old_ = nullptr;
    return std::move(bitmap_);
  }
  // FillRect leaves out the right and bottom edges, so neighbouring fills meet without
  // overlapping. Box differs: its outline runs along all four edges given.
  void Fill(int l, int t, int r, int b, COLORREF c) {
    ScopedBrush brush(CreateSolidBrush(c));
    RECT rc{l, t, r, b};
    FillRect(dc_.get(), &rc, brush.get());
  }
  void Poly(std::initializer_list<POINT> points, COLORREF fill, COLORREF line, int width = 1) {
    std::vector<POINT> p(points);
    ScopedBrush brush(CreateSolidBrush(fill));
    ScopedGdiObj pen(CreatePen(PS_SOLID, width, line));
    // Declared after the brush and the pen, so the selections end before those are destroyed; GDI
    // does not delete a pen or brush while it is selected.
    ScopedSelect b(dc_.get(), brush.get()), s(dc_.get(), pen.get());
    Polygon(dc_.get(), p.data(), static_cast<int>(p.size()));
  }
  void Box(int l, int t, int r, int b, COLORREF fill, COLORREF line, int width = 1) {
    Poly({{l, t}, {r, t}, {r, b}, {l, b}}, fill, line, width);
  }
  void Ellipse(int l, int t, int r, int b, COLORREF fill, COLORREF line) {
    ScopedBrush brush(CreateSolidBrush(fill));
    ScopedGdiObj pen(CreatePen(PS_SOLID, 1, line));
    ScopedSelect sb(dc_.get(), brush.get()), sp(dc_.get(), pen.get());
    ::Ellipse(dc_.get(), l, t, r, b);
  }
  void Line(std::initializer_list<POINT> points, COLORREF color, int width) {
    std::vector<POINT> p(points);
    ScopedGdiObj pen(ExtCreatePenFor(width, color));
    ScopedSelect s(dc_.get(), pen.get());
    Polyline(dc_.get(), p.data(), static_cast<int>(p.size()));
  }

 private:
  // Round ends and joins need a geometric pen. Its width is in logical units, so strokes grow with
  // the density as the shapes do.
  HGDIOBJ ExtCreatePenFor(int width, COLORREF color) {
    LOGBRUSH lb{BS_SOLID, color, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &lb, 0, nullptr);
  }
  int w_, h_;
  ScopedMemDC dc_;
  ScopedGdiObj bitmap_;
  HGDIOBJ old_ = nullptr;
};

// Pictures are drawn on a grid of 32 x 32 units.
void DrawButton(Canvas& c, ButtonPicture picture) {
  const COLORREF black = RGB(0, 0, 0);
  switch (picture) {
    case ButtonPicture::Add:  // a green plus
      c.Box(12, 3, 20, 29, RGB(60, 170, 60), RGB(20, 90, 20));
      c.Box(3, 12, 29, 20, RGB(60, 170, 60), RGB(20, 90, 20));
      c.Fill(13, 13, 20, 20, RGB(60, 170, 60));
      break;
    case ButtonPicture::Delete:  // a red cross
      c.Line({{7, 7}, {25, 25}}, RGB(200, 40, 40), 6);
      c.Line({{25, 7}, {7, 25}}, RGB(200, 40, 40), 6);
      break;
    case ButtonPicture::Clear:  // a waste bin
      c.Box(8, 9, 24, 29, RGB(170, 170, 170), black);
      c.Box(5, 5, 27, 9, RGB(120, 120, 120), black);
      c.Box(13, 2, 19, 5, RGB(120, 120, 120), black);
      for (int x : {12, 16, 20}) c.Line({{x, 12}, {x, 26}}, RGB(80, 80, 80), 2);
      break;
    case ButtonPicture::Save:  // a diskette
      c.Poly({{3, 3}, {25, 3}, {29, 7}, {29, 29}, {3, 29}}, RGB(40, 80, 170), black);
      c.Box(8, 4, 23, 12, RGB(230, 230, 230), black);
      c.Fill(18, 5, 21, 11, RGB(40, 80, 170));
      c.Box(7, 17, 25, 28, RGB(250, 250, 250), black);
      break;
    case ButtonPicture::Load:  // an open folder
      c.Poly({{2, 7}, {11, 7}, {14, 10}, {26, 10}, {26, 27}, {2, 27}}, RGB(215, 170, 50), black);
      c.Poly({{6, 14}, {30, 14}, {26, 27}, {2, 27}}, RGB(250, 215, 90), black);
      break;
    case ButtonPicture::Start:  // play
      c.Poly({{7, 3}, {28, 16}, {7, 29}}, RGB(40, 160, 60), RGB(20, 90, 20));
      break;
    case ButtonPicture::Exit:  // a door and an arrow out of it
      c.Box(4, 3, 18, 29, RGB(150, 100, 60), black);
      c.Ellipse(13, 15, 16, 18, RGB(240, 210, 80), black);
      c.Poly({{17, 13}, {23, 13}, {23, 8}, {31, 16}, {23, 24}, {23, 19}, {17, 19}}, RGB(200, 40, 40), black);
      break;
    case ButtonPicture::Record:  // a red dot in a ring
      c.Ellipse(2, 2, 30, 30, RGB(255, 255, 255), RGB(80, 80, 80));
      c.Ellipse(8, 8, 24, 24, RGB(210, 30, 30), RGB(140, 20, 20));
      break;
  }
}

}  // namespace

ScopedGdiObj DrawButtonPicture(ButtonPicture picture, int dpi) {
  Canvas c(kButtonPictureSize, kButtonPictureSize, dpi);
  // Replaces the 24 x 24 extent set by the constructor with the grid of 32, while the viewport
  // stays as it was. At 96 DPI the 32 units cover 24 pixels, 0.75 pixel each.
  SetWindowExtEx(c.dc(), 32, 32, nullptr);
  // Covers the whole bitmap. The pictures keep clear of the bottom-left corner, so the pixel there
  // still holds this colour afterwards.
  c.Fill(0, 0, 32, 32, kTransparent);
  DrawButton(c, picture);
  return c.Take();
}

ScopedGdiObj DrawAboutPicture(int dpi) {
  Canvas c(kAboutPictureWidth, kAboutPictureHeight, dpi);
  // Sky from deep to pale blue.
  for (int y = 0; y < kAboutPictureHeight; y += 2) {
    // Runs from 0 to 251, which keeps each channel within a byte. At y = 70, t is 127 and the
    // strip is RGB(104, 134, 189).
    const int t = y * 255 / kAboutPictureHeight;
    c.Fill(0, y, kAboutPictureWidth, y + 2, RGB(30 + t * 150 / 255, 60 + t * 150 / 255, 140 + t * 100 / 255));
  }
  // A keyboard at the bottom.
  c.Box(8, 104, 92, 132, RGB(235, 235, 235), RGB(40, 40, 40));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col) {
      // The middle row is shifted by 3 like staggered keys. Its eighth key would start at 85 and
      // end at 92, past the limit of 89, so that row gets seven keys.
      const int l = 12 + col * 10 + (row == 1 ? 3 : 0), t = 108 + row * 8;
      if (l + 7 <= 89) c.Box(l, t, l + 7, t + 6, RGB(255, 255, 255), RGB(120, 120, 120));
    }
  // A mouse with its cable.
  c.Line({{66, 28}, {66, 18}, {80, 10}, {90, 14}}, RGB(40, 40, 40), 2);
  c.Ellipse(52, 26, 82, 72, RGB(245, 245, 245), RGB(40, 40, 40));
  c.Line({{53, 44}, {81, 44}}, RGB(40, 40, 40), 1);
  c.Line({{67, 27}, {67, 44}}, RGB(40, 40, 40), 1);
  // The pointer, larger than life, pointing at the keyboard.
  c.Poly({{12, 16}, {12, 72}, {25, 59}, {35, 82}, {44, 78}, {34, 55}, {52, 55}}, RGB(255, 255, 255), RGB(0, 0, 0), 2);
  return c.Take();
}

}  // namespace mavek::win32

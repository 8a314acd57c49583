// Where a text's pixels fall when it is drawn: the text is drawn unclipped, black on white,
// into a bitmap larger than any room it could have, and the dark pixels are found. This is
// what a person sees of a label, whatever the measuring of the program said.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win32/handles.h"

namespace mavek::test {

// The box of the drawn pixels, relative to the top left corner the text is drawn from; empty
// for a text with no pixels. wrapWidth: the width to wrap at (format with DT_WORDBREAK), else
// any width.
inline RECT TextInk(HFONT font, const std::wstring& text, UINT format, int wrapWidth = 0) {
  constexpr int kPad = 32;
  const bool wraps = wrapWidth > 0;
  const int width = (wraps ? wrapWidth + 400 : 1200) + 2 * kPad, height = wraps ? 1200 : 120;
  win32::ScopedGetDC screen(nullptr);
  win32::ScopedMemDC mem(CreateCompatibleDC(screen));
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  win32::ScopedGdiObj dib(CreateDIBSection(mem.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  RECT ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  {
    win32::ScopedSelect selectBitmap(mem.get(), dib.get());
    win32::ScopedSelect selectFont(mem.get(), font);
    RECT all{0, 0, width, height};
    FillRect(mem.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(mem.get(), TRANSPARENT);
    SetTextColor(mem.get(), RGB(0, 0, 0));
    RECT r{kPad, kPad, wraps ? kPad + wrapWidth : width - kPad, height - kPad};
    DrawTextW(mem.get(), text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOCLIP);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((p[static_cast<size_t>(y) * width + x] & 0x00FFFFFF) != 0x00FFFFFF) {
          ink.left = std::min<LONG>(ink.left, x - kPad), ink.top = std::min<LONG>(ink.top, y - kPad);
          ink.right = std::max<LONG>(ink.right, x + 1 - kPad), ink.bottom = std::max<LONG>(ink.bottom, y + 1 - kPad);
        }
  }
  if (ink.left == INT_MAX) return RECT{0, 0, 0, 0};
  return ink;
}

}  // namespace mavek::test

// The program's own pictures, drawn in code at the density they are shown at, so they
// stay crisp: the button bar's pictures and the about box's picture.
#pragma once
#include "platform/win32/handles.h"

namespace mavek::win32 {

enum class ButtonPicture { Add, Delete, Clear, Save, Load, Start, Exit, Record };
constexpr int kButtonPictureSize = 24;  // at 96 DPI
constexpr int kAboutPictureWidth = 100, kAboutPictureHeight = 140;

// A 24-bit bitmap; its bottom-left pixel holds the transparent colour.
ScopedGdiObj DrawButtonPicture(ButtonPicture picture, int dpi);
// A 24-bit bitmap of 100 x 140 pixels at 96 DPI.
ScopedGdiObj DrawAboutPicture(int dpi);

}  // namespace mavek::win32

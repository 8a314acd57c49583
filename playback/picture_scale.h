// A picture taken at one density of the screen, as a screen of another density shows it.
#pragma once
#include "core/pixels.h"

namespace mavek {

// Each side times toDpi / fromDpi, rounded to the nearest and at least 1; each pixel the
// mean of the picture's pixels under it, each weighted by how much of it it covers (area
// averaging, in exact integers, rounded to the nearest once). The same picture when either
// density is unknown (0) or both are equal. What the screen draws at the other density is
// rarely the same pixels, so a scaled picture matches only with a tolerance.
PixelImage ScalePicture(const PixelImage& picture, int fromDpi, int toDpi);

}  // namespace mavek

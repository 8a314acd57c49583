// Screen pixels onto the 0..65535 scale of absolute pointer input.
#pragma once
#include <cstdint>

namespace mavek {

// 65535 / extent * pixel as the 80-bit extended format computes it: the quotient and then
// the product each rounded to a 64-bit significand (nearest, ties to even), the product
// then rounded to an integer (ties to even) and cut to its low 32 bits. Exact integer
// arithmetic, so the result never depends on the FPU's settings. An extent of 0 gives 0.
int32_t AbsoluteCoord(int32_t pixel, int32_t extent);

// A pixel of the virtual screen (its origin and extent along the axis, extent > 0) onto
// 0..65535 for MOUSEEVENTF_VIRTUALDESK: the centre of the pixel, rounded down,
// (2 (pixel - origin) + 1) * 65536 / (2 extent). The system takes n back to
// origin + n * extent / 65536 rounded down, and the centre keeps that inside the pixel;
// so does the reading origin + n * (extent - 1) / 65535 rounded to the nearest.
int32_t VirtualDeskCoord(int32_t pixel, int32_t origin, int32_t extent);

}  // namespace mavek

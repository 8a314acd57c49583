// Screen pixels onto the 0..65535 scale of absolute pointer input.
#pragma once
#include <cstdint>

namespace mavek {

// 65535 / extent * pixel as the 80-bit extended format computes it: the quotient and then
// the product each rounded to a 64-bit significand (nearest, ties to even), the product
// then rounded to an integer (ties to even) and cut to its low 32 bits. Exact integer
// arithmetic, so the result never depends on the FPU's settings. An extent of 0 gives 0.
int32_t AbsoluteCoord(int32_t pixel, int32_t extent);

}  // namespace mavek

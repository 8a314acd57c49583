#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <random>

#include "playback/coords.h"

namespace mavek {
namespace {

struct Case {
  int32_t extent, pixel, expected;
};

TEST(AbsoluteCoord, GivesTheTableOfTheScale) {
  const Case cases[] = {
      {1024, 0, 0},       {1024, 1, 64},      {1024, 512, 32768},  // exact 32767.5: the even neighbour
      {1024, 1023, 65471}, {800, 400, 32767},  // the rounded quotient puts the product just below 32767.5
      {800, 720, 58981},  // the same, exact 58981.5
      {800, 799, 65453},  {1280, 640, 32768}, {1280, 1279, 65484},
      {1280, -640, -32768}, {800, -400, -32767},  // symmetric about zero
      {0, 100, 0},        // no screen: nothing to scale to
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbsoluteCoord(c.pixel, c.extent), c.expected) << c.extent << " " << c.pixel;
}

#if LDBL_MANT_DIG == 64
// The 80-bit extended format itself, where long double is that format.
int32_t Extended(int32_t pixel, int32_t extent) {
  volatile long double q = 65535.0L / extent;
  volatile long double p = q * pixel;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(std::llrintl(p))));
}

TEST(AbsoluteCoord, MatchesExtendedPrecisionEverywhere) {
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  int mismatches = 0;
  auto check = [&](int32_t pixel, int32_t extent) {
    if (AbsoluteCoord(pixel, extent) != Extended(pixel, extent) && ++mismatches <= 10)
      ADD_FAILURE() << "extent " << extent << " pixel " << pixel;
  };
  // Every screen size up to 2048 with every pixel on it and beyond it on both sides.
  for (int32_t w = 1; w <= 2048; ++w)
    for (int32_t x = -w; x <= 2 * w; ++x) check(x, w);
  // Far away, huge and negative extents.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int32_t> screen(1, 20000);
  for (int i = 0; i < 300000; ++i) {
    check(any(rng), screen(rng));
    int32_t w = any(rng);
    if (w != 0) check(any(rng), w);
  }
  for (int32_t w : {1, 2, 3, 7, 640, 65535, 65536, INT32_MAX, INT32_MIN})
    for (int32_t x : {INT32_MIN, INT32_MIN + 1, -1, 1, INT32_MAX - 1, INT32_MAX}) check(x, w);
  EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace mavek

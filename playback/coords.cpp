#include "playback/coords.h"

#include <algorithm>
#include <bit>

namespace mavek {
namespace {

using u128 = unsigned __int128;

int BitLength(u128 v) {
  const auto hi = static_cast<uint64_t>(v >> 64);
  return hi ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<uint64_t>(v));
}

// v / 2^shift rounded to the nearest integer, ties to even.
u128 ShiftRoundEven(u128 v, int shift) {
  if (shift <= 0) return v;
  if (shift >= 128) return 0;
  const u128 kept = v >> shift;
  const u128 rest = v - (kept << shift);
  const u128 half = u128{1} << (shift - 1);
  return (rest > half || (rest == half && (kept & 1))) ? kept + 1 : kept;
}

// A positive number as significand * 2^exponent with exactly 64 significant bits.
struct Extended {
  uint64_t significand;
  int exponent;
};

// 65535 / w, w > 0, rounded to 64 significant bits.
Extended Quotient(uint64_t w) {
  // With s = 63 + bits(w) the exact quotient lies between 2^79 and 2^80: well over
  // 64 bits, so one rounding on the truncated bits and the remainder gives the result.
  const int s = 63 + BitLength(w);
  const u128 num = u128{65535} << s;
  const u128 q = num / w;
  const bool inexact = num % w != 0;
  const int extra = BitLength(q) - 64;
  const u128 kept = q >> extra;
  const u128 rest = q - (kept << extra);
  const u128 half = u128{1} << (extra - 1);
  const bool up = rest > half || (rest == half && (inexact || (kept & 1)));
  u128 m = up ? kept + 1 : kept;
  int exponent = extra - s;
  if (BitLength(m) > 64) {  // rounding carried into a new bit
    m >>= 1;
    ++exponent;
  }
  return {static_cast<uint64_t>(m), exponent};
}

}  // namespace

int32_t AbsoluteCoord(int32_t pixel, int32_t extent) {
  if (extent == 0 || pixel == 0) return 0;
  const bool negative = (pixel < 0) != (extent < 0);
  const uint64_t w = extent < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(extent)) : static_cast<uint64_t>(extent);
  const uint64_t x = pixel < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(pixel)) : static_cast<uint64_t>(pixel);

  const Extended q = Quotient(w);
  // The exact product has at most 64 + 32 bits; round it to 64 significant bits.
  u128 p = u128{q.significand} * x;
  int exponent = q.exponent;
  const int extra = BitLength(p) - 64;
  if (extra > 0) {
    p = ShiftRoundEven(p, extra);
    exponent += extra;
  }
  // To an integer, ties to even. The magnitude stays below 2^48, so no overflow follows.
  const u128 whole = exponent >= 0 ? p << exponent : ShiftRoundEven(p, -exponent);
  const auto magnitude = static_cast<uint64_t>(whole);
  const uint64_t value = negative ? 0 - magnitude : magnitude;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t VirtualDeskCoord(int32_t pixel, int32_t origin, int32_t extent) {
  const int64_t offset = std::clamp<int64_t>(int64_t{pixel} - origin, 0, extent - 1);
  return static_cast<int32_t>((2 * offset + 1) * 65536 / (2 * int64_t{extent}));
}

}  // namespace mavek

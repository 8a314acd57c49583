/*
 * Converts an event to its fixed 80-byte layout and back, and tells whether a record's bytes are
 * in the plain form. Decoding and the plain check share KeptExtra, so they agree on which bits of
 * bytes 9..11 and 77 mean something for a kind.
 */
#include "core/record_io.h"

#include <algorithm>
#include <cstring>

#include "core/kinds.h"

namespace mavek {
namespace {

// The caption's 60 bytes fill 17..76, right up to the tolerance at 77; bytes 78 and 79 belong to
// no field.
constexpr int kOffX = 0, kOffY = 4, kOffCode = 8, kOffExtra = 9, kOffParam = 12, kOffLen = 16, kOffChars = 17,
              kOffTolerance = 77;

// Bytes 9..11 and 77 as the kind's row keeps them; an unknown code keeps none.
void KeptExtra(uint8_t code, const uint8_t* b, std::array<uint8_t, 3>& extra, uint8_t& tolerance) {
  extra = {};
  tolerance = 0;
  if (!IsKnownCode(code)) return;
  const KeptBytes& keeps = KindOf(code).keeps;
  for (int i = 0; i < 3; ++i) extra[i] = b[kOffExtra + i] & keeps.mask[i];
  // For a kind with states the range decides byte 9, not the mask: with 3 states, 2 is kept and 3
  // becomes 0.
  if (keeps.states) extra[0] = b[kOffExtra] < keeps.states ? b[kOffExtra] : 0;
  tolerance = b[kOffTolerance] & keeps.mask[3];
}

void Put32(uint8_t* p, int32_t v) {
  // Shifting an unsigned value gives the same bytes on any host: -2 is written as FE FF FF FF.
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

RecordBytes EncodeRecord(const TQueueEvent& e) {
  RecordBytes b{};
  EncodeRecordInto(e, b.data());
  return b;
}

void EncodeRecordInto(const TQueueEvent& e, uint8_t* b) {
  // The buffer may hold older data, and bytes not written below must be zero.
  std::memset(b, 0, kRecordSize);
  Put32(b + kOffX, e.X);
  Put32(b + kOffY, e.Y);
  b[kOffCode] = e.EventCode;
  Put32(b + kOffParam, e.Param);
  std::memcpy(b + kOffExtra, e.Extra.data(), e.Extra.size());
  b[kOffTolerance] = e.Tolerance;
  // A longer caption is cut, since a 61st byte would overwrite the tolerance.
  const size_t len = std::min<size_t>(e.Caption.size(), kCaptionMax);
  b[kOffLen] = static_cast<uint8_t>(len);
  std::memcpy(b + kOffChars, e.Caption.data(), len);
}

TQueueEvent DecodeRecord(const uint8_t* b) {
  TQueueEvent e;
  DecodeRecordInto(b, e);
  return e;
}

void DecodeRecordInto(const uint8_t* b, TQueueEvent& e) {
  e.X = Get32(b + kOffX);
  e.Y = Get32(b + kOffY);
  e.EventCode = b[kOffCode];
  e.Param = Get32(b + kOffParam);
  // Needs the code read above, which selects the masks.
  KeptExtra(e.EventCode, b, e.Extra, e.Tolerance);
  const int len = std::min<int>(b[kOffLen], kCaptionMax);
  e.Caption.assign(reinterpret_cast<const char*>(b + kOffChars), len);
}

bool IsPlainRecord(const uint8_t* b) {
  if (b[kOffLen] > kCaptionMax) return false;
  std::array<uint8_t, 3> extra;
  uint8_t tolerance;
  KeptExtra(b[kOffCode], b, extra, tolerance);
  if (!std::equal(extra.begin(), extra.end(), b + kOffExtra) || b[kOffTolerance] != tolerance) return false;
  // A caption of 5 bytes leaves 22..76 to be zero.
  for (int i = kOffChars + b[kOffLen]; i < kOffTolerance; ++i)
    if (b[i] != 0) return false;
  return b[kOffTolerance + 1] == 0 && b[kOffTolerance + 2] == 0;
}

}  // namespace mavek

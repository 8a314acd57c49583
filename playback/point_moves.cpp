/*
 * Carries a recorded point to where its surroundings are now. Apply tries the element's old
 * rectangle first, then the picture's, then the window's move; the first that holds the point
 * decides alone, so moves never add up. Sums are made in 64 bits, and a point whose result would
 * not fit stays as it was.
 */
#include "playback/point_moves.h"

namespace mavek {
namespace {

bool HoldsAxis(int32_t p, int32_t from, int32_t extent) {
  const int64_t d = int64_t{p} - from;
  // The far edge is outside: from 100 with extent 20 holds 100 to 119. An extent of 0 holds just
  // from itself.
  return extent == 0 ? d == 0 : d >= 0 && d < extent;
}

bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// One axis: the point's pixel centre in proportion, or the plain shift where an extent is 0;
// nullopt where the result would not fit.
std::optional<int32_t> MapAxis(int32_t p, int32_t from, int32_t extent, int32_t to, int32_t newExtent) {
  if (extent == 0 || newExtent == 0) {
    const int64_t v = int64_t{p} + (int64_t{to} - from);
    return Fits(v) ? std::optional<int32_t>(static_cast<int32_t>(v)) : std::nullopt;
  }
  // 0 <= p - from < extent < 2^31, so 2 (p - from) + 1 < 2^32, and the product < 2^63.
  const auto offset = static_cast<uint64_t>(int64_t{p} - from);
  // Doubling keeps the half pixel in integers: p 110 in 100 + 20, mapped to 200 + 40, gives 21 *
  // 40 / 40 = 21, so 221.
  const uint64_t scaled = (2 * offset + 1) * static_cast<uint64_t>(newExtent) / (2 * static_cast<uint64_t>(extent));
  const int64_t v = int64_t{to} + static_cast<int64_t>(scaled);  // below to + newExtent
  return Fits(v) ? std::optional<int32_t>(static_cast<int32_t>(v)) : std::nullopt;
}

}  // namespace

bool PlacedRect::Holds(ScreenPoint p) const { return HoldsAxis(p.x, left, width) && HoldsAxis(p.y, top, height); }

ScreenPoint MapIntoElement(ScreenPoint p, const PlacedRect& was, const PlacedRect& now) {
  const std::optional<int32_t> x = MapAxis(p.x, was.left, was.width, now.left, now.width);
  const std::optional<int32_t> y = MapAxis(p.y, was.top, was.height, now.top, now.height);
  // One axis that does not fit keeps both, so the point is never half moved.
  if (!x || !y) return p;
  return {*x, *y};
}

void PointMoves::Clear() {
  window_.Clear();
  element_.reset();
  picture_.reset();
}

ScreenPoint PointMoves::Apply(ScreenPoint p) const {
  if (element_ && element_->was.Holds(p)) return MapIntoElement(p, element_->was, element_->now);
  if (picture_ && picture_->was.Holds(p)) {
    const int64_t x = int64_t{p.x} + (int64_t{picture_->now.x} - picture_->was.left);
    const int64_t y = int64_t{p.y} + (int64_t{picture_->now.y} - picture_->was.top);
    if (!Fits(x) || !Fits(y)) return p;
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  }
  return window_.Apply(p);
}

}  // namespace mavek

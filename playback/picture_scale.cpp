#include "playback/picture_scale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mavek {
namespace {

// The overlap of every output pixel with every source pixel along one axis, in units of
// 1 / outputs of a source pixel: output o covers [o * sources, (o + 1) * sources), source s
// covers [s * outputs, (s + 1) * outputs). Each output's weights sum to `sources`.
struct Weight {
  int32_t source;
  uint32_t weight;
};

std::vector<std::vector<Weight>> Weights(int32_t sources, int32_t outputs) {
  std::vector<std::vector<Weight>> out(static_cast<size_t>(outputs));
  for (int32_t o = 0; o < outputs; ++o) {
    const int64_t from = int64_t{o} * sources, to = from + sources;
    for (int64_t s = from / outputs; s < sources && s * outputs < to; ++s) {
      const int64_t overlap = std::min(to, (s + 1) * outputs) - std::max(from, s * outputs);
      if (overlap > 0) out[static_cast<size_t>(o)].push_back({static_cast<int32_t>(s), static_cast<uint32_t>(overlap)});
    }
  }
  return out;
}

int32_t Scaled(int32_t side, int fromDpi, int toDpi) {
  const int64_t n = (int64_t{side} * toDpi * 2 + fromDpi) / (int64_t{fromDpi} * 2);
  return static_cast<int32_t>(std::max<int64_t>(n, 1));
}

}  // namespace

PixelImage ScalePicture(const PixelImage& picture, int fromDpi, int toDpi) {
  if (fromDpi <= 0 || toDpi <= 0 || fromDpi == toDpi || picture.Empty()) return picture;
  const int32_t w = picture.width, h = picture.height;
  const int32_t ow = Scaled(w, fromDpi, toDpi), oh = Scaled(h, fromDpi, toDpi);
  const auto across = Weights(w, ow), down = Weights(h, oh);
  // Across first, each channel's sum kept times w (no rounding yet), then down.
  std::vector<uint32_t> rows(static_cast<size_t>(ow) * static_cast<size_t>(h) * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < ow; ++x) {
      uint32_t* sum = &rows[(static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)) * 3];
      for (const Weight& wt : across[static_cast<size_t>(x)]) {
        const uint32_t p = picture.At(wt.source, y);
        for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c) & 0xFF) * wt.weight;
      }
    }
  PixelImage out(ow, oh);
  const uint64_t whole = uint64_t(w) * uint64_t(h);
  for (int32_t y = 0; y < oh; ++y)
    for (int32_t x = 0; x < ow; ++x) {
      uint64_t sum[3] = {};
      for (const Weight& wt : down[static_cast<size_t>(y)]) {
        const uint32_t* row = &rows[(static_cast<size_t>(wt.source) * static_cast<size_t>(ow) + static_cast<size_t>(x)) * 3];
        for (int c = 0; c < 3; ++c) sum[c] += uint64_t{row[c]} * wt.weight;
      }
      uint32_t p = 0;
      for (int c = 0; c < 3; ++c) p |= static_cast<uint32_t>((sum[c] + whole / 2) / whole) << (8 * c);
      out.At(x, y) = p;
    }
  return out;
}

}  // namespace mavek

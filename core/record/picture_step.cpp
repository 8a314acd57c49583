/*
 * Packs a picture into a step's extra data and unpacks it again. The layout is a 6-byte header of
 * three little-endian 16-bit numbers, then 3 bytes a pixel; SetPicture writes it, and PictureOf
 * reads it after HoldsPicture has checked it.
 */
#include "core/record/picture_step.h"

#include <string>

namespace mavek {
namespace {

// The caller makes sure that at + 1 lies inside b.
uint32_t Read16(std::string_view b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
void Write16(uint32_t v, std::string& out) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

}  // namespace

bool HoldsPicture(const TQueueEvent& e) {
  const std::string_view b = e.Data.Bytes();
  if (b.size() < kPictureHeaderBytes) return false;
  const auto w = static_cast<int32_t>(Read16(b, 0)), h = static_cast<int32_t>(Read16(b, 2));
  // The sides are checked before they enter the size: a 4 by 4 picture must have exactly 6 + 4 * 4
  // * 3 = 54 bytes.
  return w >= kPictureSideMin && w <= kPictureSideMax && h >= kPictureSideMin && h <= kPictureSideMax &&
         Read16(b, 4) > 0 && b.size() == PictureDataBytes(w, h);
}

std::optional<StepPicture> PictureOf(const TQueueEvent& e) {
  if (!HoldsPicture(e)) return std::nullopt;
  const std::string_view b = e.Data.Bytes();
  const auto w = static_cast<int32_t>(Read16(b, 0)), h = static_cast<int32_t>(Read16(b, 2));
  return StepPicture{PictureFromBytes(w, h, b.substr(kPictureHeaderBytes)), static_cast<int>(Read16(b, 4))};
}

std::string PictureBytes(const PixelImage& image) {
  std::string out;
  out.reserve(image.pixels.size() * 3);
  for (const uint32_t p : image.pixels) {
    out.push_back(static_cast<char>(p & 0xFF));
    out.push_back(static_cast<char>(p >> 8 & 0xFF));
    out.push_back(static_cast<char>(p >> 16 & 0xFF));
  }
  return out;
}

PixelImage PictureFromBytes(int32_t width, int32_t height, std::string_view bytes) {
  PixelImage image(width, height);
  // Stops at the first pixel without all three bytes, so short input leaves the remaining pixels
  // as the constructor set them and surplus bytes are ignored.
  for (size_t i = 0; i < image.pixels.size() && i * 3 + 2 < bytes.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i * 3 + k])); };
    image.pixels[i] = byte(0) | byte(1) << 8 | byte(2) << 16;
  }
  return image;
}

void SetPicture(TQueueEvent& e, const PixelImage& image, int dpi) {
  std::string data;
  data.reserve(PictureDataBytes(image.width, image.height));
  Write16(static_cast<uint32_t>(image.width), data);
  Write16(static_cast<uint32_t>(image.height), data);
  // Write16 keeps the low 16 bits, and a density of 0 would make HoldsPicture reject the step.
  Write16(static_cast<uint32_t>(dpi), data);
  data += PictureBytes(image);
  e.Data = StepData(data);
}

}  // namespace mavek

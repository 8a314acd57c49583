// A rectangle of pixels: what a capture of the screen gives and what a picture holds. Rows
// top first, each pixel 0x00RRGGBB, so that in memory a row is the bytes B, G, R, X of a
// 32-bit device-independent bitmap. (The screen's single colours, GetPixel's, are
// 0x00BBGGRR: RgbOf and ColorRefOf convert.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mavek {

struct PixelImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width * height of them

  PixelImage() = default;
  PixelImage(int32_t w, int32_t h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  uint32_t At(int32_t x, int32_t y) const { return pixels[Index(x, y)]; }
  uint32_t& At(int32_t x, int32_t y) { return pixels[Index(x, y)]; }
  const uint32_t* Row(int32_t y) const { return pixels.data() + Index(0, y); }
  bool operator==(const PixelImage&) const = default;

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};

// Pixels read where they lie: an image's, or a capture's in the system's own buffer, whose
// rows may lie further apart than its width and whose pixels' top byte is whatever the
// system left there (readers mask it off).
struct PixelView {
  const uint32_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  ptrdiff_t stride = 0;  // pixels from the start of one row to the next

  PixelView() = default;
  PixelView(const uint32_t* p, int32_t w, int32_t h, ptrdiff_t s) : pixels(p), width(w), height(h), stride(s) {}
  PixelView(const PixelImage& image)  // NOLINT: an image is read as a view wherever one is asked for
      : PixelView(image.pixels.data(), image.width, image.height, image.width) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  const uint32_t* Row(int32_t y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
  uint32_t At(int32_t x, int32_t y) const { return Row(y)[x]; }
};

constexpr uint32_t RgbOf(uint32_t colorref) {
  return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}
constexpr uint32_t ColorRefOf(uint32_t rgb) { return RgbOf(rgb); }  // the same swap of red and blue

}  // namespace mavek

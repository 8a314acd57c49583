// What a "Ждать картинку" step holds. In its record: X and Y the picture's top left corner on
// the desktop when it was taken, Param the time limit in ms (0: none), byte 10 its flags and
// byte 77 (Tolerance) the tolerance per channel. In its extra data: the picture's width and
// height (4 to 256) and the screen's density when it was taken, each in 2 bytes, then its
// pixels, rows top first, each pixel's blue, green and red bytes.
#pragma once
#include <cstdint>
#include <optional>

#include "core/pixels.h"
#include "core/record/event.h"

namespace mavek {

constexpr int32_t kPictureSideMin = 4, kPictureSideMax = 256, kNewPictureSide = 32;
constexpr int kDefaultDpi = 96;  // the density of a screen at 100 %

constexpr uint8_t kFollowPicture = 0x01;   // Extra[1]: the points after the step move with the picture
constexpr uint8_t kPictureInWindow = 0x02;  // Extra[1]: looked for only in the window of the last window's wait
inline bool PointsFollowPicture(const TQueueEvent& e) { return (e.Extra[1] & kFollowPicture) != 0; }
inline bool LooksInWindow(const TQueueEvent& e) { return (e.Extra[1] & kPictureInWindow) != 0; }

struct StepPicture {
  PixelImage image;
  int dpi = kDefaultDpi;  // 1 to 65535
};

constexpr size_t kPictureHeaderBytes = 6;
constexpr size_t PictureDataBytes(int32_t width, int32_t height) {
  return kPictureHeaderBytes + static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
}

// Whether the step's data is a picture: sides of 4 to 256, a density above 0, and the pixels
// that the sides ask for, no byte more.
bool HoldsPicture(const TQueueEvent& e);
// The step's picture; none when its data is no picture.
std::optional<StepPicture> PictureOf(const TQueueEvent& e);
// The picture into the step's data; its pixels' fourth bytes are not kept.
void SetPicture(TQueueEvent& e, const PixelImage& image, int dpi);
// The picture's pixels alone, as the data holds them (what the text form writes), and back.
std::string PictureBytes(const PixelImage& image);
PixelImage PictureFromBytes(int32_t width, int32_t height, std::string_view bytes);

}  // namespace mavek

// Finding a picture in a capture of the screen: the place where every pixel of the picture is
// within a tolerance per channel of the screen's, and of several the nearest to where it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pixels.h"
#include "platform/desktop_types.h"

namespace mavek {

// Each channel of two pixels (0x00RRGGBB) at most tolerance apart.
constexpr bool PixelNear(uint32_t a, uint32_t b, uint32_t tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t x = a >> shift & 0xFF, y = b >> shift & 0xFF;
    if ((x > y ? x - y : y - x) > tolerance) return false;
  }
  return true;
}

// Searches one picture at one tolerance in as many captures as it is given; holds the
// buffers it needs between them, so that a wait that looks ten times a second allocates
// nothing after its first look.
class PictureFinder {
 public:
  PictureFinder(PixelImage picture, int tolerance);

  // Where the picture's top left corner lies in `screen`, a capture whose top left pixel is
  // the desktop's point `origin` (read in place, its pixels' top byte ignored); of several places the one nearest to `near` (the top left
  // corner where it is expected), and of those equally near the topmost, then the leftmost.
  // None when it is nowhere.
  std::optional<ScreenPoint> Find(const PixelView& screen, ScreenPoint origin, ScreenPoint near);

  const PixelImage& Picture() const { return picture_; }

 private:
  // A pixel of the picture that every place must match first.
  struct Anchor {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;
  };
  // The values each channel of a pixel near an anchor's colour may take: lo to lo + span.
  struct Band {
    uint32_t lo[3], span[3];
  };
  Band BandOf(uint32_t colour) const;
  // A place where both anchors match, waiting for its whole check.
  struct Place {
    int64_t distance;  // squared, to where the picture is expected
    int32_t y, x;      // in the capture
    // The heap's top is the least: nearest, then topmost, then leftmost.
    bool operator<(const Place& o) const;
  };
  void ChooseAnchors(const PixelView& screen);
  bool MatchesAt(const PixelView& screen, int32_t x, int32_t y) const;

  PixelImage picture_;
  uint32_t tolerance_;
  std::vector<std::vector<Anchor>> choices_;  // colours far apart, the first the commonest, each at a few pixels
  std::vector<Anchor> anchors_;               // all of them, the colours rarest on the screen first
  struct Other {
    ptrdiff_t offset;  // from the place, in the capture's pixels
    uint32_t colour;
  };
  std::vector<Other> others_;  // the anchors after the first, as this capture places them
  std::vector<Place> places_;
  std::vector<uint8_t> hits_;  // along a row: whether the first anchor matches there
};

}  // namespace mavek

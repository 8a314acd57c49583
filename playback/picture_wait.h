// The looks of a wait for a picture: each captures where the picture is looked for and
// searches it.
#pragma once
#include <cstdint>
#include <memory>

#include "core/pixels.h"
#include "platform/screen.h"
#include "playback/picture_search.h"

namespace mavek {

// A wait for a picture looks every 100 ms: a look captures the area and searches it where
// the capture lies (a whole screen costs some 5 ms of processor time under Wine, a 400 x 300
// window's some 0.6 ms), so a twentieth of a core at most for the whole screen, and a look at
// most 100 ms after the picture shows.
constexpr uint32_t kPictureEveryMs = 100;

class PictureLook {
 public:
  // The picture as it was taken at pictureDpi, scaled to the screen's density now.
  PictureLook(Screen& screen, const PixelImage& picture, int pictureDpi, int tolerance);

  // Whether the picture shows in the area now (a rectangle of the desktop; what lies on no
  // monitor is black); found: where its top left corner lies, of several places the one
  // nearest to `near`.
  bool Look(const ScreenRect& area, ScreenPoint near, ScreenPoint& found);
  const PixelImage& Picture() const { return finder_.Picture(); }

 private:
  std::unique_ptr<ScreenCapture> capture_;  // kept, so that each look reuses its buffers
  PictureFinder finder_;
};

}  // namespace mavek

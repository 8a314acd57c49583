#include "playback/picture_wait.h"

#include "playback/picture_scale.h"

namespace mavek {

PictureLook::PictureLook(Screen& screen, const PixelImage& picture, int pictureDpi, int tolerance)
    : screen_(screen), finder_(ScalePicture(picture, pictureDpi, screen.ScreenDpi()), tolerance) {}

bool PictureLook::Look(const ScreenRect& area, ScreenPoint near, ScreenPoint& found) {
  if (!screen_.CaptureScreen(area, captured_)) return false;
  const auto at = finder_.Find(captured_, {area.left, area.top}, near);
  if (at) found = *at;
  return at.has_value();
}

}  // namespace mavek

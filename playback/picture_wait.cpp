/*
 * Scales the picture once, at construction, to the screen's density, then captures and searches
 * afresh at each look.
 */
#include "playback/picture_wait.h"

#include "playback/picture_scale.h"

namespace mavek {

PictureLook::PictureLook(Screen& screen, const PixelImage& picture, int pictureDpi, int tolerance)
    : capture_(screen.NewCapture()), finder_(ScalePicture(picture, pictureDpi, screen.ScreenDpi()), tolerance) {}

bool PictureLook::Look(const ScreenRect& area, ScreenPoint near, ScreenPoint& found) {
  PixelView captured;
  if (!capture_->Capture(area, captured)) return false;
  // The area's corner as origin makes the result a desktop point, not one within the capture.
  const auto at = finder_.Find(captured, {area.left, area.top}, near);
  if (at) found = *at;
  return at.has_value();
}

}  // namespace mavek

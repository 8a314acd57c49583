// What Ctrl+Q takes for a "Ждать картинку" step: the picture of the panel's size centred on
// the pointer, moved onto the pointer's monitor where it would reach past its edge.
#pragma once
#include <cstdint>
#include <optional>

#include "core/monitors.h"
#include "core/record/picture_step.h"
#include "platform/screen.h"

namespace mavek {

// The rectangle of width x height whose middle is the point (its left and top half a pixel
// before it for an even side), moved onto the monitor that holds the point (onto the whole
// desktop's rectangle for a point on none); sides up to the monitor's own.
ScreenRect PictureAreaAt(ScreenPoint at, int32_t width, int32_t height, const MonitorLayout& monitors);

struct TakenPicture {
  ScreenPoint topLeft;  // where it was on the desktop
  StepPicture picture;  // with the screen's density
};
// The screen's pixels there; none when the screen gave nothing.
std::optional<TakenPicture> TakePicture(Screen& screen, ScreenPoint pointer, int32_t width, int32_t height);

}  // namespace mavek

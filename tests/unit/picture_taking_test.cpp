// What Ctrl+Q takes for a picture's wait: the picture centred on the pointer, kept on the
// pointer's monitor near its edges, monitors left of and above the primary one included.
#include <gtest/gtest.h>

#include "support/recording_desktop.h"
#include "ui/picture_taking.h"

namespace mavek::test {
namespace {

TEST(PictureTaking, CentredOnThePointerAndMovedOntoItsMonitorNearAnEdge) {
  const MonitorLayout monitors = {{0, 0, 1920, 1080, true}, {-1280, -200, 1280, 1024, false}};
  struct Case {
    ScreenPoint at;
    int32_t w, h;
    ScreenRect area;
  };
  for (const Case& c : {
           Case{{500, 400}, 32, 32, {484, 384, 516, 416}},    // the pointer's pixel is the one right of and below the middle
           Case{{500, 400}, 5, 7, {498, 397, 503, 404}},      // odd sides: the middle pixel itself
           Case{{3, 1070}, 32, 32, {0, 1048, 32, 1080}},      // the primary's left and bottom edges
           Case{{1919, 0}, 64, 16, {1856, 0, 1920, 16}},      // its right and top edges
           Case{{-1, 100}, 32, 32, {-32, 84, 0, 116}},        // on the left monitor, at its right edge
           Case{{-1270, -195}, 32, 32, {-1280, -200, -1248, -168}},  // its top left corner
           Case{{-600, 820}, 256, 256, {-728, 568, -472, 824}},      // its bottom, above the primary's
       }) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const ScreenRect r = PictureAreaAt(c.at, c.w, c.h, monitors);
    EXPECT_EQ(r.left, c.area.left);
    EXPECT_EQ(r.top, c.area.top);
    EXPECT_EQ(r.right, c.area.right);
    EXPECT_EQ(r.bottom, c.area.bottom);
  }
}

TEST(PictureTaking, TakesTheScreensPixelsThereWithItsDensity) {
  RecordingDesktop d;
  d.dpi = 120;
  PixelImage shown(8, 8);
  for (size_t i = 0; i < shown.pixels.size(); ++i) shown.pixels[i] = static_cast<uint32_t>(i * 0x030507);
  d.pictures.push_back({{0, 0}, shown});
  const auto taken = TakePicture(d, {1, 2}, 4, 4);  // at the top left corner: moved onto the screen
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->topLeft, (ScreenPoint{0, 0}));
  EXPECT_EQ(taken->picture.dpi, 120);
  ASSERT_EQ(taken->picture.image.width, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(taken->picture.image.At(x, y), shown.At(x, y));
  EXPECT_EQ(d.calls.back(), "CaptureScreen(0,0,4,4)");
}

}  // namespace
}  // namespace mavek::test

// Finding a picture in a capture of the screen, and the picture scaled to another density.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "playback/picture_scale.h"
#include "playback/picture_search.h"
#include "playback/picture_wait.h"
#include "support/recording_desktop.h"

namespace mavek::test {
namespace {

// Pixels of no pattern (a fixed sequence), so that a piece of them is found only where it was cut.
PixelImage Noise(int32_t width, int32_t height, uint32_t seed) {
  PixelImage image(width, height);
  uint32_t state = seed;
  for (uint32_t& p : image.pixels) {
    state = state * 1664525u + 1013904223u;
    p = state >> 8;
  }
  return image;
}

PixelImage Cut(const PixelImage& from, int32_t x, int32_t y, int32_t width, int32_t height) {
  PixelImage out(width, height);
  for (int32_t j = 0; j < height; ++j)
    for (int32_t i = 0; i < width; ++i) out.At(i, j) = from.At(x + i, y + j);
  return out;
}

void Paste(PixelImage& onto, const PixelImage& picture, int32_t x, int32_t y) {
  for (int32_t j = 0; j < picture.height; ++j)
    for (int32_t i = 0; i < picture.width; ++i) onto.At(x + i, y + j) = picture.At(i, j);
}

std::optional<ScreenPoint> Find(const PixelImage& screen, const PixelImage& picture, int tolerance,
                                ScreenPoint near = {0, 0}, ScreenPoint origin = {0, 0}) {
  PictureFinder finder(picture, tolerance);
  return finder.Find(screen, origin, near);
}

TEST(PictureSearch, FindsAPictureWhereItWasCutExactlyAndNowhereWhenOnePixelDiffers) {
  const PixelImage screen = Noise(320, 200, 1);
  PixelImage picture = Cut(screen, 100, 50, 32, 32);
  EXPECT_EQ(Find(screen, picture, 0), (ScreenPoint{100, 50}));
  picture.At(31, 31) ^= 0x000100;  // green one step off
  EXPECT_EQ(Find(screen, picture, 0), std::nullopt);
  EXPECT_EQ(Find(screen, picture, 1), (ScreenPoint{100, 50}));
}

// Every pixel within the tolerance in every channel: a screen whose pixels each stray by up
// to 16 in one channel matches at 16 and not at 15, whichever channel strays.
TEST(PictureSearch, EveryChannelOfEveryPixelWithinTheTolerance) {
  for (int shift : {0, 8, 16}) {
    SCOPED_TRACE(shift);
    PixelImage screen = Noise(200, 120, 7);
    const PixelImage picture = Cut(screen, 40, 30, 24, 16);
    for (int32_t j = 0; j < 16; ++j)
      for (int32_t i = 0; i < 24; ++i) {
        uint32_t& p = screen.At(40 + i, 30 + j);
        const uint32_t channel = p >> shift & 0xFF;
        const uint32_t moved = channel >= 128 ? channel - (i + j) % 17 : channel + (i + j) % 17;
        p = (p & ~(0xFFu << shift)) | moved << shift;
      }
    EXPECT_EQ(Find(screen, picture, 16), (ScreenPoint{40, 30}));
    EXPECT_EQ(Find(screen, picture, 15), std::nullopt);
  }
}

// At the capture's corners and edges; the places are the desktop's, from the capture's
// origin, a monitor left of and above the primary one giving negative ones.
TEST(PictureSearch, FindsAPictureAtTheEdgesOfTheCaptureInDesktopPoints) {
  const PixelImage screen = Noise(300, 180, 3);
  struct Case {
    int32_t x, y;
  };
  const ScreenPoint origin{-1280, -200};
  for (const Case c : {Case{0, 0}, Case{300 - 20, 0}, Case{0, 180 - 12}, Case{300 - 20, 180 - 12}, Case{150, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const PixelImage picture = Cut(screen, c.x, c.y, 20, 12);
    EXPECT_EQ(Find(screen, picture, 0, {0, 0}, origin), (ScreenPoint{origin.x + c.x, origin.y + c.y}));
    EXPECT_EQ(Find(screen, picture, 4, {0, 0}, origin), (ScreenPoint{origin.x + c.x, origin.y + c.y}));
  }
  EXPECT_EQ(Find(screen, Noise(301, 10, 3), 255), std::nullopt);  // wider than the capture
  EXPECT_EQ(Find(screen, Noise(10, 181, 3), 255), std::nullopt);
  EXPECT_EQ(Find(screen, screen, 0), (ScreenPoint{0, 0}));          // the capture itself
}

// Of the places that match, the one nearest to where the picture is expected; of equally
// near ones the topmost, then the leftmost.
TEST(PictureSearch, TheNearestOfSeveralPlacesToWhereItIsExpected) {
  PixelImage screen = Noise(400, 300, 11);
  const PixelImage picture = Noise(16, 16, 99);
  const ScreenPoint places[] = {{20, 20}, {300, 40}, {60, 250}, {200, 140}};
  for (ScreenPoint p : places) Paste(screen, picture, p.x, p.y);
  struct Case {
    ScreenPoint near, found;
  };
  const ScreenPoint origin{1000, 500};
  for (const Case c : {Case{{0, 0}, {20, 20}}, Case{{399, 0}, {300, 40}}, Case{{0, 299}, {60, 250}},
                       Case{{190, 150}, {200, 140}}, Case{{300, 40}, {300, 40}}, Case{{130, 30}, {20, 20}}}) {
    SCOPED_TRACE(std::to_string(c.near.x) + "," + std::to_string(c.near.y));
    EXPECT_EQ(Find(screen, picture, 0, {origin.x + c.near.x, origin.y + c.near.y}, origin),
              (ScreenPoint{origin.x + c.found.x, origin.y + c.found.y}));
  }
}

TEST(PictureSearch, TwoPlacesEquallyNearGiveTheTopmostThenTheLeftmost) {
  PixelImage screen(200, 200, 0x808080);
  const PixelImage picture = Noise(8, 8, 5);
  Paste(screen, picture, 50, 100);
  Paste(screen, picture, 150, 100);  // both 50 from (100, 100)
  EXPECT_EQ(Find(screen, picture, 0, {100, 100}), (ScreenPoint{50, 100}));
  Paste(screen, picture, 100, 50);  // as far, above them
  Paste(screen, picture, 100, 150);
  EXPECT_EQ(Find(screen, picture, 0, {100, 100}), (ScreenPoint{100, 50}));
}

// A picture of one colour on a screen of that colour matches everywhere: the nearest place
// still comes out, and at once.
TEST(PictureSearch, APictureOfTheScreensOwnColourIsFoundWhereExpected) {
  PixelImage screen(640, 480, 0xF0F0F0);
  const PixelImage picture(32, 32, 0xF0F0F0);
  EXPECT_EQ(Find(screen, picture, 0, {300, 200}), (ScreenPoint{300, 200}));
  EXPECT_EQ(Find(screen, picture, 0, {-50, 9000}), (ScreenPoint{0, 480 - 32}));
  // One pixel of another colour in the middle of the picture: only where the screen has it too.
  PixelImage dotted = picture;
  dotted.At(16, 16) = 0x0000FF;
  EXPECT_EQ(Find(screen, dotted, 16), std::nullopt);
  screen.At(500, 400) = 0x0000FF;
  EXPECT_EQ(Find(screen, dotted, 16, {0, 0}), (ScreenPoint{484, 384}));
}

// A finder keeps its buffers between looks and answers each capture on its own.
TEST(PictureSearch, OneFinderOverManyCaptures) {
  const PixelImage picture = Noise(12, 10, 21);
  PictureFinder finder(picture, 0);
  for (int32_t x : {0, 37, 188}) {
    PixelImage screen = Noise(200, 60, static_cast<uint32_t>(x) + 2);
    Paste(screen, picture, x, 25);
    EXPECT_EQ(finder.Find(screen, {0, 0}, {100, 30}), (ScreenPoint{x, 25}));
  }
  EXPECT_EQ(finder.Find(Noise(200, 60, 77), {0, 0}, {0, 0}), std::nullopt);
}

// A capture read in place, as the system's buffer holds it: its rows further apart than its
// width, other pixels between them, and each pixel's top byte whatever the system left there.
// The same places are found as in the image itself, the nearest of two each time.
TEST(PictureSearch, ReadsACaptureInPlaceItsRowsApartItsTopBytesIgnored) {
  PixelImage screen = Noise(150, 90, 11);
  const PixelImage picture = Cut(screen, 70, 40, 20, 12);
  Paste(screen, picture, 10, 60);
  constexpr ptrdiff_t kStride = 187;
  const PixelImage between = Noise(kStride, 90, 5);
  std::vector<uint32_t> buffer(static_cast<size_t>(kStride) * 90);
  for (int32_t y = 0; y < 90; ++y)
    for (int32_t x = 0; x < kStride; ++x)
      buffer[y * kStride + x] = (x < 150 ? screen.At(x, y) : between.At(x, y)) | static_cast<uint32_t>(x + y) << 24;
  const PixelView view(buffer.data(), 150, 90, kStride);
  struct Case {
    ScreenPoint near, found;
  };
  for (int tolerance : {0, 9})
    for (const Case& c : {Case{{0, 0}, {10, 60}}, Case{{150, 90}, {70, 40}}}) {
      SCOPED_TRACE(testing::Message() << tolerance << " near " << c.near.x << "," << c.near.y);
      PictureFinder finder(picture, tolerance);
      EXPECT_EQ(finder.Find(view, {0, 0}, c.near), c.found);
      EXPECT_EQ(finder.Find(screen, {0, 0}, c.near), c.found);
    }
}

TEST(PictureSearch, APictureOf256By256) {
  PixelImage screen = Noise(1280, 1024, 31);
  const PixelImage picture = Noise(256, 256, 32);
  Paste(screen, picture, 1280 - 256, 1024 - 256);
  Paste(screen, picture, 10, 700);
  EXPECT_EQ(Find(screen, picture, 0, {1200, 1000}), (ScreenPoint{1024, 768}));
  EXPECT_EQ(Find(screen, picture, 8, {0, 0}), (ScreenPoint{10, 700}));
}

// The fake screen's capture: pictures over black, single colours over them, black off every
// monitor; and what the search finds in it on monitors left of and above the primary one.
TEST(PictureSearch, FindsThePictureOnTheFakeScreensMonitors) {
  RecordingDesktop d;
  d.monitors = {{0, 0, 1920, 1080, true}, {-1280, -200, 1280, 1024, false}};
  const PixelImage picture = Noise(32, 32, 8);
  d.pictures.push_back({{-1280, -200}, picture});  // the left monitor's top left corner
  d.pictures.push_back({{1920 - 32, 1080 - 32}, picture});
  d.pixels[{-1000, 500}] = 0x0000FF;  // red
  const MonitorRect v = VirtualScreen(d.monitors);
  PixelImage screen;
  ASSERT_TRUE(d.CaptureScreen({v.left, v.top, v.left + v.width, v.top + v.height}, screen));
  EXPECT_EQ(d.calls.back(), "CaptureScreen(-1280,-200,1920,1080)");
  ASSERT_EQ(screen.width, 3200);
  ASSERT_EQ(screen.height, 1280);
  EXPECT_EQ(screen.At(280, 700), 0xFF0000u);
  EXPECT_EQ(screen.At(2, 1), picture.At(2, 1));
  PictureFinder finder(picture, 0);
  EXPECT_EQ(finder.Find(screen, {v.left, v.top}, {1500, 900}), (ScreenPoint{1920 - 32, 1080 - 32}));
  EXPECT_EQ(finder.Find(screen, {v.left, v.top}, {-2000, -300}), (ScreenPoint{-1280, -200}));
  // The left monitor ends at 824: what lies below it is not shown, and nothing is found there.
  d.pictures = {{{-1280, 810}, picture}};
  ASSERT_TRUE(d.CaptureScreen({-1280, 810, -1248, 842}, screen));
  PixelImage shown(32, 32);
  Paste(shown, Cut(picture, 0, 0, 32, 14), 0, 0);
  EXPECT_EQ(screen, shown);
  EXPECT_EQ(finder.Find(screen, {-1280, 810}, {0, 0}), std::nullopt);
  EXPECT_FALSE(d.CaptureScreen({5, 5, 5, 9}, screen));
  EXPECT_TRUE(screen.Empty());
}

TEST(PictureScale, AreaAveragingByTheRatioOfDensities) {
  PixelImage two(2, 1);
  two.At(0, 0) = 0x000000;
  two.At(1, 0) = 0xFF80FF;
  // 96 to 144: three pixels, the middle one half of each.
  PixelImage wider = ScalePicture(two, 96, 144);
  ASSERT_EQ(wider.width, 3);
  ASSERT_EQ(wider.height, 2);  // 1.5 rounded up
  EXPECT_EQ(wider.At(0, 0), 0x000000u);
  EXPECT_EQ(wider.At(1, 0), 0x804080u);  // 127.5 and 64 rounded to the nearest
  EXPECT_EQ(wider.At(2, 1), 0xFF80FFu);

  PixelImage four(4, 2);
  const uint32_t values[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x101010, 0x303030, 0x040404, 0x080808};
  for (int i = 0; i < 8; ++i) four.pixels[static_cast<size_t>(i)] = values[i];
  const PixelImage half = ScalePicture(four, 192, 96);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.At(0, 0), 0x101050u);  // red and green (0 + 0 + 16 + 48) / 4, blue (0 + 255 + 16 + 48) / 4 = 79.75
  EXPECT_EQ(half.At(1, 0), 0x434303u);  // red and green (255 + 0 + 4 + 8) / 4 = 66.75, blue 12 / 4

  const PixelImage twice = ScalePicture(four, 96, 192);  // a whole ratio repeats each pixel
  ASSERT_EQ(twice.width, 8);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(twice.At(x, y), four.At(x / 2, y / 2));
  EXPECT_EQ(ScalePicture(four, 96, 96), four);
  EXPECT_EQ(ScalePicture(four, 0, 144), four);
  EXPECT_EQ(ScalePicture(Noise(32, 32, 1), 96, 120).width, 40);
  EXPECT_EQ(ScalePicture(Noise(33, 3, 1), 96, 120).width, 41);  // 41.25
  EXPECT_EQ(ScalePicture(Noise(3, 3, 1), 144, 96).width, 2);
  EXPECT_EQ(ScalePicture(Noise(1, 1, 1), 192, 96).width, 1);  // never none
}

// A smooth picture taken at 96 dpi and drawn by a screen of 144 dpi from the same shapes:
// the look scales it by the ratio first, and finds it with a small tolerance where the
// screen's own drawing differs from the scaling by a few steps; unscaled it is not found.
TEST(PictureLook, ScalesThePictureToTheScreensDensityBeforeItLooks) {
  const auto gradient = [](double x, double y) {  // a colour of the continuous shape at a point, in 96-dpi pixels
    const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
    return channel(6 * x) << 16 | channel(4 * y + 2 * x) << 8 | channel(200 - 3 * y);
  };
  PixelImage picture(32, 32);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) picture.At(x, y) = gradient(x + 0.5, y + 0.5);
  RecordingDesktop d;
  d.dpi = 144;
  PixelImage drawn(48, 48);  // the shape at 144 dpi, each pixel the shape at its centre
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 0; x < 48; ++x) drawn.At(x, y) = gradient((x + 0.5) / 1.5, (y + 0.5) / 1.5);
  d.pictures.push_back({{700, 400}, drawn});
  const ScreenRect whole{0, 0, d.screenWidth, d.screenHeight};
  ScreenPoint found;
  PictureLook scaled(d, picture, 96, 3);
  EXPECT_EQ(scaled.Picture().width, 48);
  EXPECT_TRUE(scaled.Look(whole, {0, 0}, found));
  EXPECT_EQ(found, (ScreenPoint{700, 400}));
  EXPECT_FALSE(PictureLook(d, picture, 96, 0).Look(whole, {0, 0}, found));  // a scaled picture needs its tolerance
  EXPECT_FALSE(PictureLook(d, picture, 144, 3).Look(whole, {0, 0}, found));  // and unscaled it is not there at all
  EXPECT_FALSE(scaled.Look({0, 0, 0, 0}, {0, 0}, found));                   // nothing to capture
}

}  // namespace
}  // namespace mavek::test

// The picture box shows its picture whole: scaled down to its size with the sides in
// proportion, in its middle, and never scaled up.
#include <gtest/gtest.h>

#include "widgets/picture_box.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

// Left half red, right half blue, a green row on top.
PixelImage Halves(int32_t w, int32_t h) {
  PixelImage image(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.At(x, y) = y == 0 ? 0x00FF00 : x < w / 2 ? 0xFF0000 : 0x0000FF;
  return image;
}

TEST(PictureBox, ShowsItsPictureScaledDownToFitAndNeverUp) {
  HostForm form(300, 200, u"Mavek picture box");
  win32::TPictureBox box(form.hwnd(), win32::Bounds{20, 20, 66, 66});  // 64 x 64 inside its border
  form.ShowInFront();
  RECT client{};
  GetClientRect(box.hwnd(), &client);
  ASSERT_EQ(client.right, 64);
  ASSERT_EQ(client.bottom, 64);
  const POINT origin = ScreenPoint(box.hwnd(), 0, 0);
  const auto shot = [&] { return ShootScreen(RECT{origin.x, origin.y, origin.x + 64, origin.y + 64}); };
  const COLORREF background = GetSysColor(COLOR_WINDOW);

  box.SetPicture(Halves(256, 128));  // a quarter of its size: 64 x 32, in the middle
  EXPECT_TRUE(PumpUntil([&] {
    const Shot s = shot();
    return s.At(2, 40) == RGB(255, 0, 0) && s.At(61, 40) == RGB(0, 0, 255) && s.At(32, 4) == background &&
           s.At(32, 60) == background;
  }));
  EXPECT_EQ(box.Picture().width, 256);

  box.SetPicture(Halves(16, 8));  // smaller than the box: as it is, in the middle
  EXPECT_TRUE(PumpUntil([&] {
    const Shot s = shot();
    return s.At(24, 29) == RGB(255, 0, 0) && s.At(39, 29) == RGB(0, 0, 255) && s.At(24, 28) == RGB(0, 255, 0) &&
           s.At(23, 29) == background && s.At(40, 29) == background && s.At(24, 36) == background;
  }));
}

}  // namespace
}  // namespace mavek::test

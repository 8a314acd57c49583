// The wait for a picture, played against a fake screen that shows the picture late and
// elsewhere: how often it looks, which of several places it takes, where the points go
// afterwards, where it looks "in the window", and what a limit that passes does.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/picture_step.h"
#include "core/record/waits.h"
#include "playback/coords.h"
#include "support/playback_rig.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

PixelImage Noise(int32_t side, uint32_t seed) {
  PixelImage image(side, side);
  uint32_t state = seed;
  for (uint32_t& p : image.pixels) p = (state = state * 1664525u + 1013904223u) >> 8;
  return image;
}

// The picture was taken at `taken`; from showsUs on, the screen shows it at each of `shown`.
// The window "Target" was at (100, 100)-(500, 400), its client area at (104, 130); it is
// there from the start, moved by windowShift.
struct Rig : PlaybackRig {
  PixelImage picture = Noise(32, 5);
  ScreenPoint taken{120, 140};
  std::vector<ScreenPoint> shown{{270, 140}};
  int64_t showsUs = 1'500'000;
  ScreenPoint windowShift{0, 0};
  std::vector<int64_t> looks;  // the clock at each capture

  Rig() {
    desktop.afterWait = [this] { Update(); };
  }
  void Update() {
    FakeWindow w{7, "Target"};
    w.rect = {100 + windowShift.x, 100 + windowShift.y, 500 + windowShift.x, 400 + windowShift.y};
    w.client = {104 + windowShift.x, 130 + windowShift.y};
    desktop.windows = {w};
    desktop.pictures.clear();
    if (desktop.nowUs >= showsUs)
      for (ScreenPoint at : shown) desktop.pictures.push_back({at, picture});
  }
  Rig& Add(TQueueEvent e) {
    queue.Append(std::make_unique<TQueueEvent>(std::move(e)));
    return *this;
  }
  Rig& Click(int32_t x, int32_t y) { return Add({x, y, ecLeftClick, 0, MakeCaption(ecLeftClick, "")}); }
  Rig& WaitWindow() {
    TQueueEvent e{104, 130, ecWaitWindow, 10'000, MakeCaption(ecWaitWindow, "Targ*")};
    e.Extra = {0, kRelativePoints, 0};
    return Add(e);
  }
  Rig& WaitPicture(int32_t limitMs, uint8_t flags, uint8_t tolerance = 0) {
    TQueueEvent e{taken.x, taken.y, ecWaitPicture, limitMs, MakeCaption(ecWaitPicture, "")};
    e.Extra[1] = flags;
    e.Tolerance = tolerance;
    SetPicture(e, picture, kDefaultDpi);
    return Add(e);
  }
  bool Play() {
    Update();
    return PlayWith({1, 0}, &stop);
  }
};

// It looks at once and then at least every 100 ms, and goes on at the first look that finds
// the picture; nothing is clicked before. Points inside the picture as it was taken move by
// as much as the picture moved; the others stay.
TEST(PlaybackPicture, WaitsForThePictureAndMovesThePointsThatLayInIt) {
  Rig rig;
  rig.WaitPicture(10'000, kFollowPicture).Click(130, 150).Click(151, 171).Click(152, 150).Click(50, 50);
  EXPECT_FALSE(rig.Play());
  EXPECT_TRUE(rig.dialogs.calls.empty());
  EXPECT_GE(rig.desktop.nowUs, rig.showsUs);
  EXPECT_LT(rig.desktop.nowUs, rig.showsUs + 100'000);
  EXPECT_EQ(rig.Points(), (Calls{rig.ClickCall(280, 150), rig.ClickCall(301, 171), rig.ClickCall(152, 150),
                                 rig.ClickCall(50, 50)}));
  // Each look captures the whole screen; the first mouse call comes after the last of them.
  const Calls captures = rig.desktop.OnlyCalls("CaptureScreen");
  EXPECT_GE(captures.size(), 16u);  // at 0, then at most 100 ms apart until 1.5 s
  for (const std::string& c : captures) EXPECT_EQ(c, "CaptureScreen(0,0,1024,768)");
  const auto first = std::find_if(rig.desktop.calls.begin(), rig.desktop.calls.end(),
                                  [](const std::string& c) { return c.rfind("mouse_event", 0) == 0; });
  EXPECT_EQ(std::find(first, rig.desktop.calls.end(), captures.back()), rig.desktop.calls.end());
  for (const std::string& c : rig.desktop.OnlyCalls("SleepCoarse(")) EXPECT_LT(std::stoi(c.substr(12)), 100) << c;
}

TEST(PlaybackPicture, TheOptionOffOrThePictureInPlaceLeavesEveryPoint) {
  for (const ScreenPoint at : {ScreenPoint{270, 140}, ScreenPoint{120, 140}}) {
    for (const uint8_t flags : {uint8_t{0}, kFollowPicture}) {
      if (flags == kFollowPicture && at.x == 270) continue;  // that one moves
      Rig rig;
      rig.shown = {at};
      rig.WaitPicture(10'000, flags).Click(130, 150).Click(50, 50);
      rig.Play();
      EXPECT_EQ(rig.Points(), (Calls{rig.ClickCall(130, 150), rig.ClickCall(50, 50)})) << at.x << " " << int{flags};
    }
  }
}

// After a window's wait that moved the points: of several places the one nearest to where the
// window took the picture; a point in the picture as it was takes the picture's move, one in
// the window but not the picture the window's, one in neither none. "Искать в окне" captures
// only the window.
TEST(PlaybackPicture, ThePlaceNearestToWhereTheWindowTookItAndOneMoveForEachPoint) {
  for (const uint8_t where : {uint8_t{0}, kPictureInWindow}) {
    Rig rig;
    rig.windowShift = {150, -50};
    rig.showsUs = 0;
    rig.shown = {{120, 140}, {275, 95}, {600, 300}};  // where it was; 5 px off the window's move; far off
    rig.WaitWindow().WaitPicture(10'000, static_cast<uint8_t>(kFollowPicture | where));
    rig.Click(130, 150).Click(400, 300).Click(50, 50);
    rig.Play();
    EXPECT_TRUE(rig.dialogs.calls.empty());
    EXPECT_EQ(rig.Points(), (Calls{rig.ClickCall(285, 105), rig.ClickCall(550, 250), rig.ClickCall(50, 50)}));
    EXPECT_EQ(rig.desktop.OnlyCalls("CaptureScreen"),
              Calls{where ? "CaptureScreen(250,50,650,350)" : "CaptureScreen(0,0,1024,768)"});
  }
}

// In the window it is found only there, though it shows elsewhere first.
TEST(PlaybackPicture, InTheWindowItIsNotFoundOutsideIt) {
  Rig rig;
  rig.showsUs = 0;
  rig.shown = {{700, 600}};
  rig.WaitWindow().WaitPicture(1'000, kPictureInWindow);
  rig.Play();
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text, u"\n\rНе дождались картинки 32\u00D732 (1 с)");
}

// A limit that passes stops the run before the next step, with the message and its size.
TEST(PlaybackPicture, ALimitThatPassesStopsTheRun) {
  Rig rig;
  rig.showsUs = INT64_MAX;
  rig.WaitPicture(2'500, kFollowPicture).Click(130, 150);
  EXPECT_FALSE(rig.Play());
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text, u"\n\rНе дождались картинки 32\u00D732 (2,5 с)");
  EXPECT_EQ(rig.dialogs.calls[0].kind, mkError);
  EXPECT_TRUE(rig.Points().empty());
  EXPECT_GE(rig.desktop.OnlyCalls("CaptureScreen").size(), 26u);  // at 0 and at most 100 ms apart, the last at the limit
}

// A picture taken at 96 dpi, on a screen of 192: scaled by two, which repeats each pixel, and
// found where the screen shows it at that size.
TEST(PlaybackPicture, ThePictureIsScaledToTheScreensDensity) {
  Rig rig;
  rig.desktop.dpi = 192;
  rig.showsUs = 0;
  PixelImage twice(64, 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) twice.At(x, y) = rig.picture.At(x / 2, y / 2);
  rig.WaitPicture(1'000, kFollowPicture);
  rig.Click(121, 141);
  rig.Update();
  rig.desktop.afterWait = nullptr;
  rig.desktop.pictures = {{{500, 400}, twice}};
  EXPECT_FALSE(rig.PlayWith({1, 0}, &rig.stop));
  EXPECT_TRUE(rig.dialogs.calls.empty());
  EXPECT_EQ(rig.Points(), Calls{rig.ClickCall(501, 401)});
}

}  // namespace
}  // namespace mavek::test

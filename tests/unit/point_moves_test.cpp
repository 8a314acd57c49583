// The points that move with an element: the proportional mapping at the element's edges and
// for extreme coordinates, and the one rule of shifts that the waits share.
#include <gtest/gtest.h>

#include <climits>

#include "playback/point_moves.h"

namespace mavek {
namespace {

struct MapCase {
  const char* what;
  ScreenPoint p;
  PlacedRect was, now;
  ScreenPoint expected;
};

TEST(MapIntoElement, KeepsThePointsProportionInsideTheElementAsItIs) {
  const PlacedRect button{100, 200, 80, 20};
  const MapCase cases[] = {
      {"moved only", {130, 210}, button, {400, 50, 80, 20}, {430, 60}},
      {"30 % of the width, twice as wide", {124, 206}, button, {400, 50, 160, 40}, {449, 63}},
      {"the first pixel", {100, 200}, button, {400, 50, 160, 40}, {401, 51}},  // the middle of its pixel: 0.5 * 2
      {"the last pixel", {179, 219}, button, {400, 50, 160, 40}, {559, 89}},
      {"the last pixel, half as wide", {179, 219}, button, {400, 50, 40, 10}, {439, 59}},
      {"the first pixel, half as wide", {100, 200}, button, {400, 50, 40, 10}, {400, 50}},
      {"one pixel wide as it was", {100, 200}, {100, 200, 1, 1}, {400, 50, 9, 9}, {404, 54}},
      {"one pixel wide now", {179, 219}, button, {400, 50, 1, 1}, {400, 50}},
      // An extent of 0 on either side: a plain shift along that axis only.
      {"no width as it was", {100, 210}, {100, 200, 0, 20}, {400, 50, 30, 40}, {400, 71}},
      {"no height now", {150, 219}, button, {400, 50, 160, 0}, {501, 69}},
      // Extreme coordinates, worked out in 64 bits without overflow.
      {"the widest element", {INT32_MAX - 1, 0}, {0, 0, INT32_MAX, 1}, {INT32_MIN, 0, INT32_MAX, 1}, {-2, 0}},
      {"from far left to far right", {INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN, 10, 10},
       {INT32_MAX - 10, INT32_MAX - 10, 10, 10}, {INT32_MAX - 10, INT32_MAX - 10}},
      {"a shift that does not fit stays", {50, 5}, {0, 0, 100, 10}, {INT32_MAX, 0, 0, 10}, {50, 5}},
  };
  for (const MapCase& c : cases) {
    const ScreenPoint got = MapIntoElement(c.p, c.was, c.now);
    EXPECT_EQ(got, c.expected) << c.what << ": " << got.x << "," << got.y;
  }
}

TEST(PlacedRect, HoldsItsPixelsAndAlongAnAxisOfNoExtentItsLine) {
  const PlacedRect r{100, 200, 80, 20};
  EXPECT_TRUE(r.Holds({100, 200}));
  EXPECT_TRUE(r.Holds({179, 219}));
  EXPECT_FALSE(r.Holds({180, 210}));
  EXPECT_FALSE(r.Holds({99, 210}));
  EXPECT_FALSE(r.Holds({150, 220}));
  const PlacedRect line{100, 200, 0, 20};
  EXPECT_TRUE(line.Holds({100, 205}));
  EXPECT_FALSE(line.Holds({101, 205}));
  const PlacedRect far{INT32_MAX - 5, 0, INT32_MAX, 10};  // reaches past 32 bits
  EXPECT_TRUE(far.Holds({INT32_MAX, 3}));
  EXPECT_FALSE(far.Holds({INT32_MIN, 3}));
}

// Made with the window's client area at (104, 130) in a window (100, 100)-(500, 400); it is
// found 150 px right and 50 px up. The element was 80 x 20 at (200, 300) and is found twice
// as wide at (600, 100); the picture was 40 x 40 at (120, 120) and is found at (10, 10).
struct Moves : PointMoves {
  const PlacedRect element{200, 300, 80, 20};
  const PlacedRect elementNow{600, 100, 160, 20};
  void FollowWindow() { Window().Follow({104, 130}, {254, 80}, {250, 50, 650, 350}); }
  void Element() { MapElement(element, elementNow); }
  void Picture() { ShiftPicture(PictureShift{{120, 120, 40, 40}, {10, 10}}); }
};

TEST(PointMoves, EachPointMovesOnceByTheMostSpecificTargetItLayIn) {
  Moves m;
  const ScreenPoint inElement{210, 305}, inPicture{130, 125}, inWindow{300, 200}, outside{20, 20};
  EXPECT_EQ(m.Apply(inElement), inElement);  // a pass starts unshifted
  m.FollowWindow();
  m.Element();
  m.Picture();
  EXPECT_EQ(m.Apply(inElement), (ScreenPoint{621, 105}));  // the element's mapping, not the window's shift too
  EXPECT_EQ(m.Apply(inPicture), (ScreenPoint{20, 15}));    // the picture's shift alone
  EXPECT_EQ(m.Apply(inWindow), (ScreenPoint{450, 150}));   // the window's shift
  EXPECT_EQ(m.Apply(outside), outside);
  // A picture inside the element as it was: the element comes first.
  m.ShiftPicture(PictureShift{{200, 300, 10, 10}, {0, 0}});
  EXPECT_EQ(m.Apply({205, 305}), (ScreenPoint{611, 105}));
}

TEST(PointMoves, AWindowsWaitEndsEveryMoveAnElementsWaitOnlyTheElementsAndAColoursNone) {
  Moves m;
  const ScreenPoint inElement{210, 305}, inPicture{130, 125};
  m.FollowWindow();
  m.Element();
  m.Picture();
  // Another element's wait: the element's mapping is replaced, the others stay.
  m.MapElement({210, 305, 10, 10}, {0, 0, 10, 10});
  EXPECT_EQ(m.Apply(inElement), (ScreenPoint{0, 0}));
  EXPECT_EQ(m.Apply({205, 305}), (ScreenPoint{355, 255}));  // in the first element only: now the window's shift
  EXPECT_EQ(m.Apply(inPicture), (ScreenPoint{20, 15}));
  // An element's wait with the option off ends its mapping and nothing else.
  m.EndElement();
  EXPECT_EQ(m.Apply(inElement), (ScreenPoint{360, 255}));
  EXPECT_EQ(m.Apply(inPicture), (ScreenPoint{20, 15}));
  // A window's wait ends all three.
  m.Element();
  m.Clear();
  for (const ScreenPoint p : {inElement, inPicture, ScreenPoint{300, 200}}) EXPECT_EQ(m.Apply(p), p);
}

}  // namespace
}  // namespace mavek

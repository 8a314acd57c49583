// Where the points of the events after the waits go. A window's wait ends every move and
// may start the window's shift; an element's wait replaces only the element's mapping; a
// picture's wait only the picture's shift; a colour's wait ends none. Each point gets one
// move, from the most specific target it lay in as that target was: the element's mapping,
// else the picture's shift, else the window's shift. Every pass starts unshifted.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/desktop_types.h"
#include "playback/waiting.h"

namespace mavek {

// A rectangle by its top left and size, which may reach past 32 bits on the right and below.
struct PlacedRect {
  int32_t left = 0, top = 0;
  int32_t width = 0, height = 0;  // 0 or more
  // Inside; along an axis of extent 0, on its line.
  bool Holds(ScreenPoint p) const;
};

// The point of the element as it was at the same proportion of the element as it is: the
// middle of its pixel, rounded down, x' = L' + floor((2 (x - L) + 1) W' / (2 W)) in 64 bits,
// and the same for y. Along an axis where either extent is 0, a plain shift by the top left;
// a point whose shift does not fit in 32 bits stays where it is.
ScreenPoint MapIntoElement(ScreenPoint p, const PlacedRect& was, const PlacedRect& now);

// The picture's move: where its top left was and is.
struct PictureShift {
  PlacedRect was;
  ScreenPoint now;
};

class PointMoves {
 public:
  // A pass starts, or a window's wait: no move is left.
  void Clear();
  // The window's shift, which a window's wait sets after Clear.
  PointShift& Window() { return window_; }
  // An element's wait: its mapping from the element as it was onto the element as it is;
  // or none (the option off, or the element gone).
  void MapElement(const PlacedRect& was, const PlacedRect& now) { element_ = ElementMapping{was, now}; }
  void EndElement() { element_.reset(); }
  // A picture's wait: its shift, or none (the option off, or no picture found). The wait
  // calls this alone; the rule above does the rest.
  void ShiftPicture(std::optional<PictureShift> shift) { picture_ = shift; }

  ScreenPoint Apply(ScreenPoint p) const;

 private:
  struct ElementMapping {
    PlacedRect was, now;
  };
  PointShift window_;
  std::optional<ElementMapping> element_;
  std::optional<PictureShift> picture_;
};

}  // namespace mavek

// The element a "Ждать элемент" step names, found among a window's controls and accessible
// elements as they are now. The choice is a pure function of what the controls say; the
// look around it keeps what it found, so that a look at an element already found asks
// for that one control again and walks the window only when it no longer is what it was.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/record/element_identity.h"
#include "platform/controls.h"
#include "platform/top_windows.h"

namespace mavek {

// Which of the controls the identity names, with `origin` the window's client area now:
//  - a control ID other than 0 when exactly one control of the class has it;
//  - else the class and the text (letters folded as in title patterns, an exact text first,
//    then the text as a pattern with `*`);
//  - else the class and the instance.
// The class itself is a pattern too. Of several that qualify, the one nearest to where the
// element was relative to its window (the one listed first of equals). nullopt: none.
// `near`: the place to be near, from the client area's origin; a holder's is its element's,
// and then the distance is to the control's rectangle.
// `read` fills in the facts asked (ControlFact bits) of controls[index], each as the choice
// comes to need it: the IDs of the controls of the class, their texts when no ID decides,
// and the places only of several that qualify.
using ReadControlFacts = std::function<void(size_t index, unsigned facts)>;
std::optional<size_t> ChooseControl(const ControlIdentity& control, std::vector<ControlFacts>& controls,
                                    ScreenPoint origin, ScreenPoint near, bool toRect, const ReadControlFacts& read);
// The same among controls whose facts are all known.
std::optional<size_t> ChooseControl(const ControlIdentity& control, std::vector<ControlFacts> controls,
                                    ScreenPoint origin, ScreenPoint near, bool toRect = false);
// Which of a holder's accessible elements it names: the role and the name (as texts above),
// the nearest of several; without a name, the index-th of the role.
std::optional<size_t> ChooseAccessible(const ElementIdentity& element, const std::vector<AccessibleFacts>& elements,
                                       ScreenPoint origin);

// The element under a point, named as a step names it, and its top left on the screen.
struct ElementAt {
  ElementIdentity element;
  ScreenPoint place;
};
// An element drawn inside a window (not that window's own object, named, of a role other
// than client, window or pane) by its role and name inside the control that holds it, or the
// window itself; otherwise the deepest child window there. nullopt: nothing there can be
// found again (no window, one of this program's own, or the window's own client area).
std::optional<ElementAt> IdentifyElementAt(Controls& controls, TopWindows& windows, ScreenPoint p);

// What a look saw of the element.
struct ElementSeen {
  bool found = false;
  bool visible = false;
  bool enabled = false;
  ScreenRect rect;
};

// How often an element's wait looks when its next look walks the window (until the element
// is found, and always for one drawn without a window): a walk costs one or two
// round trips to the system per control, so such looks come every 100 ms, which halves
// what a wait for an element not there costs and adds at most 50 ms to noticing it. A look
// at a control found before costs a few calls and comes every kWaitEveryMs.
constexpr uint32_t kElementWalkEveryMs = 100;

class ElementFinder {
 public:
  ElementFinder(Controls& controls, TopWindows& windows, const ElementIdentity& element)
      : controls_(controls), windows_(windows), element_(element) {}

  // The element inside the top-level window `top` (0: there is none to look in).
  ElementSeen Look(WindowHandle top);
  // Whether the next look walks the window's controls or elements, rather than reading
  // again only the control found before.
  bool NextLookWalks() const { return element_.windowless || !found_; }

 private:
  // The control the identity names, again if it still reads as when found.
  std::optional<ControlFacts> FindControl(WindowHandle top, const ControlIdentity& control, bool holder);

  Controls& controls_;
  TopWindows& windows_;
  const ElementIdentity& element_;
  WindowHandle top_ = 0;          // the window the last look was in
  std::optional<ControlFacts> found_;  // the control found there, as it read then
};

}  // namespace mavek

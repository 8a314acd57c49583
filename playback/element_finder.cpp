/*
 * Describes the element under a screen point so that it can be recognised later, and finds it
 * again in a window from that description. IdentifyElementAt builds the identity from a control,
 * or from an accessible element without a window of its own, with offsets from the client area's
 * origin. ElementFinder::Look goes the other way: FindControl and ChooseControl find the control,
 * and for a windowless element ChooseAccessible then searches inside that holder. The finder keeps
 * the last control found, tied to its top window, so that a repeated look can re-read one control
 * instead of walking the window.
 */
#include "playback/element_finder.h"

#include <algorithm>

#include "core/encoding/title_pattern.h"

namespace mavek {
namespace {

using u128 = unsigned __int128;

// Negating INT64_MIN would overflow, but the callers pass differences of 32-bit coordinates, which
// stay below 2^33.
uint64_t Abs(int64_t v) { return v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v); }

// The squared distance from `near` to the rectangle's top left, or with toRect to the
// rectangle itself (0 inside), both from the client area's origin; 128 bits, as the
// coordinates may lie 2^32 apart.
u128 Distance(const ScreenRect& r, ScreenPoint origin, ScreenPoint near, bool toRect) {
  const int64_t left = int64_t{r.left} - origin.x, top = int64_t{r.top} - origin.y;
  int64_t dx = left - near.x, dy = top - near.y;
  if (toRect) {
    // A rectangle's right and bottom lie just outside it, hence the - 1: for one from 10 to 20 the
    // last column is 19, so a point at 25 is 6 away and one at 19 is 0 away.
    const int64_t right = int64_t{r.right} - origin.x - 1, bottom = int64_t{r.bottom} - origin.y - 1;
    dx = near.x < left ? left - near.x : near.x > right ? near.x - right : 0;
    dy = near.y < top ? top - near.y : near.y > bottom ? near.y - bottom : 0;
  }
  return u128{Abs(dx)} * Abs(dx) + u128{Abs(dy)} * Abs(dy);
}

// Of the candidates (indices into `all`), the nearest; the first of equals.
template <class Facts>
size_t Nearest(const std::vector<size_t>& candidates, const std::vector<Facts>& all, ScreenPoint origin,
               ScreenPoint near, bool toRect) {
  // The list must not be empty; both callers check that first.
  size_t best = candidates.front();
  u128 bestDistance = Distance(all[best].rect, origin, near, toRect);
  for (const size_t i : candidates) {
    const u128 d = Distance(all[i].rect, origin, near, toRect);
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

// The candidates whose text is `text` itself (letters folded), else those it matches as a pattern.
template <class Facts, class TextOf>
std::vector<size_t> ByText(const std::vector<size_t>& candidates, const std::vector<Facts>& all, std::u16string_view text,
                           TextOf textOf) {
  std::vector<size_t> exact, matching;
  for (const size_t i : candidates) {
    const std::u16string& t = textOf(all[i]);
    if (TextIs(text, t)) exact.push_back(i);
    else if (TextMatches(text, t)) matching.push_back(i);
  }
  // One exact text shuts out the pattern matches, however near they lie.
  return exact.empty() ? matching : exact;
}

}  // namespace

// Narrows by class, then tries the id, the text with the nearest place, and last the instance
// number. Only the class names must be filled in on entry: `read` is asked for further facts as a
// step needs them, and only for controls of the class.
std::optional<size_t> ChooseControl(const ControlIdentity& control, std::vector<ControlFacts>& controls,
                                    ScreenPoint origin, ScreenPoint near, bool toRect, const ReadControlFacts& read) {
  const auto need = [&](const std::vector<size_t>& which, unsigned facts) {
    for (const size_t i : which) read(i, facts);
  };
  std::vector<size_t> ofClass;
  for (size_t i = 0; i < controls.size(); ++i)
    if (TextMatches(control.className, controls[i].className)) ofClass.push_back(i);
  if (control.id != 0) {
    need(ofClass, kControlId);
    std::optional<size_t> only;
    int count = 0;
    for (const size_t i : ofClass)
      if (controls[i].id == control.id) only = i, ++count;
    // An id that no control of the class has, or that several share, decides nothing: with ids 7,
    // 7 and 9, a search for 7 counts 2 and goes on to the text, over the whole class again.
    if (count == 1) return only;
  }
  if (!control.text.empty()) {
    need(ofClass, kControlText);
    const std::vector<size_t> byText =
        ByText(ofClass, controls, control.text, [](const ControlFacts& f) -> const std::u16string& { return f.text; });
    // A single match wins whatever its distance, so rectangles are read only when there are
    // several to compare.
    if (byText.size() > 1) need(byText, kControlRect);
    if (!byText.empty()) return Nearest(byText, controls, origin, near, toRect);
  }
  // Reached too when a text was given but matched nothing. Instances count from 1 in list order,
  // so 2 means ofClass[1]; 0 stands for no known place, and a number past the end finds nothing.
  if (control.instance > 0 && static_cast<size_t>(control.instance) <= ofClass.size())
    return ofClass[static_cast<size_t>(control.instance) - 1];
  return std::nullopt;
}

// For callers whose facts are already filled in: the reader does nothing.
std::optional<size_t> ChooseControl(const ControlIdentity& control, std::vector<ControlFacts> controls,
                                    ScreenPoint origin, ScreenPoint near, bool toRect) {
  return ChooseControl(control, controls, origin, near, toRect, [](size_t, unsigned) {});
}

std::optional<size_t> ChooseAccessible(const ElementIdentity& element, const std::vector<AccessibleFacts>& elements,
                                       ScreenPoint origin) {
  std::vector<size_t> ofRole;
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].role == element.role) ofRole.push_back(i);
  if (element.name.empty()) {
    // Only the nameless are counted: if the role's elements are named, nameless, nameless, index 2
    // gives the third.
    std::vector<size_t> unnamed;
    for (const size_t i : ofRole)
      if (elements[i].name.empty()) unnamed.push_back(i);
    if (element.index > 0 && static_cast<size_t>(element.index) <= unnamed.size())
      return unnamed[static_cast<size_t>(element.index) - 1];
    return std::nullopt;
  }
  const std::vector<size_t> byName =
      ByText(ofRole, elements, element.name, [](const AccessibleFacts& f) -> const std::u16string& { return f.name; });
  if (byName.empty()) return std::nullopt;
  // The recorded offset is that of the element's top left, so corner is compared with corner; the
  // index plays no part once there is a name.
  return Nearest(byName, elements, origin, {element.offsetX, element.offsetY}, false);
}

namespace {

// The difference of two 32-bit coordinates can need 33 bits; it saturates here instead of wrapping
// round.
int32_t Clamped(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A control as a step names it: its place among the window's controls of its class too.
ControlIdentity ControlIdentityOf(const ControlFacts& c, const std::vector<ControlFacts>& all) {
  ControlIdentity id{ElementText(c.className), c.id, ElementText(c.text), 0};
  for (const ControlFacts& other : all) {
    // The control counts itself before the loop stops at its window, so the first of its class
    // gets 1 and the second 2.
    if (TextIs(c.className, other.className)) ++id.instance;
    if (other.window == c.window) return id;
  }
  id.instance = 0;  // not listed: it has no place to be found by
  return id;
}

// These roles stand for a window or its surface as a whole, not for something drawn inside it.
bool IsOwnElementRole(uint32_t role) {
  return role == ROLE_SYSTEM_CLIENT_ || role == ROLE_SYSTEM_WINDOW_ || role == ROLE_SYSTEM_PANE_;
}

}  // namespace

std::optional<ElementAt> IdentifyElementAt(Controls& controls, TopWindows& windows, ScreenPoint p) {
  const WindowHandle top = windows.WindowFromPoint(p);
  if (top == 0 || windows.GetWindowThreadProcessId(top) == windows.GetCurrentProcessId()) return std::nullopt;
  ControlFacts control;
  const bool onControl = controls.ControlAt(p, control);
  AccessibleFacts accessible;
  bool windowsOwn = true;
  // Without a name or a more telling role the accessible element is passed over, and the control
  // under the point, if there is one, is identified instead.
  const bool windowless = controls.AccessibleAt(p, accessible, windowsOwn) && !windowsOwn && !accessible.name.empty() &&
                          !IsOwnElementRole(accessible.role);
  if (!windowless && !onControl) return std::nullopt;
  ElementAt at;
  ElementIdentity& el = at.element;
  // For a windowless element this is its holder. With no control there the class name stays empty,
  // which tells Look to search the window itself.
  if (onControl)
    el.control = ControlIdentityOf(
        control, controls.ChildControls(top, [&](std::u16string_view c) { return TextIs(control.className, c); }));
  ScreenRect rect = control.rect;
  if (windowless) {
    el.windowless = true;
    el.role = accessible.role;
    el.name = ElementText(accessible.name);
    rect = accessible.rect;
    // Its place among the holder's elements of its role and name; the first when not listed.
    int32_t place = 0;
    for (const AccessibleFacts& other : controls.AccessibleElements(onControl ? control.window : top)) {
      if (other.role != el.role || other.name != accessible.name) continue;
      ++place;
      // Role and name are equal by now, so the rectangle is what tells the element from its
      // namesakes.
      if (other.rect == rect) {
        el.index = place;
        break;
      }
    }
    if (el.index == 0) el.index = 1;
  }
  // Offsets from the client origin stay valid when the window moves; `place` below keeps the
  // screen position.
  const ScreenPoint origin = windows.ClientToScreen(top, {0, 0});
  el.width = Clamped(std::max<int64_t>(int64_t{rect.right} - rect.left, 0));
  el.height = Clamped(std::max<int64_t>(int64_t{rect.bottom} - rect.top, 0));
  el.offsetX = Clamped(int64_t{rect.left} - origin.x);
  el.offsetY = Clamped(int64_t{rect.top} - origin.y);
  at.place = {rect.left, rect.top};
  return at;
}

// `holder` picks the distance used among controls of equal text. The offsets then belong to an
// element inside the control, so the control containing that point is at distance 0; otherwise
// they are the control's own corner.
std::optional<ControlFacts> ElementFinder::FindControl(WindowHandle top, const ControlIdentity& control,
                                                       bool holder) {
  // The control kept from the last look stays while its class, id and text are unchanged, with its
  // rectangle and state read afresh. Any difference, or a failed read, leads to a new search.
  if (found_) {
    ControlFacts now;
    if (controls_.ReadControl(found_->window, now) && now.className == found_->className && now.id == found_->id &&
        now.text == found_->text) {
      found_ = std::move(now);
      return found_;
    }
    found_.reset();
  }
  std::vector<ControlFacts> all =
      controls_.ChildControls(top, [&](std::u16string_view c) { return TextMatches(control.className, c); });
  std::vector<unsigned> known(all.size(), 0);  // what has been read of each
  const auto read = [&](size_t i, unsigned facts) {
    // Each fact is read at most once per search: if the id is known and everything is asked for,
    // only the rest is read.
    if (facts & ~known[i]) controls_.ReadFacts(all[i], facts & ~known[i]);
    known[i] |= facts;
  };
  const ScreenPoint origin = windows_.ClientToScreen(top, {0, 0});  // asked only when the window is walked
  const std::optional<size_t> chosen =
      ChooseControl(control, all, origin, {element_.offsetX, element_.offsetY}, holder, read);
  if (chosen) {
    read(*chosen, kEveryControlFact);  // what a later look compares, and what is seen of it
    found_ = std::move(all[*chosen]);
  }
  return found_;
}

ElementSeen ElementFinder::Look(WindowHandle top) {
  // A kept control belongs to one top window. A look with 0 drops it too, as this comes before the
  // test for 0.
  if (top != top_) {
    found_.reset();
    top_ = top;
  }
  if (top == 0) return {};
  if (!element_.windowless) {
    const std::optional<ControlFacts> f = FindControl(top, element_.control, false);
    if (!f) return {};
    return {true, f->visible, f->enabled, f->rect};
  }
  // An element drawn inside a control, or inside the window itself when its holder has no class.
  WindowHandle holder = top;
  if (!element_.control.className.empty()) {
    const std::optional<ControlFacts> f = FindControl(top, element_.control, true);
    if (!f) return {};
    holder = f->window;
  }
  // Only the holder is kept between looks; the elements inside it are listed anew each time.
  const std::vector<AccessibleFacts> elements = controls_.AccessibleElements(holder);
  const std::optional<size_t> chosen = ChooseAccessible(element_, elements, windows_.ClientToScreen(top, {0, 0}));
  if (!chosen) return {};
  const AccessibleFacts& a = elements[*chosen];
  return {true, a.visible, a.enabled, a.rect};
}

}  // namespace mavek

// Which of a window's controls and elements a step names: by ID, by text, by instance, by
// role and name, the nearest of several; and that a look at an element already found asks
// for that one control, walking the window again only when it is no longer what it was.
#include <gtest/gtest.h>

#include "playback/element_finder.h"
#include "support/recording_desktop.h"

namespace mavek {
namespace {

// A control of the window whose client area is at (100, 50).
ControlFacts Control(WindowHandle w, std::u16string cls, int32_t id, std::u16string text, int32_t x, int32_t y) {
  // Offsets become a screen rectangle of a fixed 75 by 23, so Control(1, u"Button", 7, ..., 10,
  // 10) lies at {110, 60, 185, 83}. With equal sizes, only position can make one control nearer
  // than another.
  return test::ShownControl(w, std::move(cls), id, std::move(text), {100 + x, 50 + y, 100 + x + 75, 50 + y + 23});
}
// Has to equal the offset that Control and Element add. ChooseControl is given it as the client
// area's corner, and places in the cases count from there.
constexpr ScreenPoint kOrigin{100, 50};

// One choice among the shared list of controls. Results are given as window handles, which run
// from 1 in list order, so the handle is the index plus one.
struct ChoiceCase {
  const char* what;
  // Class, ID, text, instance, in that order. An ID of 0, an empty text or an instance of 0 leaves
  // that fact unnamed, and the instance counts from 1.
  ControlIdentity control;
  ScreenPoint was;  // where it was from the client area
  std::optional<WindowHandle> chosen;
};

TEST(ChooseControl, IdThenTextThenInstanceAndTheNearestOfSeveral) {
  const std::vector<ControlFacts> controls = {
      Control(1, u"Button", 7, u"Сохранить", 10, 10),      Control(2, u"Button", 8, u"Отмена", 100, 10),
      Control(3, u"Static", 8, u"Сохранить", 10, 50),      Control(4, u"Button", 9, u"A*", 300, 300),
      Control(5, u"Button", 9, u"Ab", 10, 200),            Control(6, u"Button", 12, u"Сохранить", 200, 10),
      Control(7, u"WindowsForms10.BUTTON.app.0.2bf8098_r6_ad1", 0, u"Да", 10, 400),
      Control(8, u"Edit", 0, u"", 10, 100),                Control(9, u"Edit", 0, u"", 10, 130),
  };
  // Each row is won at a different stage. With text "Сохранить" and the place {190, 0}, windows 1
  // and 6 qualify at x 10 and 200, so 6 wins by 10 against 180. Instance 3 of "Button" is window
  // 4, because the buttons in list order are 1, 2, 4, 5 and 6; the static between them does not
  // count, nor does the WindowsForms button, whose class differs.
  const ChoiceCase cases[] = {
      {"the one button of ID 8, though a static has it too and the text differs", {u"Button", 8, u"Другое", 0}, {0, 0}, 2},
      {"an ID that no control has now: the text, the nearer of two buttons", {u"Button", 99, u"Сохранить", 0}, {190, 0}, 6},
      {"the same, near the first", {u"Button", 99, u"Сохранить", 0}, {0, 0}, 1},
      {"an ID that two buttons have: the text decides", {u"Button", 9, u"Ab", 0}, {300, 300}, 5},
      {"the exact text first, though a text it matches is nearer", {u"Button", 9, u"A*", 0}, {10, 200}, 4},
      {"a pattern where no text is exact", {u"Button", 0, u"От*", 0}, {0, 0}, 2},
      {"letters in either case", {u"button", 0, u"СОХРАНИТЬ", 0}, {0, 10}, 1},
      {"no text: the instance among the class", {u"Edit", 0, u"", 2}, {0, 0}, 9},
      {"a text that no control has: the instance", {u"Button", 0, u"Нет такого", 3}, {0, 0}, 4},
      {"a class of another run, as a pattern", {u"WindowsForms10.BUTTON.*", 0, u"", 1}, {0, 0}, 7},
      {"an instance past the class's controls", {u"Edit", 0, u"", 3}, {0, 0}, std::nullopt},
      {"a class the window does not have", {u"ListBox", 7, u"Сохранить", 1}, {0, 0}, std::nullopt},
  };
  for (const ChoiceCase& c : cases) {
    const std::optional<size_t> i = ChooseControl(c.control, controls, kOrigin, c.was);
    // ChooseControl answers with an index into the list. It becomes a handle only when there is
    // one, so "none chosen" stays apart from index 0.
    const std::optional<WindowHandle> chosen = i ? std::optional<WindowHandle>(controls[*i].window) : std::nullopt;
    EXPECT_EQ(chosen, c.chosen) << c.what;
  }
}

// Near where it was relative to its window, not on the screen: the window itself moved.
TEST(ChooseControl, TheNearestIsReckonedFromTheWindowAsItIsNow) {
  std::vector<ControlFacts> controls = {Control(1, u"Button", 0, u"OK", 10, 10), Control(2, u"Button", 0, u"OK", 200, 10)};
  // Moved by the same (1000, 500) as the origin below, so the controls keep their offsets of 10
  // and 200 inside the window while their screen places change.
  for (ControlFacts& f : controls) f.rect = {f.rect.left + 1000, f.rect.top + 500, f.rect.right + 1000, f.rect.bottom + 500};
  const ScreenPoint moved{1100, 550};
  // From the moved origin, {190, 12} is the screen point (1290, 562), beside the second button at
  // (1300, 560). Taken as a screen point itself it would lie nearer the first button, at (1110,
  // 560), and the answer would be 0.
  EXPECT_EQ(ChooseControl({u"Button", 0, u"OK", 0}, controls, moved, {190, 12}), 1u);
  EXPECT_EQ(ChooseControl({u"Button", 0, u"OK", 0}, controls, moved, {12, 12}), 0u);
  // Coordinates 2^32 apart are compared without overflow.
  controls[0].rect = {INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MIN + 5};
  controls[1].rect = {INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX};
  // An origin of {0, 0} makes the offset the screen point itself. The farther control is then
  // almost 2^32 away along each axis: the difference does not fit 32 bits, nor its square a signed
  // 64-bit number.
  EXPECT_EQ(ChooseControl({u"Button", 0, u"OK", 0}, controls, {0, 0}, {INT32_MAX, INT32_MAX}), 1u);
  EXPECT_EQ(ChooseControl({u"Button", 0, u"OK", 0}, controls, {0, 0}, {INT32_MIN, INT32_MIN}), 0u);
}

// An element of 20 by 20, placed from the same client corner as the controls. It is shown and
// enabled unless a test changes that afterwards.
AccessibleFacts Element(uint32_t role, std::u16string name, int32_t x, int32_t y) {
  AccessibleFacts f;
  f.role = role;
  f.name = std::move(name);
  f.visible = f.enabled = true;
  f.rect = {100 + x, 50 + y, 100 + x + 20, 50 + y + 20};
  return f;
}

TEST(ChooseAccessible, RoleAndNameTheNearestOfSeveralAndWithoutANameTheIndex) {
  const std::vector<AccessibleFacts> elements = {
      Element(0x2B, u"Печать", 0, 0), Element(0x2B, u"Открыть", 30, 0), Element(0x2C, u"Печать", 60, 0),
      Element(0x2B, u"Печать", 90, 0), Element(0x2B, u"", 120, 0),       Element(0x2B, u"", 150, 0),
  };
  struct Case {
    const char* what;
    uint32_t role;
    std::u16string name;
    // Counts from 1, and decides only where the name is empty; with a name, the place does.
    int32_t index;
    ScreenPoint was;
    // An index into the elements, from 0: these have no window handle to be known by.
    std::optional<size_t> chosen;
  };
  // In "the other one" the index 2 would mean the element at x 90, yet the place {5, 0} is nearer
  // to the one at x 0, so element 0 is expected. Without a name, the unnamed of role 0x2B are
  // elements 4 and 5, and index 2 gives 5.
  const Case cases[] = {
      {"the role and the name", 0x2B, u"Открыть", 1, {0, 0}, 1},
      {"of two, the nearest to where it was", 0x2B, u"печать", 1, {85, 0}, 3},
      {"the other one", 0x2B, u"Печать", 2, {5, 0}, 0},
      {"another role of that name", 0x2C, u"Печать", 1, {0, 0}, 2},
      {"a pattern", 0x2B, u"Откр*", 1, {0, 0}, 1},
      {"no name: the index among the unnamed of the role", 0x2B, u"", 2, {0, 0}, 5},
      {"a name no element has", 0x2B, u"Сохранить", 1, {0, 0}, std::nullopt},
      {"a role no element has", 0x22, u"Печать", 1, {0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    ElementIdentity el;
    el.windowless = true;
    el.role = c.role;
    el.name = c.name;
    el.index = c.index;
    el.offsetX = c.was.x;
    el.offsetY = c.was.y;
    EXPECT_EQ(ChooseAccessible(el, elements, kOrigin), c.chosen) << c.what;
  }
}

// The window 5's controls and elements, counting what is asked.
class CountingControls : public Controls {
 public:
  std::vector<ControlFacts> controls;
  std::vector<AccessibleFacts> elements;  // of the control 3
  // Calls of ChildControls and of ReadControl. Both count before the lookup, so a call that finds
  // nothing counts too.
  int walks = 0, reads = 0;
  std::vector<std::pair<WindowHandle, unsigned>> factsRead;  // by ReadFacts: which facts of which
  // Only the handle and the class are filled in, and the other facts keep their defaults. A finder
  // that used an ID or a text without asking ReadFacts for it would judge by those defaults and
  // choose wrongly.
  std::vector<ControlFacts> ChildControls(WindowHandle top, const ClassWanted& wanted) override {
    ++walks;
    std::vector<ControlFacts> out;
    for (const ControlFacts& c : controls)
      if (top == 5 && wanted(c.className)) {
        ControlFacts& f = out.emplace_back();
        f.window = c.window;
        f.className = c.className;
      }
    return out;
  }
  // Fills just the groups of facts whose bits are set and leaves the others as the caller had
  // them. The call is logged first, in order, so that a test can compare the whole sequence.
  void ReadFacts(ControlFacts& control, unsigned facts) override {
    factsRead.emplace_back(control.window, facts);
    for (const ControlFacts& c : controls)
      if (c.window == control.window) {
        if (facts & kControlId) control.id = c.id;
        if (facts & kControlText) control.text = c.text;
        if (facts & kControlRect) control.rect = c.rect;
        // One bit covers both flags; the comma keeps the two assignments under the one condition.
        if (facts & kControlState) control.visible = c.visible, control.enabled = c.enabled;
      }
  }
  // Copies every fact of the one control. For a handle no longer in the list it returns false and
  // leaves the facts untouched, which is how a test makes a control disappear.
  bool ReadControl(WindowHandle child, ControlFacts& facts) override {
    ++reads;
    for (const ControlFacts& c : controls)
      if (c.window == child) return facts = c, true;
    return false;
  }
  std::vector<AccessibleFacts> AccessibleElements(WindowHandle w) override { return w == 3 ? elements : std::vector<AccessibleFacts>{}; }
  bool ControlAt(ScreenPoint, ControlFacts&) override { return false; }
  bool AccessibleAt(ScreenPoint, AccessibleFacts&, bool&) override { return false; }
};

// Only ClientToScreen is asked of the top-level windows.
class OriginOnly : public TopWindows {
 public:
  // The same shift as kOrigin, whatever the window, so rectangles made by Control and Element fit
  // the finder's reckoning.
  ScreenPoint ClientToScreen(WindowHandle, ScreenPoint p) override { return {p.x + 100, p.y + 50}; }
  bool IsWindow(WindowHandle) override { return true; }
  WindowHandle GetWindow(WindowHandle, uint32_t) override { return 0; }
  bool IsWindowVisible(WindowHandle) override { return true; }
  bool IsIconic(WindowHandle) override { return false; }
  bool ThreadHasFocus(WindowHandle) override { return true; }
  std::string GetWindowTextA(WindowHandle) override { return {}; }
  std::u16string GetClassNameW(WindowHandle) override { return {}; }
  WindowHandle GetForegroundWindow() override { return 0; }
  WindowHandle FindOtherWindow(const std::function<bool(WindowHandle, const std::string&)>&) override { return 0; }
  bool IsMinimizedOrCloaked(WindowHandle) override { return false; }
  uint32_t GetWindowThreadProcessId(WindowHandle) override { return 1; }
  uint32_t GetCurrentProcessId() override { return 2; }
  ScreenRect GetWindowRect(WindowHandle) override { return {}; }
  WindowHandle WindowFromPoint(ScreenPoint) override { return 0; }
  bool IntegrityAbove(WindowHandle) override { return false; }
};

TEST(ElementFinder, ALookAtAnElementFoundReadsThatControlAndWalksOnlyWhenItChanged) {
  CountingControls c;
  OriginOnly windows;
  c.controls = {Control(1, u"Button", 7, u"OK", 10, 10), Control(2, u"Button", 8, u"Отмена", 100, 10)};
  ElementIdentity el;
  el.control = {u"Button", 0, u"OK", 0};  // by its text alone
  ElementFinder finder(c, windows, el);
  ElementSeen seen = finder.Look(5);
  EXPECT_TRUE(seen.found);
  EXPECT_EQ(c.walks, 1);
  // Each of these looks goes through ReadControl with the handle kept from the first.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(finder.Look(5).found);
  EXPECT_EQ(c.walks, 1) << "looks at a control found cost no walk";
  // Five, not six: the first look walked and made no such read.
  EXPECT_EQ(c.reads, 5);
  c.controls[0].enabled = false;  // still what it was: its state is read without a walk
  EXPECT_FALSE(finder.Look(5).enabled);
  EXPECT_EQ(c.walks, 1);
  // It becomes another control (its text changed); the window holds the element elsewhere.
  c.controls[0].text = u"Закрыть";
  // Window 1 still exists, so reading it succeeds, but its text no longer matches. The look has to
  // compare what it read with the identity before it walks a second time and finds window 9.
  c.controls.push_back(Control(9, u"Button", 0, u"OK", 10, 300));
  seen = finder.Look(5);
  EXPECT_TRUE(seen.found);
  EXPECT_EQ(seen.rect.top, 50 + 300);
  EXPECT_EQ(c.walks, 2);
  // Gone: every look walks, and finds nothing.
  c.controls.pop_back();
  EXPECT_FALSE(finder.Look(5).found);
  EXPECT_FALSE(finder.Look(5).found);
  EXPECT_EQ(c.walks, 4);
  // Another window: nothing found there is kept.
  EXPECT_FALSE(finder.Look(6).found);
  // The fake lists controls for window 5 alone, so neither 6 nor the null handle can give a match.
  EXPECT_FALSE(finder.Look(0).found);
}

// A walk lists windows and classes; the choice asks for the IDs of the controls of the class,
// for their texts only when no ID decides, for places only of several that qualify, and for
// the rest only of the one chosen.
TEST(ElementFinder, AChoiceReadsOnlyTheFactsItComesToNeed) {
  using Reads = std::vector<std::pair<WindowHandle, unsigned>>;
  constexpr unsigned id = kControlId, text = kControlText, rect = kControlRect, all = kEveryControlFact;
  struct Case {
    const char* what;
    ControlIdentity control;
    ScreenPoint was;
    WindowHandle chosen;
    // The exact ReadFacts calls expected, in order. An extra read fails the case as a missing one
    // does.
    Reads reads;
  };
  // Window 3 appears in no sequence, since the walk already dropped the static by its class. The
  // last pair names the chosen control and asks for what is still unread: after texts and places,
  // that is every fact but those two. An instance alone is counted from the walk's list, so
  // nothing is read before the choice.
  const Case cases[] = {
      {"an ID one button has: the buttons' IDs", {u"Button", 8, u"Другое", 0}, {0, 0}, 2,
       {{1, id}, {2, id}, {4, id}, {5, id}, {2, all & ~id}}},
      {"a text two buttons have: texts, then the places of those two", {u"Button", 0, u"OK", 0}, {300, 300}, 4,
       {{1, text}, {2, text}, {4, text}, {5, text}, {1, rect}, {4, rect}, {4, all & ~(text | rect)}}},
      {"an ID two have: IDs, then texts; one text, no places", {u"Button", 9, u"Ab", 0}, {0, 0}, 5,
       {{1, id}, {2, id}, {4, id}, {5, id}, {1, text}, {2, text}, {4, text}, {5, text}, {5, all & ~(id | text)}}},
      {"the instance alone", {u"Button", 0, u"", 2}, {0, 0}, 2, {{2, all}}},
  };
  for (const Case& c : cases) {
    // A new fake and a new finder for each case: counts start at 0, and no control found earlier
    // can spare the walk.
    CountingControls controls;
    OriginOnly windows;
    controls.controls = {Control(1, u"Button", 7, u"OK", 10, 10), Control(2, u"Button", 8, u"Отмена", 100, 10),
                         Control(3, u"Static", 8, u"OK", 10, 50), Control(4, u"Button", 9, u"OK", 300, 300),
                         Control(5, u"Button", 9, u"Ab", 10, 200)};
    ElementIdentity el;
    el.control = c.control;
    el.offsetX = c.was.x;
    el.offsetY = c.was.y;
    ElementFinder finder(controls, windows, el);
    const ElementSeen seen = finder.Look(5);
    ASSERT_TRUE(seen.found) << c.what;
    // Handles 1 to 5 stand at indexes 0 to 4.
    const ControlFacts& chosen = controls.controls[c.chosen - 1];
    EXPECT_EQ(seen.rect.left, chosen.rect.left) << c.what;
    EXPECT_EQ(controls.factsRead, c.reads) << c.what;
    EXPECT_EQ(controls.reads, 0) << c.what;
    EXPECT_TRUE(finder.Look(5).found) << c.what;
    EXPECT_EQ(controls.reads, 1) << c.what << ": the next look reads the one found again, every fact";
  }
}

TEST(ElementFinder, AnElementWithoutAWindowIsLookedForInsideTheControlThatHoldsIt) {
  CountingControls c;
  OriginOnly windows;
  c.controls = {Control(3, u"ToolbarWindow32", 0, u"", 0, 0)};
  c.elements = {Element(0x2B, u"Печать", 40, 0)};
  ElementIdentity el;
  // A look now has two stages: the control that holds the element is found as any other, then
  // ChooseAccessible picks among the elements inside it.
  el.windowless = true;
  el.role = 0x2B;
  el.name = u"Печать";
  // The holder has neither ID nor text, so its class and instance 1 find it.
  el.control = {u"ToolbarWindow32", 0, u"", 1};
  ElementFinder finder(c, windows, el);
  ElementSeen seen = finder.Look(5);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.rect.left, 140);
  // The toolbar itself stays as it was. The change shows only if each look asks for the elements
  // again instead of keeping them with the holder.
  c.elements[0].enabled = false;
  EXPECT_FALSE(finder.Look(5).enabled);
  EXPECT_EQ(c.walks, 1) << "the holder is read again, not walked for";
  // A holder that is still there does not count as the element found.
  c.elements.clear();
  EXPECT_FALSE(finder.Look(5).found);
}

}  // namespace
}  // namespace mavek

// The controls inside another program's window: its child windows, and the elements that
// its windows show through the accessibility interface without a window of their own.
// Every call about another process's window is a round trip to the system, so a step that
// waits asks for one window's facts again (ReadControl) and walks a window only when what
// it found is gone; a walk lists windows and classes, and only the controls a choice may
// fall on are asked for more (ReadFacts).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_types.h"

namespace mavek {

// A child window as it is now.
struct ControlFacts {
  WindowHandle window = 0;
  std::u16string className;
  int32_t id = 0;            // the control ID; 0 for none
  // Its text where the text is a label (a button, a check box, a static); empty for an edit
  // field, a combo box and any other control whose text is content, which is never read.
  std::u16string text;
  bool visible = false;      // visible itself and its parents
  bool enabled = false;      // takes input
  ScreenRect rect;           // on the screen
};

// An accessible element as it is now. Roles are the accessibility interface's numbers.
struct AccessibleFacts {
  uint32_t role = 0;
  std::u16string name;
  bool visible = false;      // not invisible nor off the screen
  bool enabled = false;      // not unavailable
  ScreenRect rect;
};

constexpr uint32_t ROLE_SYSTEM_CLIENT_ = 0x0A, ROLE_SYSTEM_WINDOW_ = 0x09, ROLE_SYSTEM_PANE_ = 0x10;

// Whether a control of the class shows a label as its text, which is read, rather than
// content (what a person types or picks: an edit field, a combo box, a list, a tree, a
// grid), which changes and is never read. Known by the class's name, whatever framework
// made it ("Edit", "RichEdit50W", "WindowsForms10.EDIT.app.0.1", "TMemo"), letters folded.
inline bool TextIsLabel(std::u16string_view className) {
  std::u16string folded(className);
  for (char16_t& c : folded)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (const std::u16string_view content : {u"edit", u"combo", u"list", u"tree", u"grid", u"memo", u"rich"})
    if (folded.find(content) != std::u16string::npos) return false;
  return true;
}

// The facts of a control besides its window and class, as bits of what ReadFacts reads.
enum ControlFact : unsigned {
  kControlId = 1,
  kControlText = 2,   // where the text is a label
  kControlRect = 4,
  kControlState = 8,  // visible (itself and its parents) and enabled
  kEveryControlFact = 15,
};

// Whether a walk lists the child windows of a class.
using ClassWanted = std::function<bool(std::u16string_view className)>;

class Controls {
 public:
  virtual ~Controls() = default;

  // The child windows inside the top-level window whose class is wanted, at any depth, in
  // the order the system lists them, each with its window and class and nothing else set;
  // empty when the window is gone. The class of a window never changes, so it is asked
  // once in the window's life rather than on every walk.
  virtual std::vector<ControlFacts> ChildControls(WindowHandle top, const ClassWanted& wanted) = 0;
  // The facts asked (ControlFact bits) of a control a walk listed, its window and class
  // set; a fact that cannot be read (the window is gone) stays as it was. An ID is given
  // when a control is made and seldom changed: one read in the last second of a control
  // that a walk met may be given again without asking (ReadControl always asks).
  virtual void ReadFacts(ControlFacts& control, unsigned facts) = 0;
  // One child window as it is now, every fact: false when it is gone.
  virtual bool ReadControl(WindowHandle child, ControlFacts& facts) = 0;
  // The elements of the window's own accessible object, in their order, at any depth, its
  // own object left out; empty when it has none or does not answer.
  virtual std::vector<AccessibleFacts> AccessibleElements(WindowHandle w) = 0;
  // The deepest child window under the point, inside the top-level window there; false
  // when the point is on no child window (the top-level window's own client area).
  virtual bool ControlAt(ScreenPoint p, ControlFacts& facts) = 0;
  // The accessible element at the point, and whether it is the object of a window itself
  // rather than an element drawn inside one; false when nothing answers.
  virtual bool AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) = 0;
};

}  // namespace mavek

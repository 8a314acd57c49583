// The controls inside another program's window: its child windows, and the elements that
// its windows show through the accessibility interface without a window of their own.
// Every call about another process's window is a round trip to the system, so a step that
// waits asks for one window's facts again (ReadControl) and walks a window only when what
// it found is gone.
#pragma once
#include <cstdint>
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

class Controls {
 public:
  virtual ~Controls() = default;

  // Every child window inside the top-level window, at any depth, in the order the system
  // lists them; empty when the window is gone.
  virtual std::vector<ControlFacts> ChildControls(WindowHandle top) = 0;
  // One child window as it is now: false when it is gone.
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

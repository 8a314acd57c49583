// What assistive tools (screen readers, automation clients) read of a control. A control
// that speaks derives from Accessible and describes itself and its items; one shared
// IAccessible object answers for it through WM_GETOBJECT. Items are simple elements
// numbered from 0 here (from 1 for the client, 0 being the control itself).
#pragma once
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <utility>

namespace mavek::win32 {

class AccessibleObject;

// Posted to a control by a client's call, so that the action runs after the call returned:
// wp says which, lp the item (-1: the control itself).
constexpr UINT WM_MAVEK_ACCESSIBLE_ACTION = WM_APP + 0x110;
inline bool IsAccessibleMessage(UINT msg) { return msg == WM_GETOBJECT || msg == WM_MAVEK_ACCESSIBLE_ACTION; }

// The default actions' names, which screen readers speak.
inline constexpr char16_t kActionPress[] = u"Нажать";
inline constexpr char16_t kActionJump[] = u"Перейти";
inline constexpr char16_t kActionSelect[] = u"Выбрать";
inline constexpr char16_t kActionOpen[] = u"Открыть";
inline constexpr char16_t kActionClose[] = u"Закрыть";

class Accessible {
 public:
  // One element: the control itself or one of its items.
  struct Element {
    long role = ROLE_SYSTEM_CLIENT;
    std::u16string name;
    std::u16string value;
    std::u16string description;
    std::u16string defaultAction;  // empty: none
    long state = 0;  // beyond what the window shows (visible, enabled, focused)

    static Element Named(long role, std::u16string name) {
      Element e;
      e.role = role;
      e.name = std::move(name);
      return e;
    }
  };

  Accessible() = default;
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;
  virtual ~Accessible();  // clients still holding the object are cut off

  virtual HWND AccessibleWindow() const = 0;
  virtual Element Describe() const = 0;
  virtual int ItemCount() const { return 0; }
  virtual Element DescribeItem(int) const { return {}; }
  virtual bool ItemBounds(int, RECT&) const { return false; }  // client coordinates
  virtual int ItemAt(POINT client) const;  // -1: none; by default the first whose bounds hold it
  virtual int SelectedItem() const { return -1; }
  // Runs a default action (item -1: the control's own) or a selection asked for by a client.
  // Both come as posted messages: an action may open a modal window, and the client waits
  // for its call to return.
  virtual void DoDefaultAction(int) {}
  virtual void SelectItem(int) {}

  // WM_GETOBJECT and the posted actions, wherever the window's messages are dispatched.
  bool AnswerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

 private:
  AccessibleObject* object_ = nullptr;
};

// The caption of the label that stands just before a window (its previous sibling), as
// screen readers name a field by it; empty when none does.
std::u16string LabelBefore(HWND window);
// A caption as a name: without the padding blanks.
std::u16string Trimmed(const std::u16string& text);

// Events that tell screen readers what changed. Focus changes of whole windows are raised
// by the system itself.
void NotifySelection(HWND window, int item, bool focused);
void NotifyValueChange(HWND window);

}  // namespace mavek::win32

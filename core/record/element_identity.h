// What a "Ждать элемент" step holds: the element it names, what it waits for, and where the
// element was when the step was made. The record keeps the element's top left in X and Y,
// the limit in Param, the state in byte 9 and the flags in byte 10; the extra data keeps the
// rest, its strings in UTF-16 (class names can be long, and names need not exist in code
// page 1251). The layout is in the README ("The queue file").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/event.h"

namespace mavek {

// The most UTF-16 units a class, text or name holds; a longer text is cut and ends in `*`
// (ElementText), which still matches it.
constexpr size_t kElementTextMax = 1024;
std::u16string ElementText(std::u16string_view text);

// Byte 9 of the step.
enum class ElementState : uint8_t { Appears = 0, Enabled = 1, Gone = 2 };
constexpr int kElementStates = 3;
// Byte 10: bit 0 the points after the step move with the element; bit 1 it has no window of its own.
constexpr uint8_t kFollowElement = 0x01, kWindowless = 0x02;

// A child window as a step names it.
struct ControlIdentity {
  std::u16string className;  // a holder's empty class: the top-level window itself
  int32_t id = 0;            // 0: none
  std::u16string text;       // where the text is a label; empty otherwise
  int32_t instance = 0;      // its place among the window's controls of its class, from 1; 0: none
  bool operator==(const ControlIdentity&) const = default;
};

// The whole identity: the control, or for an element without a window of its own, the
// element and the control that holds it.
struct ElementIdentity {
  ControlIdentity control;
  bool windowless = false;  // the record's byte 10 bit 1
  uint32_t role = 0;        // the accessibility interface's role
  std::u16string name;
  int32_t index = 0;        // its place among the holder's elements of that role and name, from 1
  // The element when the step was made: its size, and its top left from its top-level
  // window's client area (the screen's top left is the record's X and Y).
  int32_t width = 0, height = 0;
  int32_t offsetX = 0, offsetY = 0;
  bool operator==(const ElementIdentity&) const = default;
};

inline ElementState WaitedElementState(const TQueueEvent& e) {
  return e.Extra[0] < kElementStates ? static_cast<ElementState>(e.Extra[0]) : ElementState::Appears;
}
inline bool PointsFollowElement(const TQueueEvent& e) { return (e.Extra[1] & kFollowElement) != 0; }

// The identity's bytes, as the extra data keeps them.
std::string EncodeElement(const ElementIdentity& element);
// The identity of a step's data, windowless by its flag; nothing unless the bytes are
// exactly what EncodeElement writes (so that the text form keeps every byte).
std::optional<ElementIdentity> DecodeElement(std::string_view data, bool windowless);
// A step of code 20 whose data holds an identity: what a load asks of the step.
bool HoldsElement(const TQueueEvent& e);
// The step's identity; an empty one for data that holds none.
ElementIdentity ElementOf(const TQueueEvent& e);
// Puts the identity into the step: its data and its flag.
void SetElement(TQueueEvent& e, const ElementIdentity& element);

// Whether a step names something to find: a control its class, and its ID, text or instance;
// an element without a window its role, and its name or index.
bool IdentifiesSomething(const ElementIdentity& element);

// How a step names the element in its label and its message: the text or name in
// guillemets, else "ID 1001", else "№2"; and what it is, the class or the role's word.
std::u16string ElementWhat(const ElementIdentity& element);
std::u16string ElementKind(const ElementIdentity& element);

}  // namespace mavek

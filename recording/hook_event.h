// What the low-level hooks saw while recording, as the system's side hands it over:
// pointer and key events with their screen points and times, and the system's metrics
// that decide clicks against drags and double clicks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/monitors.h"
#include "core/record/element_identity.h"

namespace mavek::recording {

// The top-level window that a press or a key went to, as it was at that moment.
struct InputWindow {
  uint64_t id = 0;                   // 0: none known, or one of the program's own
  std::u16string title;              // may be cut, though never to the length of a caption's room
  int32_t clientX = 0, clientY = 0;  // the client area's origin on the screen
};

// The element under a press, as the recorder's reader found it right after the press: what
// a step that waits for it names, its top left on the screen, and the top-level window it
// was found in (a click may have closed the press's window by the time it was read).
struct PressedElement {
  ElementIdentity element;
  int32_t left = 0, top = 0;
  uint64_t window = 0;
};

enum class HookKind : uint8_t { Move, ButtonDown, ButtonUp, Wheel, HorizontalWheel, KeyDown, KeyUp };
enum class MouseButton : uint8_t { None, Left, Right, Middle, Side };

struct HookEvent {
  HookKind kind = HookKind::Move;
  uint32_t time = 0;     // ms on the hooks' clock, which wraps
  int32_t x = 0, y = 0;  // screen point of a pointer event
  MouseButton button = MouseButton::None;
  int32_t wheelDelta = 0;  // 120 a notch, positive away from the user
  uint16_t vk = 0;
  std::u16string chars;  // a key down: what the active keyboard layout produced, empty for nothing
  InputWindow window;    // a press: the window under the point; a key down: the one in front
  // A press: the element under it, when one there can be found again.
  std::optional<PressedElement> element;
};

struct SystemMetrics {
  int dragWidth = 4, dragHeight = 4;  // the drag rectangle, centred on the press
  uint32_t doubleClickTime = 500;     // ms between the presses of a double click
  int doubleClickWidth = 4, doubleClickHeight = 4;
  MonitorLayout monitors;  // where a point may lie
};

enum class RecordingEnd : uint8_t {
  EndKey,             // Pause/Break, which the hooks kept for themselves
  WindowBroughtBack,  // the last input went to bringing the program's window back
};

struct RecordedInput {
  std::vector<HookEvent> events;  // in the order the hooks saw them
  SystemMetrics metrics;
  RecordingEnd end = RecordingEnd::EndKey;
  uint32_t lost = 0;     // events the hooks could not keep
  uint32_t endTime = 0;  // the end key's press, on the hooks' clock (EndKey only)
};

}  // namespace mavek::recording

#include "program/press_reading.h"

#include <memory>

#include "platform/win32/desktop_win32.h"
#include "playback/element_finder.h"

namespace mavek::win32 {

Win32InputRecorder::ReadPress PressedElementReader() {
  // Made here, used on the reader's thread alone.
  return [desktop = std::make_shared<Win32Desktop>()](POINT p) -> std::optional<recording::PressedElement> {
    const ScreenPoint point{p.x, p.y};
    const WindowHandle top = desktop->WindowFromPoint(point);
    const std::optional<ElementAt> at = IdentifyElementAt(*desktop, *desktop, point);
    if (!at) return std::nullopt;
    return recording::PressedElement{at->element, at->place.x, at->place.y, top};
  };
}

}  // namespace mavek::win32

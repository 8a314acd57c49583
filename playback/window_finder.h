// Windows found by their titles: the visible top-level windows of other processes than
// this one, first in z-order.
#pragma once
#include <string_view>

#include "core/record/event.h"
#include "platform/top_windows.h"

namespace mavek {

// The first window from the top of the z-order whose title matches the pattern, minimized
// and cloaked ones too; 0: none.
WindowHandle FindWindowByTitle(TopWindows& d, std::string_view pattern);

// The window a wait for the pattern sees: among those on the screen (neither minimized nor
// cloaked) whose title matches it, one whose whole title is the pattern itself first (a
// title with a `*` of its own, as the recorder takes them), then the first in z-order.
WindowHandle FindShownWindow(TopWindows& d, std::string_view pattern);

// The window a window event (close, minimize, restore) acts on: the one its handle names
// while that window has the stored title (TitleIs), otherwise the first that has it; 0
// when none does, and for an empty title or a caption that the catalogue's entry does not
// begin. A window of another title is never the answer.
WindowHandle WindowEventTarget(TopWindows& d, const TQueueEvent& e);

}  // namespace mavek

// Windows found by their titles: the visible top-level windows of other processes than
// this one, first in z-order.
#pragma once
#include <string_view>

#include "core/event.h"
#include "platform/top_windows.h"

namespace mavek {

// The first window from the top of the z-order whose title matches the pattern; 0: none.
WindowHandle FindWindowByTitle(TopWindows& d, std::string_view pattern);

// The window a window event (close, minimize, restore) acts on: the one its handle names
// while that window's title matches the stored title, otherwise the first that matches
// it; 0 when none does. A window of another title is never the answer.
WindowHandle WindowEventTarget(TopWindows& d, const TQueueEvent& e);

}  // namespace mavek

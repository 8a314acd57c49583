#include "playback/window_finder.h"

#include <string>

#include "core/record/labels.h"
#include "core/encoding/title_pattern.h"

namespace mavek {

WindowHandle FindWindowByTitle(TopWindows& d, std::string_view pattern) {
  return d.FindOtherWindow([pattern](WindowHandle, const std::string& title) { return TitleMatches(pattern, title); });
}

WindowHandle FindShownWindow(TopWindows& d, std::string_view pattern) {
  WindowHandle first = 0;
  const WindowHandle whole = d.FindOtherWindow([&](WindowHandle w, const std::string& title) {
    if (!TitleMatches(pattern, title) || d.IsMinimizedOrCloaked(w)) return false;
    if (TitleIs(pattern, title, false)) return true;
    if (first == 0 && d.IsWindowVisible(w)) first = w;
    return false;
  });
  return whole != 0 ? whole : first;
}

WindowHandle WindowEventTarget(TopWindows& d, const TQueueEvent& e) {
  const std::string_view stored = CaptionText(e);
  if (stored.empty()) return 0;
  // The Add command cut the title to the caption's room; a full caption may hold a prefix.
  const bool prefix = e.Caption.size() >= static_cast<size_t>(kCaptionMax);
  const WindowHandle named = ParamToHandle(e.Param);
  if (d.IsWindow(named) && TitleIs(stored, d.GetWindowTextA(named), prefix)) return named;
  return d.FindOtherWindow([&](WindowHandle, const std::string& title) { return TitleIs(stored, title, prefix); });
}

}  // namespace mavek

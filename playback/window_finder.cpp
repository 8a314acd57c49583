#include "playback/window_finder.h"

#include <string>

#include "core/labels.h"
#include "core/title_pattern.h"

namespace mavek {

WindowHandle FindWindowByTitle(Desktop& d, std::string_view pattern) {
  const uint32_t own = d.GetCurrentProcessId();
  for (WindowHandle w = d.GetTopWindow(0); w != 0; w = d.GetWindow(w, GW_HWNDNEXT_)) {
    // The cheap questions first: a title is read from the window's own thread.
    if (!d.IsWindowVisible(w) || d.GetWindowThreadProcessId(w) == own) continue;
    if (TitleMatches(pattern, d.GetWindowTextA(w))) return w;
  }
  return 0;
}

WindowHandle WindowEventTarget(Desktop& d, const TQueueEvent& e) {
  // The Add command cut the title to the caption's room; a full caption may hold a prefix.
  const std::string pattern = StoredTitlePattern(CaptionText(e), e.Caption.size() >= static_cast<size_t>(kCaptionMax));
  const WindowHandle stored = ParamToHandle(e.Param);
  if (d.IsWindow(stored) && TitleMatches(pattern, d.GetWindowTextA(stored))) return stored;
  return FindWindowByTitle(d, pattern);
}

}  // namespace mavek

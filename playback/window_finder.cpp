#include "playback/window_finder.h"

#include <string>

#include "core/labels.h"
#include "core/title_pattern.h"

namespace mavek {

WindowHandle FindWindowByTitle(TopWindows& d, std::string_view pattern) {
  return d.FindOtherWindow([pattern](const std::string& title) { return TitleMatches(pattern, title); });
}

WindowHandle WindowEventTarget(TopWindows& d, const TQueueEvent& e) {
  // The Add command cut the title to the caption's room; a full caption may hold a prefix.
  const std::string pattern = StoredTitlePattern(CaptionText(e), e.Caption.size() >= static_cast<size_t>(kCaptionMax));
  const WindowHandle stored = ParamToHandle(e.Param);
  if (d.IsWindow(stored) && TitleMatches(pattern, d.GetWindowTextA(stored))) return stored;
  return FindWindowByTitle(d, pattern);
}

}  // namespace mavek

// The system's clipboard as the queue list's cut, copy and paste use it: plain Unicode text.
#pragma once
#include <optional>
#include <string>

namespace mavek {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The text the clipboard holds; nothing when it holds no text or cannot be opened.
  virtual std::optional<std::u16string> Text() = 0;
  // Replaces what the clipboard holds with the text; false when the clipboard cannot be opened.
  virtual bool SetText(const std::u16string& text) = 0;
};

}  // namespace mavek

// The clipboard in memory: what was put on it, or what a test put there as another program.
#pragma once
#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace mavek::test {

class MemoryClipboard : public Clipboard {
 public:
  std::optional<std::u16string> Text() override { return text; }
  bool SetText(const std::u16string& t) override {
    if (busy) return false;
    text = t;
    return true;
  }
  std::optional<std::u16string> text;  // nothing: no text on the clipboard
  bool busy = false;  // held open by another program
};

}  // namespace mavek::test

// The clipboard through the Win32 calls, as CF_UNICODETEXT, opened for the owner window.
#pragma once
#include <windows.h>

#include "platform/clipboard.h"

namespace mavek::win32 {

class Win32Clipboard : public Clipboard {
 public:
  explicit Win32Clipboard(HWND owner) : owner_(owner) {}
  std::optional<std::u16string> Text() override;
  bool SetText(const std::u16string& text) override;

 private:
  HWND owner_;
};

}  // namespace mavek::win32

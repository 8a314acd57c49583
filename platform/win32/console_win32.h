// Standard output and error through the handles this process inherited, as they are: a real
// console gets UTF-16 through WriteConsoleW, a file or pipe gets UTF-8 bytes. A program of
// the window subsystem started without redirection has no handles, and writes nothing (which
// is no failure: nothing was there to write to).
#pragma once
#include "platform/console.h"

namespace mavek::win32 {

class Win32Console : public Console {
 public:
  bool Out(std::string_view utf8) override;
  void Err(std::u16string_view line) override;
};

}  // namespace mavek::win32

// The shell: a file or an address opened as Explorer opens it.
#pragma once
#include <string>

#include "platform/desktop_types.h"

namespace mavek {

class Shell {
 public:
  virtual ~Shell() = default;

  virtual void ShellExecuteA(WindowHandle owner, const std::string& file) = 0;
};

}  // namespace mavek

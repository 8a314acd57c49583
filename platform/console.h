// Standard output and standard error as the command line uses them.
#pragma once
#include <string>
#include <string_view>

namespace mavek {

class Console {
 public:
  virtual ~Console() = default;
  // Text to standard output, UTF-8, written as it is; false when not all of it was written
  // (a full disk, a closed pipe).
  [[nodiscard]] virtual bool Out(std::string_view utf8) = 0;
  // One message line to standard error; the line end is added.
  virtual void Err(std::u16string_view line) = 0;
};

}  // namespace mavek

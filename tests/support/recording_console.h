// A console that keeps what the program writes, for the command line's tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace mavek::test {

class RecordingConsole : public Console {
 public:
  // With failOut, standard output takes nothing (a full disk, a closed pipe).
  bool Out(std::string_view utf8) override {
    if (failOut) return false;
    out += utf8;
    return true;
  }
  void Err(std::u16string_view line) override { err.emplace_back(line); }
  std::string out;
  std::vector<std::u16string> err;
  bool failOut = false;
};

}  // namespace mavek::test

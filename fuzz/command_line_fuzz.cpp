// Any command line through the first-argument rule: it never crashes, and the argument it
// finds holds no quote and is no longer than the line.
#include <string>

#include "core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string line;
  for (size_t i = 0; i + 1 < size; i += 2) line.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  if (auto arg = mavek::QueueFileArgument(line)) {
    if (arg->find(u'"') != std::u16string::npos || arg->size() > line.size()) __builtin_trap();
  }
  return 0;
}

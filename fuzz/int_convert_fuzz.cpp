// Any text through the integer conversion: it never crashes, and a value it accepts
// written back in decimal converts to the same value.
#include <string>

#include "core/encoding/decimal.h"
#include "core/int_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  if (auto v = mavek::TryStrToInt(text)) {
    auto again = mavek::TryStrToInt(mavek::ToDecimal16(*v));
    if (!again || *again != *v) __builtin_trap();
  }
  return 0;
}

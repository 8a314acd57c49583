#include "core/encoding/decimal.h"

namespace mavek {

std::string ToDecimal(int64_t v) { return std::to_string(v); }

std::u16string ToDecimal16(int64_t v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace mavek

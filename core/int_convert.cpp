/*
 * Parses a field's text in one pass, sign and base prefix first, then digits; StrToInt turns a
 * failed TryStrToInt into an exception.
 */
#include "core/int_convert.h"

#include "core/errors.h"

namespace mavek {

int HexDigit(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> TryStrToInt(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  bool hex = false;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // A sign or prefix with no digit behind it fails here, as do empty and all-blank texts.
  if (i >= s.size()) return std::nullopt;
  uint64_t value = 0;
  // Checked after each digit, the limit also keeps the 64-bit value from overflowing on long
  // input.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  for (; i < s.size(); ++i) {
    int d = hex ? HexDigit(s[i]) : (s[i] >= u'0' && s[i] <= u'9' ? s[i] - u'0' : -1);
    if (d < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    if (value > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  // Negating unsigned bits avoids signed overflow: "-2147483648" stays 0x80000000, the lowest
  // int32.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

int32_t StrToInt(std::u16string_view text) {
  if (auto v = TryStrToInt(text)) return *v;
  throw ConvertError(u"'" + std::u16string(text) + u"' - недопустимое целое число");
}

}  // namespace mavek

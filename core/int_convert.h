// Text of a field to a signed 32-bit integer, the one conversion every field uses.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace mavek {

// Leading spaces, an optional sign, then decimal digits or hex digits after "$", "x", "X",
// "0x" or "0X"; nothing may follow. Decimal must fit int32; hex may use all 32 bits
// (FFFFFFFF is -1) and a minus negates it. nullopt when the text is not such a number.
std::optional<int32_t> TryStrToInt(std::u16string_view text);

// The value of a hex digit of either case, or -1.
int HexDigit(char16_t c);

// The same, throwing ConvertError (its text names the bad value) on failure.
int32_t StrToInt(std::u16string_view text);

}  // namespace mavek

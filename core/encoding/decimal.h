// Integers written in decimal.
#pragma once
#include <cstdint>
#include <string>

namespace mavek {

std::string ToDecimal(int64_t v);  // signed decimal, ASCII
std::u16string ToDecimal16(int64_t v);

}  // namespace mavek

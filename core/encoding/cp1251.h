// Code page 1251 <-> UTF-16: captions and file bytes are cp1251, the interface is Unicode.
#pragma once
#include <string>
#include <string_view>

namespace mavek {

std::u16string Cp1251ToUtf16(std::string_view bytes);
// The character of one cp1251 byte.
char16_t Cp1251Char(unsigned char b);
// Characters with no cp1251 byte become '?'.
std::string Utf16ToCp1251(std::u16string_view text);
// The cp1251 byte of one character, or -1 when the code page has none.
int Cp1251Byte(char16_t c);

}  // namespace mavek

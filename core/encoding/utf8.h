// UTF-8 as the text form of a queue and the command line's output use it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace mavek {

// The code point that starts at text[pos], advancing pos past it; -1 (pos advanced by one)
// for a byte that starts no well-formed sequence: overlong forms, surrogates and values
// above U+10FFFF are not well-formed.
int32_t DecodeUtf8(std::string_view text, size_t& pos);

void AppendUtf8(char32_t c, std::string& out);

std::string Utf16ToUtf8(std::u16string_view text);  // unpaired surrogates become U+FFFD
std::u16string Utf8ToUtf16(std::string_view text);  // ill-formed bytes become U+FFFD

}  // namespace mavek

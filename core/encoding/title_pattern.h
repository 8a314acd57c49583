// Window titles matched against a pattern: `*` stands for any run of characters, letters
// match regardless of case (every letter of code page 1251, Ё and ё included), and the
// pattern covers the whole title.
#pragma once
#include <string_view>

namespace mavek {

// A cp1251 byte with its letter, if it is one, in lower case.
unsigned char Cp1251Lower(unsigned char b);

bool TitleMatches(std::string_view pattern, std::string_view title);

// Whether a window's title is the stored title, read literally (a `*` is a `*`) with
// letters folded as patterns fold them; with prefix, a title that begins with it (a stored
// title that fills its caption may have lost its end).
bool TitleIs(std::string_view stored, std::string_view title, bool prefix);

// The same of UTF-16 texts (a control's text, an element's name), the letters of code
// page 1251 folded as in titles and every other character as it is.
bool TextMatches(std::u16string_view pattern, std::u16string_view text);
bool TextIs(std::u16string_view stored, std::u16string_view text);

}  // namespace mavek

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

}  // namespace mavek

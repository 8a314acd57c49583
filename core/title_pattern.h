// Window titles matched against a pattern: `*` stands for any run of characters, letters
// match regardless of case (every letter of code page 1251, Ё and ё included), and the
// pattern covers the whole title.
#pragma once
#include <string>
#include <string_view>

namespace mavek {

// A cp1251 byte with its letter, if it is one, in lower case.
unsigned char Cp1251Lower(unsigned char b);

bool TitleMatches(std::string_view pattern, std::string_view title);

// The pattern that finds a window by a title as a caption keeps it: a title that fills
// the caption may have lost its end, so it matches as a prefix.
std::string StoredTitlePattern(std::string_view title, bool fillsCaption);

}  // namespace mavek

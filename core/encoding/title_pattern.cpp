#include "core/encoding/title_pattern.h"

#include <algorithm>
#include <array>

#include "core/encoding/cp1251.h"

namespace mavek {
namespace {

// The Unicode lower case of the letters cp1251 holds: Latin, the Cyrillic block's
// capitals (Ѐ..Џ then А..Я) and Ґ.
char16_t LowerLetter(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
  if (c == 0x0490) return 0x0491;
  return c;
}

const std::array<unsigned char, 256>& LowerTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const int lower = Cp1251Byte(LowerLetter(Cp1251Char(static_cast<unsigned char>(b))));
      t[b] = static_cast<unsigned char>(lower < 0 ? b : lower);
    }
    return t;
  }();
  return table;
}

bool SameLetter(char a, char b) { return Cp1251Lower(static_cast<unsigned char>(a)) == Cp1251Lower(static_cast<unsigned char>(b)); }

// A letter that code page 1251 holds, in lower case; any other character as it is.
char16_t FoldedUnit(char16_t c) { return Cp1251Byte(c) >= 0 ? LowerLetter(c) : c; }
bool SameUnit(char16_t a, char16_t b) { return a == b || FoldedUnit(a) == FoldedUnit(b); }

// Greedy, going back only to the last `*`: each star retries from one character further.
template <class Char, class Same>
bool Matches(std::basic_string_view<Char> pattern, std::basic_string_view<Char> title, Same same) {
  constexpr size_t npos = std::basic_string_view<Char>::npos;
  size_t p = 0, t = 0;
  size_t star = npos, resume = 0;
  while (t < title.size()) {
    if (p < pattern.size() && pattern[p] == Char('*')) {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && same(pattern[p], title[t])) {
      ++p;
      ++t;
    } else if (star != npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == Char('*')) ++p;
  return p == pattern.size();
}

}  // namespace

unsigned char Cp1251Lower(unsigned char b) { return LowerTable()[b]; }

bool TitleMatches(std::string_view pattern, std::string_view title) { return Matches(pattern, title, SameLetter); }

bool TextMatches(std::u16string_view pattern, std::u16string_view text) { return Matches(pattern, text, SameUnit); }

bool TextIs(std::u16string_view stored, std::u16string_view text) {
  return stored.size() == text.size() && std::equal(stored.begin(), stored.end(), text.begin(), SameUnit);
}

bool TitleIs(std::string_view stored, std::string_view title, bool prefix) {
  if (prefix ? title.size() < stored.size() : title.size() != stored.size()) return false;
  return std::equal(stored.begin(), stored.end(), title.begin(), SameLetter);
}

}  // namespace mavek

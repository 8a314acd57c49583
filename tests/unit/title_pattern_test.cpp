// Titles against patterns: stars, the case of every cp1251 letter, the whole title.
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/title_pattern.h"

namespace mavek {
namespace {

std::string Cp(const char16_t* s) { return Utf16ToCp1251(s); }

TEST(TitlePattern, MatchesTheWholeTitleWithStarsAndAnyLetterCase) {
  struct Case {
    const char16_t* pattern;
    const char16_t* title;
    bool matches;
  };
  const Case cases[] = {
      {u"Блокнот", u"Блокнот", true},
      {u"Блокнот", u"Блокнот 2", false},  // the whole title, not a part
      {u"Блокнот", u"Мой Блокнот", false},
      {u"* — Блокнот", u"Без имени — Блокнот", true},
      {u"* — Блокнот", u" — Блокнот", true},  // a star may stand for nothing
      {u"* — Блокнот", u"Без имени — Блокнот — копия", false},
      {u"*Блокнот*", u"Без имени — Блокнот — копия", true},
      {u"a*b*c", u"aXbYbZc", true},
      {u"a*b*c", u"aXbYcZ", false},
      {u"a**c", u"ac", true},
      {u"*", u"", true},
      {u"", u"", true},
      {u"", u"x", false},
      {u"x", u"", false},
      {u"блокнот", u"БЛОКНОТ", true},
      {u"ЁЛКА", u"ёлка", true},
      {u"ёлка", u"Ёлка", true},
      {u"ёлка", u"елка", false},  // Ё is its own letter
      {u"ҐІЇЄЎЈЅЂЃЉЊЌЋЏ", u"ґіїєўјѕђѓљњќћџ", true},
      {u"notepad", u"NotePad", true},
      {u"Я", u"я", true},
      {u"№ 1", u"№ 1", true},
      {u"a?c", u"abc", false},  // only the star is special
  };
  for (const Case& c : cases)
    EXPECT_EQ(TitleMatches(Cp(c.pattern), Cp(c.title)), c.matches)
        << Utf16ToCp1251(c.pattern) << " / " << Utf16ToCp1251(c.title);
}

TEST(TitlePattern, LowerCaseOfEveryByteIsItsLetterOrItself) {
  int letters = 0;
  for (int b = 0; b < 256; ++b) {
    const unsigned char lower = Cp1251Lower(static_cast<unsigned char>(b));
    if (lower != b) ++letters;
    EXPECT_EQ(Cp1251Lower(lower), lower) << b;  // lower case stays lower
  }
  // 26 Latin, 32 Russian, Ё, and the 14 other capitals of the code page.
  EXPECT_EQ(letters, 26 + 32 + 1 + 14);
}

TEST(TitlePattern, AStoredTitleThatFillsTheCaptionMatchesAsAPrefix) {
  EXPECT_EQ(StoredTitlePattern("Report", false), "Report");
  EXPECT_EQ(StoredTitlePattern("Report", true), "Report*");
  EXPECT_TRUE(TitleMatches(StoredTitlePattern("Repo", true), "Report.txt"));
  EXPECT_FALSE(TitleMatches(StoredTitlePattern("Repo", false), "Report.txt"));
}

}  // namespace
}  // namespace mavek

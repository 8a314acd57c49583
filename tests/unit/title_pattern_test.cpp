// Titles against patterns: stars, the case of every cp1251 letter, the whole title; and
// against stored titles, literally.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/encoding/title_pattern.h"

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

// A stored title is a title: a `*` in it is only a `*`, letters fold as in patterns, and
// one that fills its caption is a prefix.
TEST(TitlePattern, AStoredTitleIsReadLiterallyAndAsAPrefixWhenItFillsTheCaption) {
  struct Case {
    const char16_t* stored;
    const char16_t* title;
    bool prefix, is;
  };
  const Case cases[] = {
      {u"Report", u"Report", false, true},
      {u"Report", u"Report", true, true},
      {u"Repo", u"Report.txt", true, true},
      {u"Repo", u"Report.txt", false, false},
      {u"Report.txt", u"Repo", true, false},  // a title shorter than the stored one
      {u"*1.txt - Notepad", u"21.txt - Notepad", false, false},  // an unsaved file's mark is no wildcard
      {u"*1.txt - Notepad", u"21.txt - Notepad", true, false},
      {u"*1.txt - Notepad", u"*1.txt - Notepad", false, true},
      {u"*", u"x", true, false},
      {u"блокнот", u"БЛОКНОТ", false, true},
      {u"ёлка", u"ЁЛКА — копия", true, true},
      {u"ёлка", u"елка", false, false},
      {u"a?c", u"abc", false, false},
      {u"", u"", false, true},  // the window event refuses an empty title before it asks
  };
  for (const Case& c : cases)
    EXPECT_EQ(TitleIs(Cp(c.stored), Cp(c.title), c.prefix), c.is)
        << Cp(c.stored) << " / " << Cp(c.title) << " prefix " << c.prefix;
}

}  // namespace
}  // namespace mavek

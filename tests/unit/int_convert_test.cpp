/*
 * Runs a table of UTF-16 strings through TryStrToInt, where std::nullopt stands for a refused
 * text, then checks that StrToInt returns the number for a good text and throws ConvertError for a
 * bad one.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/int_convert.h"

namespace mavek {
namespace {

struct Case {
  const char16_t* text;
  std::optional<int32_t> value;
};

TEST(IntConvert, AcceptsWhatTheFieldsAllowAndNothingElse) {
  // Hexadecimal text is read as a 32-bit pattern, so $FFFFFFFF gives -1, and a minus sign negates
  // that result: -$FFFFFFFF gives 1. Decimal text never wraps, so 2147483648 is refused.
  const Case cases[] = {
      {u"0", 0},
      {u"1919", 1919},
      {u"   42", 42},         // leading blanks are skipped
      {u"42 ", std::nullopt},  // a trailing blank fails
      {u"\t42", std::nullopt},  // only the space character counts as a blank
      {u"+7", 7},
      {u"-3", -3},
      {u"$1F", 31},
      {u"$1f", 31},
      {u"x10", 16},
      {u"X10", 16},
      {u"0x10", 16},
      {u"0X7fffffff", 2147483647},
      {u"-$10", -16},
      {u"$FFFFFFFF", -1},
      {u"$80000000", INT32_MIN},
      {u"-$FFFFFFFF", 1},
      {u"$100000000", std::nullopt},
      {u"2147483647", 2147483647},
      {u"2147483648", std::nullopt},
      {u"-2147483648", INT32_MIN},
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u"-", std::nullopt},
      {u"+", std::nullopt},
      {u"$", std::nullopt},
      {u"0x", std::nullopt},
      {u"-0x", std::nullopt},
      {u"1.5", std::nullopt},
      {u"12a", std::nullopt},
      {u"$G", std::nullopt},
      {u"--1", std::nullopt},
      {u"- 1", std::nullopt},
      {u"١", std::nullopt},  // digits of other scripts are not digits here
      {u"0", 0},
      {u"007", 7},
  };
  for (const auto& c : cases) {
    // The message narrows each char16_t to a char, which is readable for ASCII rows only; the
    // comparison itself uses the full text.
    EXPECT_EQ(TryStrToInt(c.text), c.value) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

TEST(IntConvert, StrToIntThrowsAConvertError) {
  EXPECT_EQ(StrToInt(u"$1F"), 31);
  EXPECT_THROW(StrToInt(u"abc"), ConvertError);
}

}  // namespace
}  // namespace mavek

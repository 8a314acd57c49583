#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/record_io.h"

namespace mavek {
namespace {

TEST(Record, ByteImageMatchesTheFileLayout) {
  TQueueEvent e{-1, 0x01020304, ecLeftClick, -3, "AB"};
  const RecordBytes expected = {
      0xFF, 0xFF, 0xFF, 0xFF,  // X = -1
      0x04, 0x03, 0x02, 0x01,  // Y
      0x01, 0x00, 0x00, 0x00,  // code, three zero bytes
      0xFD, 0xFF, 0xFF, 0xFF,  // Param = -3
      0x02, 'A', 'B',          // caption length and characters; the rest is zero
  };
  EXPECT_EQ(EncodeRecord(e), expected);
}

TEST(Record, FullCaptionFillsItsSixtyBytes) {
  TQueueEvent e{0, 0, ecCloseApp, 0, std::string(60, '\xC0')};
  const RecordBytes b = EncodeRecord(e);
  EXPECT_EQ(b[16], 60);
  EXPECT_EQ(b[17], 0xC0);
  EXPECT_EQ(b[76], 0xC0);
  EXPECT_EQ(b[77], 0);
  EXPECT_EQ(b[79], 0);
}

TEST(Record, DecodeIgnoresUnusedBytesAndCutsTheLength) {
  RecordBytes b{};
  b.fill(0xEE);  // unused bytes carry garbage
  b[0] = 10, b[1] = 0, b[2] = 0, b[3] = 0;
  b[4] = 0xFE, b[5] = 0xFF, b[6] = 0xFF, b[7] = 0xFF;
  b[8] = ecRestoreApp;
  b[12] = 0x34, b[13] = 0x12, b[14] = 0, b[15] = 0;
  b[16] = 63;  // read as 60
  const TQueueEvent e = DecodeRecord(b.data());
  EXPECT_EQ(e.X, 10);
  EXPECT_EQ(e.Y, -2);
  EXPECT_EQ(e.EventCode, ecRestoreApp);
  EXPECT_EQ(e.Param, 0x1234);
  EXPECT_EQ(e.Caption, std::string(60, '\xEE'));
}

TEST(Cp1251, ConvertsBothWays) {
  const std::u16string text = u"Свернуть  программу: Ёё №1 €";
  const std::string bytes = Utf16ToCp1251(text);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xD1);  // С
  EXPECT_EQ(Cp1251ToUtf16(bytes), text);
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // the one unassigned byte
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(one)), one) << b;
  }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf16ToCp1251(u"a中b😀c"), "a?b?c");
}

}  // namespace
}  // namespace mavek

// The picture that a "Ждать картинку" step keeps in its extra data, and the base64 of its
// text form, against hand-written bytes.
#include <gtest/gtest.h>

#include <string>

#include "core/encoding/base64.h"
#include "core/record/picture_step.h"

namespace mavek::test {
namespace {

TEST(Base64, TheStandardsVectorsAndAnyByte) {
  struct Case {
    std::string bytes, text;
  };
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"},
                        Case{std::string("\xFF\x00\xFE", 3), "/wD+"}, Case{std::string("\x00", 1), "AA=="}}) {
    std::string text = "x";
    AppendBase64(c.bytes, text);
    EXPECT_EQ(text, "x" + c.text);
    EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
  }
}

// Only the text that the bytes give is read, so that text and bytes convert both ways
// without a change; the place of the first wrong character is told.
TEST(Base64, RefusesAnyOtherTextAndSaysWhere) {
  struct Case {
    std::string text;
    size_t bad;
  };
  for (const Case& c : {Case{"Zg=", 0}, Case{"Zm9vY", 4}, Case{"Zh==", 1}, Case{"Zm9=", 2}, Case{"Zm9v=A==", 4},
                        Case{"Zm9*", 3}, Case{"=AAA", 0}, Case{"A===", 1}, Case{"Zm 9", 2}, Case{"Zg==Zg==", 2}}) {
    size_t bad = 99;
    EXPECT_EQ(DecodeBase64(c.text, &bad), std::nullopt) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}

TEST(PictureStep, ItsDataAgainstHandWrittenBytes) {
  PixelImage image(4, 5);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint32_t>(0xAB000000 | i * 0x010203);
  TQueueEvent e;
  SetPicture(e, image, 144);
  std::string expected("\x04\x00\x05\x00\x90\x00", 6);
  for (size_t i = 0; i < 20; ++i) {  // blue, green, red: the fourth byte is not kept
    expected.push_back(static_cast<char>(i * 3));
    expected.push_back(static_cast<char>(i * 2));
    expected.push_back(static_cast<char>(i));
  }
  EXPECT_EQ(e.Data.Bytes(), expected);
  const auto read = PictureOf(e);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->dpi, 144);
  ASSERT_EQ(read->image.width, 4);
  ASSERT_EQ(read->image.height, 5);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(read->image.pixels[i], (image.pixels[i] & 0x00FFFFFF)) << i;
  EXPECT_EQ(PictureBytes(read->image), expected.substr(6));
}

// A side of 4 to 256, a density above 0, and exactly the pixels the sides ask for.
TEST(PictureStep, DataThatIsNoPicture) {
  const auto data = [](uint32_t w, uint32_t h, uint32_t dpi, size_t pixelBytes) {
    TQueueEvent e;
    std::string b;
    for (const uint32_t v : {w, h, dpi}) b += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    b += std::string(pixelBytes, '\x7F');
    e.Data = StepData(b);
    return e;
  };
  EXPECT_TRUE(HoldsPicture(data(4, 4, 96, 48)));
  EXPECT_TRUE(HoldsPicture(data(256, 256, 1, 256 * 256 * 3)));
  EXPECT_TRUE(HoldsPicture(data(4, 256, 65535, 4 * 256 * 3)));
  for (const TQueueEvent& e : {data(3, 4, 96, 36), data(4, 3, 96, 36), data(257, 4, 96, 257 * 12),
                               data(4, 4, 0, 48), data(4, 4, 96, 47), data(4, 4, 96, 49), TQueueEvent{}}) {
    EXPECT_FALSE(HoldsPicture(e));
    EXPECT_EQ(PictureOf(e), std::nullopt);
  }
  TQueueEvent shortHeader;
  shortHeader.Data = StepData(std::string("\x04\x00\x04\x00\x60", 5));
  EXPECT_FALSE(HoldsPicture(shortHeader));
}

TEST(PictureStep, APictureOf256By256) {
  PixelImage image(256, 256);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  TQueueEvent e;
  SetPicture(e, image, 96);
  EXPECT_EQ(e.Data.Bytes().size(), 6u + 256 * 256 * 3);
  const auto read = PictureOf(e);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->image, image);
}

}  // namespace
}  // namespace mavek::test

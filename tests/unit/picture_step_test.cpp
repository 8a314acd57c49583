// The picture that a "Ждать картинку" step keeps in its extra data, and the base64 of its
// text form, against hand-written bytes.
#include <gtest/gtest.h>

#include <string>

#include "core/encoding/base64.h"
#include "core/record/labels.h"
#include "core/record/picture_step.h"
#include "core/record/record_io.h"
#include "core/record/waits.h"
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"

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

// A 4 x 4 picture whose pixel i has red i, green 2i and blue 3i, taken at (120, 140) at
// 96 dpi; looked for only in the window, the points follow it, tolerance 16, 7 s.
TQueueEvent SmallStep() {
  TQueueEvent e{120, 140, ecWaitPicture, 7000, CatalogueEntry(ecWaitPicture)};
  e.Extra = {0, kFollowPicture | kPictureInWindow, 0};
  e.Tolerance = 16;
  PixelImage image(4, 4);
  for (uint32_t i = 0; i < 16; ++i) image.pixels[i] = i * 0x010203;
  SetPicture(e, image, 96);
  return e;
}

TEST(PictureStep, TheFileHoldsItsRecordAndThePixelsInTheRecordsBehind) {
  std::vector<uint8_t> first = {120, 0, 0, 0, 140, 0, 0, 0,  // X, Y: its top left when taken
                                23, 0, 3, 0,                 // code 23; bit 0: the points follow, bit 1: in the window
                                0x58, 0x1B, 0, 0,            // the limit, 7000 ms
                                15, 0x20, 0xC6, 0xE4, 0xE0, 0xF2, 0xFC, 0x20, 0xEA, 0xE0, 0xF0, 0xF2, 0xE8, 0xED, 0xEA, 0xF3};
  first.resize(kRecordSize);
  first[77] = 16;  // the tolerance
  std::vector<uint8_t> second = {54, 0, 0, 0,   // the data's length
                                 4, 0, 4, 0,    // width and height
                                 kContinuationCode,
                                 96, 0};        // the density
  for (uint8_t i = 0; i < 16; ++i) second.insert(second.end(), {static_cast<uint8_t>(3 * i), static_cast<uint8_t>(2 * i), i});
  second.resize(kRecordSize);
  std::vector<uint8_t> bytes = first;
  bytes.insert(bytes.end(), second.begin(), second.end());
  const std::string written = EventsToQueueBytes({SmallStep()});
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);
  StepReader reader;
  ASSERT_EQ(reader.Feed(bytes.data()), StepReader::Fed::More) << "the step waits for its pixels";
  ASSERT_EQ(reader.Feed(bytes.data() + kRecordSize), StepReader::Fed::Step);
  EXPECT_TRUE(reader.Plain());
  EXPECT_EQ(reader.Step(), SmallStep());
}

// A 64 x 64 picture costs at most 16 KB of the file; one of 256 x 256 comes back whole.
TEST(PictureStep, WhatPicturesCostInTheFile) {
  for (const int32_t side : {kPictureSideMin, kNewPictureSide, 64, kPictureSideMax}) {
    TQueueEvent e = SmallStep();
    PixelImage image(side, side);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint32_t>(i * 40503u) & 0xFFFFFF;
    SetPicture(e, image, 144);
    const std::string bytes = EventsToQueueBytes({e});
    EXPECT_EQ(bytes.size(), kRecordSize * (1 + (4 + PictureDataBytes(side, side) + 78) / 79)) << side;
    if (side <= 64) {
      EXPECT_LE(bytes.size(), 16u * 1024) << side;
    }
    const QueueFileText text = QueueBytesToText(bytes);
    EXPECT_EQ(text.refusedRecord, -1);
    std::string back;
    ASSERT_FALSE(QueueTextToBytes(text.text, back));
    EXPECT_EQ(back, bytes) << side;
  }
}

// Data that is no picture, whatever its length says: the load stops at the step.
TEST(PictureStep, DataThatIsNoPictureStopsTheLoad) {
  const std::string data(SmallStep().Data.Bytes());
  for (const std::string& bad : {data.substr(0, data.size() - 1), data + '\0', std::string("\x03", 1) + data.substr(1),
                                 data.substr(0, 4) + std::string(2, '\0') + data.substr(6), std::string()}) {
    TQueueEvent e = SmallStep();
    e.Data = StepData(bad);
    const std::string bytes = EventsToQueueBytes({TQueueEvent{1, 1, ecMove, 0, CatalogueEntry(ecMove)}, e});
    const QueueFileText text = QueueBytesToText(bytes);
    EXPECT_EQ(text.refusedRecord, 2) << bad.size();
  }
}

TEST(PictureStep, ItsLineSaysItAllAndReadsBackToTheSameBytes) {
  const std::string line =
      "wait-picture 120 140 4 4 96 16 7000 follow window AAAAAwIBBgQCCQYDDAgEDwoFEgwGFQ4HGBAIGxIJHhQKIRYLJBgMJxoNKhwOLR4P";
  EXPECT_EQ(EventLine(SmallStep()), line);
  const std::string text = std::string(kQueueTextFirstLine) + "\n" + line + "\n";
  std::string bytes;
  ASSERT_FALSE(QueueTextToBytes(text, bytes));
  EXPECT_EQ(bytes, EventsToQueueBytes({SmallStep()}));
  EXPECT_EQ(QueueBytesToText(bytes).text, text);
  TQueueEvent plain = SmallStep();
  plain.Extra[1] = 0;
  plain.Flags = kMayMissBit;
  EXPECT_EQ(EventLine(plain), "wait-picture 120 140 4 4 96 16 7000 stay screen " + line.substr(line.rfind(' ') + 1) + " optional");
}

TEST(PictureStep, ALineThatDoesNotSayAWholePictureIsRefusedAtItsColumn) {
  const std::string pixels = "AAAAAwIBBgQCCQYDDAgEDwoFEgwGFQ4HGBAIGxIJHhQKIRYLJBgMJxoNKhwOLR4P";
  struct Case {
    std::string words;
    int column;
    std::u16string what;
  };
  const Case cases[] = {
      {"120 140 3 4 96 16 7000 follow window " + pixels, 22, u"ширина картинки должна быть от 4 до 256"},
      {"120 140 4 257 96 16 7000 follow window " + pixels, 24, u"высота картинки должна быть от 4 до 256"},
      {"120 140 4 4 0 16 7000 follow window " + pixels, 26, u"плотность экрана (точек на дюйм) должна быть от 1 до 65535"},
      {"120 140 4 4 96 256 7000 follow window " + pixels, 29, u"допуск должен быть от 0 до 255"},
      {"120 140 4 4 96 16 7000 follow desktop " + pixels, 44, u"ожидается screen или window, а не «desktop»"},
      {"120 140 4 4 96 16 7000 follow window", 50, u"не хватает: точки картинки в base64"},
      {"120 140 4 4 96 16 7000 follow window " + pixels.substr(4), 51, u"в точках картинки 45 байт, а картинке 4\u00D74 нужно 48"},
      {"120 140 4 4 96 16 7000 follow window " + pixels.substr(0, 10) + "*" + pixels.substr(11), 61,
       u"точки картинки записаны не в base64"},
  };
  for (const Case& c : cases) {
    std::vector<TQueueEvent> events;
    const auto error = ParseQueueText(std::string(kQueueTextFirstLine) + "\nwait-picture " + c.words + "\n", events);
    ASSERT_TRUE(error) << c.words;
    EXPECT_EQ(*error, (TextError{2, c.column, c.what})) << c.words << "\n got " << error->column;
  }
}

TEST(PictureStep, ItsLabelAndMessageNameItsSizeAndWhereItLooks) {
  TQueueEvent e = SmallStep();
  PixelImage image(32, 32);
  SetPicture(e, image, 96);
  e.Param = 10000;
  e.Extra[1] = kFollowPicture;
  EXPECT_EQ(ListedLabel(e), u" Ждать картинку: 32\u00D732 (10 с)");
  EXPECT_EQ(WaitFailedText(e), u"\n\rНе дождались картинки 32\u00D732 (10 с)");
  e.Extra[1] = kPictureInWindow;
  EXPECT_EQ(ListedLabel(e), u" Ждать картинку: 32\u00D732 в окне (10 с)");
  e.Flags = kMayMissBit;
  e.Param = 0;
  EXPECT_EQ(ListedLabel(e), u" Ждать картинку: 32\u00D732 в окне (без срока) (можно не дождаться)");
}

}  // namespace
}  // namespace mavek::test

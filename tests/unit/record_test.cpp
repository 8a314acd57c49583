#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"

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

// The length is at byte 16 and the characters fill bytes 17 to 76; what follows stays zero.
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

// Byte 78's bit 0 is a wait's leave to miss: kept and plain for the waits, read as zero and not
// plain for every other kind, and any other bit of it is padding.
TEST(Record, Byte78Bit0IsAWaitsLeaveToMiss) {
  struct Case {
    uint8_t code, byte78;
    uint8_t flags;  // as read
    bool plain;
  };
  const Case cases[] = {
      {ecWaitWindow, 0x01, kMayMissBit, true}, {ecWaitColour, 0x01, kMayMissBit, true},
      {ecWaitWindow, 0x03, kMayMissBit, false}, {ecWaitColour, 0x80, 0, false},
      {ecLeftClick, 0x01, 0, false},           {ecPause, 0x01, 0, false},
      {ecWaitWindow, 0x00, 0, true},
  };
  for (const Case& c : cases) {
    RecordBytes b{};
    b[8] = c.code;
    b[78] = c.byte78;
    EXPECT_EQ(DecodeRecord(b.data()).Flags, c.flags) << int(c.code) << " " << int(c.byte78);
    EXPECT_EQ(IsPlainRecord(b.data()), c.plain) << int(c.code) << " " << int(c.byte78);
  }
  TQueueEvent e{300, 200, ecWaitColour, 5000, ""};
  e.Flags = kMayMissBit;
  const RecordBytes written = EncodeRecord(e);
  EXPECT_EQ(written[78], 0x01);
  EXPECT_EQ(written[79], 0x00);
  EXPECT_EQ(DecodeRecord(written.data()), e);
}

// A step longer than one record, as a kind that takes extra data stores it: here the colour's
// wait stands in for such a kind, which the table does not have yet.
bool ColourTakesData(int code) { return code == ecWaitColour; }

// A continuation record: code 254 in byte 8, the 79 bytes around it.
RecordBytes Continuation(std::initializer_list<uint8_t> bytes) {
  RecordBytes r{};
  size_t at = 0;
  for (uint8_t b : bytes) {
    if (at == 8) ++at;  // the code's byte
    r[at++] = b;
  }
  r[8] = 254;
  return r;
}

std::vector<uint8_t> Records(std::initializer_list<RecordBytes> records) {
  std::vector<uint8_t> out;
  for (const RecordBytes& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

TEST(LongStep, ItsDataFollowsInRecordsOfCode254AndReadsBackToTheSameBytes) {
  TQueueEvent step{1, 2, ecWaitColour, 500, CatalogueEntry(ecWaitColour)};
  const RecordBytes head = EncodeRecord(step);
  // 80 bytes of data: with its length 84, the first record's 79 and 5 in the second.
  std::string data;
  for (int i = 0; i < 80; ++i) data.push_back(static_cast<char>(0xA0 + i % 16));
  RecordBytes first = Continuation({80, 0, 0, 0});
  for (int i = 0; i < 4; ++i) first[4 + i] = static_cast<uint8_t>(data[i]);
  for (int i = 4; i < 75; ++i) first[9 + (i - 4)] = static_cast<uint8_t>(data[i]);
  const RecordBytes second = Continuation({static_cast<uint8_t>(data[75]), static_cast<uint8_t>(data[76]),
                                           static_cast<uint8_t>(data[77]), static_cast<uint8_t>(data[78]),
                                           static_cast<uint8_t>(data[79])});
  const std::vector<uint8_t> bytes = Records({head, first, second});

  StepReader reader(ColourTakesData);
  EXPECT_EQ(reader.Feed(bytes.data()), StepReader::Fed::More);
  EXPECT_EQ(reader.Feed(bytes.data() + 80), StepReader::Fed::More);
  ASSERT_EQ(reader.Feed(bytes.data() + 160), StepReader::Fed::Step);
  EXPECT_TRUE(reader.Plain());
  EXPECT_FALSE(reader.End());
  step.Data = StepData(data);
  EXPECT_EQ(reader.Step(), step);

  ASSERT_EQ(StepRecords(step), 3u);
  std::vector<uint8_t> written(3 * kRecordSize);
  EncodeStepInto(step, written.data());
  EXPECT_EQ(written, bytes);

  // An empty run of data still has its length: one record.
  step.Data = StepData("");
  ASSERT_EQ(StepRecords(step), 2u);
  EncodeStepInto(step, written.data());
  EXPECT_TRUE(std::equal(written.begin() + 80, written.begin() + 160, Continuation({0, 0, 0, 0}).begin()));
}

TEST(LongStep, WhatNoStepContinuesOrTheRecordsDoNotHoldStopsTheLoad) {
  const RecordBytes move = EncodeRecord({0, 0, ecMove, 0, CatalogueEntry(ecMove)});
  const RecordBytes colour = EncodeRecord({0, 0, ecWaitColour, 0, CatalogueEntry(ecWaitColour)});
  const RecordBytes two = Continuation({2, 0, 0, 0, 'a', 'b'});
  const RecordBytes eighty = Continuation({80, 0, 0, 0});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int steps;          // whole steps given before the load stops
    int refusedAt;      // from 0: the first record of what is refused; -1: nothing
  } cases[] = {
      {"a 254 behind a kind without data", Records({move, two, move}), 1, 1},
      {"a 254 first", Records({two, move}), 0, 0},
      {"a 254 behind a step whose data is whole", Records({colour, two, two}), 1, 2},
      {"a length past the records, then a step", Records({move, colour, eighty, move}), 1, 1},
      {"a length past the end", Records({colour, eighty}), 0, 0},
      {"a kind with data and none behind it", Records({move, colour}), 1, 1},
      {"data in place", Records({colour, two, move}), 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepReader reader(ColourTakesData);
    int steps = 0, refusedAt = -1;
    for (size_t at = 0; at < c.bytes.size() && refusedAt < 0; at += kRecordSize) {
      const StepReader::Fed fed = reader.Feed(c.bytes.data() + at);
      steps += fed == StepReader::Fed::Step;
      if (fed == StepReader::Fed::Refused) refusedAt = static_cast<int>(reader.StepStart());
    }
    if (refusedAt < 0 && reader.End()) refusedAt = static_cast<int>(reader.StepStart());
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(refusedAt, c.refusedAt);
    if (refusedAt >= 0) {
      EXPECT_EQ(reader.Step().EventCode, kContinuationCode) << "refused as the unknown code";
    }
  }
}

TEST(LongStep, PaddingBehindTheDataIsNotPlain) {
  RecordBytes two = Continuation({2, 0, 0, 0, 'a', 'b'});
  two[20] = 1;
  const std::vector<uint8_t> bytes = Records({EncodeRecord({0, 0, ecWaitColour, 0, CatalogueEntry(ecWaitColour)}), two});
  StepReader reader(ColourTakesData);
  reader.Feed(bytes.data());
  ASSERT_EQ(reader.Feed(bytes.data() + 80), StepReader::Fed::Step);
  EXPECT_FALSE(reader.Plain());
  EXPECT_EQ(reader.Step().Data.Bytes(), "ab");
}

TEST(Cp1251, ConvertsBothWays) {
  const std::u16string text = u"Свернуть  программу: Ёё №1 €";
  const std::string bytes = Utf16ToCp1251(text);
  // The cast matters where char is signed: 0xD1 would otherwise compare as a negative number.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xD1);  // С
  EXPECT_EQ(Cp1251ToUtf16(bytes), text);
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // the one unassigned byte
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(one)), one) << b;
  }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The emoji is a surrogate pair, two UTF-16 units, yet gives a single question mark.
  EXPECT_EQ(Utf16ToCp1251(u"a中b😀c"), "a?b?c");
}

}  // namespace
}  // namespace mavek

/*
 * Queue files are built byte by byte, exported to text and, where the export succeeds, parsed back
 * and encoded again to compare with the bytes that went in. A record that cannot be loaded ends
 * the export at its position, while bytes that carry no meaning are only noted. The last test
 * writes and reads whole files through an in-memory file system.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"
#include "support/memory_fs.h"

namespace mavek {
namespace {

std::string Bytes(const TQueueEvent& e) {
  const RecordBytes r = EncodeRecord(e);
  return std::string(r.begin(), r.end());
}

TEST(QueueConvert, ARecordThatALoadRefusesStopsTheExport) {
  std::string file = Bytes({1, 2, ecMove, 0, " x"}) + Bytes({0, 0, ecPause, 5, " y"});
  std::string bad = Bytes({0, 0, 0, 0, ""});
  // The code is the byte at offset 8, behind the two 32-bit coordinates, so the encoded record is
  // patched there.
  bad[8] = ecFirstUnknown;
  file += bad + Bytes({0, 0, ecPause, 6, ""});
  const QueueFileText out = QueueBytesToText(file);
  // Records count from 1: two good ones come first, so the refused one is 3; -1 means none was
  // refused.
  EXPECT_EQ(out.refusedRecord, 3);
  EXPECT_EQ(out.refusedCode, ecFirstUnknown);
}

TEST(QueueConvert, ARecordOfCode254BehindAKindWithoutDataStopsTheExportThere) {
  std::string file = Bytes({1, 2, ecMove, 0, " x"}) + Bytes({0, 0, ecPause, 5, " y"});
  std::string continuation(kRecordSize, '\0');
  continuation[8] = static_cast<char>(kContinuationCode);
  file += continuation + Bytes({0, 0, ecPause, 6, ""});
  const QueueFileText out = QueueBytesToText(file);
  EXPECT_EQ(out.refusedRecord, 3);
  EXPECT_EQ(out.refusedCode, kContinuationCode);
  EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'), 3) << "the first line and the two steps before";
}

TEST(QueueConvert, OtherPaddingAndAShortTailAreNotedAndWrittenAsASaveWould) {
  const TQueueEvent e{1, 2, ecMove, 0, "abc"};
  std::string padded = Bytes(e);
  padded[10] = 7;     // between the code and Param
  padded[30] = 'z';   // behind the caption
  std::string longer = Bytes(e);
  // Offset 16 holds the caption's length and the caption starts at 17.
  longer[16] = 63;    // read as 60
  const std::string file = Bytes(e) + padded + longer + "tail";
  const QueueFileText out = QueueBytesToText(file);
  EXPECT_EQ(out.refusedRecord, -1);
  ASSERT_EQ(out.notes.size(), 2u);
  EXPECT_EQ(out.notes[0],
            u"записей с ненулевыми байтами без значения или длиной подписи больше 60: 2 (первая — 2); текст хранит "
            u"их такими, какими их записала бы «Сохранить»");
  EXPECT_EQ(out.notes[1], u"последние 4 байт файла короче записи и не читаются");
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText(out.text, events));
  ASSERT_EQ(events.size(), 3u);
  // Two records of 80 bytes: the second comes back equal to the unpadded one, its stray 7 and 'z'
  // gone.
  EXPECT_EQ(EventsToQueueBytes(events).substr(0, 160), Bytes(e) + Bytes(e));
  // A length of 63 is cut to 60, so the caption is "abc" and the 57 bytes behind it.
  EXPECT_EQ(events[2].Caption, longer.substr(17, 60));
}

TEST(QueueConvert, PlainFilesExportWithoutNotes) {
  // A caption of 60 fills its field and a Param of -1 is negative; both must survive the round
  // trip byte for byte.
  const std::string file = Bytes({1, 2, ecMove, 0, "abc"}) + Bytes({0, 0, ecPause, -1, std::string(60, 'q')});
  const QueueFileText out = QueueBytesToText(file);
  EXPECT_TRUE(out.notes.empty());
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText(out.text, events));
  EXPECT_EQ(EventsToQueueBytes(events), file);
}

TEST(QueueConvert, WholeFilesGoThroughTheReplacingSave) {
  test::MemoryFileSystem fs;
  WriteWholeFile(fs, u"a.txt", "mavek-queue 1\n");
  EXPECT_EQ(ReadWholeFile(fs, u"a.txt"), "mavek-queue 1\n");
  WriteWholeFile(fs, u"empty", "");
  EXPECT_EQ(ReadWholeFile(fs, u"empty"), "");
  // The write now fails partway, and the earlier content must still be readable under the same
  // name.
  fs.failWriteAt = 3;
  EXPECT_ANY_THROW(WriteWholeFile(fs, u"a.txt", "0123456789"));
  EXPECT_EQ(ReadWholeFile(fs, u"a.txt"), "mavek-queue 1\n") << "the old file stays";
}

}  // namespace
}  // namespace mavek

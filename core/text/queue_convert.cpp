/*
 * Exports a queue file's bytes as text, packs events into records, and reads and writes whole
 * files. The export feeds records one by one to a StepReader and writes a line for each finished
 * step. A refused step ends it at once, with the lines before it kept; notes are added only when
 * no step was refused.
 */
#include "core/text/queue_convert.h"

#include "core/encoding/decimal.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"
#include "core/record/waits.h"

namespace mavek {

QueueFileText QueueBytesToText(std::string_view bytes) {
  QueueFileText out;
  const size_t records = bytes.size() / kRecordSize;
  // Room for a guessed 32 bytes a line; longer lines only make the string grow.
  out.text.reserve(kQueueTextFirstLine.size() + 1 + records * 32);
  out.text += kQueueTextFirstLine;
  out.text.push_back('\n');
  StepReader steps;
  int unplain = 0, firstUnplain = 0, anyWindow = 0, firstAnyWindow = 0;
  // Reads the code from the reader's current step, so it must run before another Feed.
  const auto refused = [&](int record) {
    out.refusedRecord = record;
    out.refusedCode = steps.Step().EventCode;
    return out;
  };
  for (size_t i = 0; i < records; ++i) {
    const auto* r = reinterpret_cast<const uint8_t*>(bytes.data()) + i * kRecordSize;
    const StepReader::Fed fed = steps.Feed(r);
    if (fed == StepReader::Fed::More) continue;
    // StepStart counts from 0, the result from 1. A step of several records is reported by its
    // first.
    const int first = static_cast<int>(steps.StepStart()) + 1;
    if (fed == StepReader::Fed::Refused) return refused(first);
    const TQueueEvent& e = steps.Step();
    // AppendEventLine takes known codes only, so this check must stay ahead of it.
    if (e.EventCode >= kEventCount) return refused(first);
    if (!steps.Plain() && unplain++ == 0) firstUnplain = first;
    if (WaitsForAnyWindow(e) && anyWindow++ == 0) firstAnyWindow = first;
    AppendEventLine(e, out.text);
  }
  // The records ran out while a step still waited for its data.
  if (steps.End()) return refused(static_cast<int>(steps.StepStart()) + 1);
  if (unplain)
    out.notes.push_back(u"записей с ненулевыми байтами без значения или длиной подписи больше 60: " +
                        ToDecimal16(unplain) + u" (первая — " + ToDecimal16(firstUnplain) +
                        u"); текст хранит их такими, какими их записала бы «Сохранить»");
  if (anyWindow)
    out.notes.push_back(u"ожиданий окна с пустым шаблоном или шаблоном из одних «*»: " +
                        ToDecimal16(anyWindow) + u" (первое — " + ToDecimal16(firstAnyWindow) +
                        u"); текст их не прочтёт, а воспроизведение остановится перед ними");
  // 170 bytes are two records and a tail of 10.
  if (const size_t tail = bytes.size() % kRecordSize)
    out.notes.push_back(u"последние " + ToDecimal16(static_cast<int64_t>(tail)) +
                        u" байт файла короче записи и не читаются");
  return out;
}

std::string EventsToQueueBytes(const std::vector<TQueueEvent>& events) {
  size_t records = 0;
  // Sizes the buffer before encoding: steps of 1 and 3 records need 320 bytes, and the second
  // starts at byte 80.
  for (const TQueueEvent& e : events) records += StepRecords(e);
  std::string out;
  out.resize(records * kRecordSize);
  auto* p = reinterpret_cast<uint8_t*>(out.data());
  for (const TQueueEvent& e : events) {
    EncodeStepInto(e, p);
    p += StepRecords(e) * kRecordSize;
  }
  return out;
}

std::string ReadWholeFile(FileSystem& fs, const std::u16string& path) {
  auto file = fs.OpenForRead(path);
  std::string bytes(static_cast<size_t>(file->Size()), '\0');
  if (!bytes.empty()) bytes.resize(file->Read(bytes.data(), bytes.size()));  // shorter if it shrank meanwhile
  return bytes;
}

void WriteWholeFile(FileSystem& fs, const std::u16string& path, std::string_view bytes) {
  auto file = fs.CreateReplacing(path);
  // With no bytes the write is skipped, but Commit still runs. An exception from Write leaves
  // before Commit.
  if (!bytes.empty()) file->Write(bytes.data(), bytes.size());
  file->Commit();
}

}  // namespace mavek

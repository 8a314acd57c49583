// Any bytes as a queue file, exported to text and imported again: the same bytes for every
// plain record (unused bytes zero, a caption length of at most 60), the bytes a save writes
// for the others, and no text at all for a file that a load stops in. A window's wait that
// any window would end is exported with a note, and its text does not import.
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"
#include "core/record/waits.h"

using namespace mavek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const QueueFileText out = QueueBytesToText(file);
  const size_t records = size / kRecordSize;
  if (out.refusedRecord != -1) {
    const size_t i = static_cast<size_t>(out.refusedRecord - 1);
    if (i >= records || data[i * kRecordSize + 8] < kEventCount) __builtin_trap();
    return 0;
  }
  std::vector<TQueueEvent> events;
  const bool parsed = !ParseQueueText(out.text, events);
  bool anyWindow = false;
  for (size_t i = 0; i < records; ++i) anyWindow = anyWindow || WaitsForAnyWindow(DecodeRecord(data + i * kRecordSize));
  if (anyWindow) {
    if (parsed || out.notes.empty()) __builtin_trap();
    return 0;
  }
  if (!parsed || events.size() != records) __builtin_trap();
  const std::string back = EventsToQueueBytes(events);
  bool plain = size % kRecordSize == 0;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* r = data + i * kRecordSize;
    const RecordBytes expected = EncodeRecord(DecodeRecord(r));
    if (std::string_view(back).substr(i * kRecordSize, kRecordSize) !=
        std::string_view(reinterpret_cast<const char*>(expected.data()), kRecordSize))
      __builtin_trap();
    plain = plain && IsPlainRecord(r);
  }
  if (plain != out.notes.empty()) __builtin_trap();  // a note exactly where the bytes change
  if (plain && back != file) __builtin_trap();
  return 0;
}

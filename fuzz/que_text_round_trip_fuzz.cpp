// Any bytes as a queue file, exported to text and imported again: the same bytes for every
// plain step (unused bytes zero, a caption length of at most 60, no padding behind its extra
// data), the bytes a save writes for the others, and no text at all for a file that a load
// stops in. A window's wait that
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
    // A code past the table, a 254 that continues nothing, or a step whose data is refused.
    const size_t i = static_cast<size_t>(out.refusedRecord - 1);
    if (i >= records) __builtin_trap();
    const uint8_t code = data[i * kRecordSize + 8];
    if (code < kEventCount && !TakesExtraData(code)) __builtin_trap();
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
  if (!parsed) __builtin_trap();
  const std::string back = EventsToQueueBytes(events);
  // Each step as a save writes it, its extra data in the records behind it.
  std::string expected;
  bool plain = size % kRecordSize == 0;
  size_t steps = 0;
  StepReader reader;
  for (size_t i = 0; i < records; ++i) {
    if (reader.Feed(data + i * kRecordSize) != StepReader::Fed::Step) continue;  // the export refused none
    std::string step(StepRecords(reader.Step()) * kRecordSize, '\0');
    EncodeStepInto(reader.Step(), reinterpret_cast<uint8_t*>(step.data()));
    expected += step;
    plain = plain && reader.Plain();
    ++steps;
  }
  if (steps != events.size() || back != expected) __builtin_trap();
  if (plain != out.notes.empty()) __builtin_trap();  // a note exactly where the bytes change
  if (plain && back != file) __builtin_trap();
  return 0;
}

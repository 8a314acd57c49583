// Any bytes as a text queue: nothing crashes, the records made straight to a queue file
// are the parsed events' own (or the same error), also when read in parts, and a text that parses gives records that
// convert to a queue file and back to the same records and the same canonical text.
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"

using namespace mavek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TQueueEvent> events;
  std::string streamed;
  const auto error = ParseQueueText(text, events);
  if (QueueTextToBytes(text, streamed) != error) __builtin_trap();
  // Read in small parts (on the calling thread: threads would only slow the search down; the
  // unit tests take them), the same records, the same error.
  std::string inParts;
  const auto partsError = QueueTextToRecords(text, [&](std::string_view block) { inParts += block; }, 1 + size % 23, 1);
  if (partsError != error || (!error && inParts != streamed)) __builtin_trap();
  if (error) {
    if (!events.empty() || !streamed.empty()) __builtin_trap();  // an error adds nothing
    return 0;
  }
  const std::string bytes = EventsToQueueBytes(events);
  if (streamed != bytes) __builtin_trap();
  QueueFileText exported = QueueBytesToText(bytes);
  if (exported.refusedRecord != -1 || !exported.notes.empty()) __builtin_trap();
  std::vector<TQueueEvent> again;
  if (ParseQueueText(exported.text, again) || again != events) __builtin_trap();
  if (QueueBytesToText(EventsToQueueBytes(again)).text != exported.text) __builtin_trap();
  return 0;
}

// Any bytes as a text queue: nothing crashes, and a text that parses gives records that
// convert to a queue file and back to the same records and the same canonical text.
#include "core/queue_convert.h"
#include "core/queue_text.h"
#include "core/record_io.h"

using namespace mavek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<TQueueEvent> events;
  if (ParseQueueText(std::string_view(reinterpret_cast<const char*>(data), size), events)) {
    if (!events.empty()) __builtin_trap();  // an error adds nothing
    return 0;
  }
  const std::string bytes = EventsToQueueBytes(events);
  QueueFileText exported = QueueBytesToText(bytes);
  if (exported.refusedRecord != -1 || !exported.notes.empty()) __builtin_trap();
  std::vector<TQueueEvent> again;
  if (ParseQueueText(exported.text, again) || again != events) __builtin_trap();
  if (QueueBytesToText(EventsToQueueBytes(again)).text != exported.text) __builtin_trap();
  return 0;
}

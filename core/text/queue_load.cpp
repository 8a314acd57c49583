/*
 * Picks the reader by the file's name and hands the events to the sink, which becomes their owner.
 */
#include "core/text/queue_load.h"

#include <vector>

#include "core/text/queue_convert.h"
#include "core/queue/queue_file.h"
#include "core/text/queue_text.h"

namespace mavek {

bool LoadQueueByName(FileSystem& fs, const std::u16string& path, QueueLoadSink& sink) {
  if (IsTextQueueName(path)) {
    std::vector<TQueueEvent> parsed;
    if (const auto error = ParseQueueText(ReadWholeFile(fs, path), parsed)) {
      sink.TextError(FormatTextError(path, *error));
      return false;
    }
    // Begin waits for a successful parse, so a text with an error reaches the sink only as
    // TextError.
    sink.Begin();
    for (TQueueEvent& e : parsed) sink.Add(std::make_unique<TQueueEvent>(std::move(e)));  // known codes only
    return true;
  }
  sink.Begin();
  // Records are handed on during reading, so a refusal may follow events already added.
  return ReadQueueFile(fs, path, [&](std::unique_ptr<TQueueEvent> e) {
    if (IsKnownCode(e->EventCode)) return sink.Add(std::move(e));
    sink.Refuse(std::move(e));
    return false;
  });
}

}  // namespace mavek

// A queue file's bytes and the text form of its queue, each made from the other, and
// whole files read and written for the conversions and the text saves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/record/event.h"
#include "core/file_system.h"

namespace mavek {

// The export of a queue file's bytes.
struct QueueFileText {
  std::string text;                  // the canonical text of the records that load
  int refusedRecord = -1;            // from 1: the first record that a load refuses (a code past the table's kinds)
  int refusedCode = 0;
  std::vector<std::u16string> notes;  // where the text keeps what a save writes, not the file's bytes
};

QueueFileText QueueBytesToText(std::string_view bytes);

// The queue file of these events (known codes, captions of at most 60 bytes).
std::string EventsToQueueBytes(const std::vector<TQueueEvent>& events);

std::string ReadWholeFile(FileSystem& fs, const std::u16string& path);
// Through the replacing save: the old file stays as it was on any error.
void WriteWholeFile(FileSystem& fs, const std::u16string& path, std::string_view bytes);

}  // namespace mavek

// Reading and writing queue files: headerless runs of 80-byte records.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/file_system.h"
#include "core/queue/queue.h"

namespace mavek {

// Hands each whole step to `add` in file order; `add` answers false to stop. What a load
// stops at (a record of code 254 that continues no step, a step whose data the records do not
// hold) comes to `add` as a record of code 254.
// Returns true when the end of the file was reached. The file is closed on return.
bool ReadQueueFile(FileSystem& fs, const std::u16string& path,
                   const std::function<bool(std::unique_ptr<TQueueEvent>)>& add);

// Writes every record of the queue; the old file stays as it was on any error.
void WriteQueueFile(FileSystem& fs, const std::u16string& path, const Queue& queue);

}  // namespace mavek

// A queue loaded by its file's name, as the window's "Загрузить" and the command line load it.
#pragma once
#include <memory>
#include <string>

#include "core/record/event.h"
#include "core/file_system.h"

namespace mavek {

// Where a load puts what it reads.
class QueueLoadSink {
 public:
  virtual ~QueueLoadSink() = default;
  // A text that does not parse: "file:line:column: what"; nothing is handed on.
  virtual void TextError(const std::u16string& message) = 0;
  // Before the first event is handed on.
  virtual void Begin() {}
  // An event of a known code; false stops the load.
  virtual bool Add(std::unique_ptr<TQueueEvent> e) = 0;
  // A record whose code the table does not know; the load stops there.
  virtual void Refuse(std::unique_ptr<TQueueEvent> e) = 0;
};

// A name ending in ".txt" is the text form, read and checked whole first; any other name a
// queue file of records. True when everything the file holds was handed on.
bool LoadQueueByName(FileSystem& fs, const std::u16string& path, QueueLoadSink& sink);

}  // namespace mavek

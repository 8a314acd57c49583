#include "core/queue.h"

#include "core/errors.h"

namespace mavek {

const TQueueEvent& Queue::At(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  return *entries_[static_cast<size_t>(index)];
}

void Queue::Delete(int index) {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  entries_.erase(entries_.begin() + index);
}

}  // namespace mavek

// The queue: the entries of the queue list, each owning its record, in playback order.
// Changes of many entries at once take one pass: time in the queue's length plus the
// entries changed, never their product.
#pragma once
#include <memory>
#include <vector>

#include "core/record/event.h"
#include "core/queue/index_ranges.h"

namespace mavek {

using QueueEntry = std::unique_ptr<TQueueEvent>;

class Queue {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  // Throws ListIndexError for an index outside 0..Count()-1.
  const TQueueEvent& At(int index) const;
  void Append(QueueEntry e) { entries_.push_back(std::move(e)); }
  void Delete(int index);  // frees the record; throws ListIndexError
  void Clear() { entries_.clear(); }  // frees every record
  void Reserve(size_t n) { entries_.reserve(n); }

  // Takes the entries at these positions out, in order; throws ListIndexError for a
  // position past the end, and then changes nothing.
  std::vector<QueueEntry> Remove(const IndexRanges& where);
  // Puts the entries in so that afterwards they stand at these positions, in order.
  void Insert(const IndexRanges& where, std::vector<QueueEntry> entries);
  // Moves the entries at these positions one place up (by -1) or down (by +1), each past its
  // unselected neighbour; false, and nothing moves, when one of them stands at that end.
  bool Move(const IndexRanges& where, int by);
  // Puts a record in place of the one at index and gives that one back.
  QueueEntry Replace(int index, QueueEntry e);

 private:
  std::vector<QueueEntry> entries_;
};

}  // namespace mavek

// The queue: the entries of the queue list, each owning its record, in playback order.
#pragma once
#include <memory>
#include <vector>

#include "core/event.h"

namespace mavek {

class Queue {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  // Throws ListIndexError for an index outside 0..Count()-1.
  const TQueueEvent& At(int index) const;
  void Append(std::unique_ptr<TQueueEvent> e) { entries_.push_back(std::move(e)); }
  void Delete(int index);  // frees the record; throws ListIndexError
  void Clear() { entries_.clear(); }  // frees every record
  void Reserve(size_t n) { entries_.reserve(n); }

 private:
  std::vector<std::unique_ptr<TQueueEvent>> entries_;
};

}  // namespace mavek

#include "core/queue/queue.h"

#include <algorithm>
#include <stdexcept>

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

std::vector<QueueEntry> Queue::Remove(const IndexRanges& where) {
  std::vector<QueueEntry> out;
  if (where.Empty()) return out;
  if (where.First() < 0) throw ListIndexError(where.First());
  if (where.Last() >= Count()) throw ListIndexError(where.Last());
  out.reserve(static_cast<size_t>(where.Count()));
  const auto at = [&](int i) { return entries_.begin() + i; };
  int kept = where.First();  // entries [0, kept) are in their final places
  int next = kept;           // the first entry not yet looked at
  for (const IndexRun& run : where.Runs()) {
    std::move(at(next), at(run.begin), at(kept));
    kept += run.begin - next;
    std::move(at(run.begin), at(run.end), std::back_inserter(out));
    next = run.end;
  }
  std::move(at(next), entries_.end(), at(kept));
  entries_.resize(static_cast<size_t>(kept + Count() - next));
  return out;
}

void Queue::Insert(const IndexRanges& where, std::vector<QueueEntry> entries) {
  if (static_cast<size_t>(where.Count()) != entries.size()) throw std::logic_error("positions and entries differ");
  if (where.Empty()) return;
  const int total = Count() + where.Count();
  if (where.First() < 0) throw ListIndexError(where.First());
  if (where.Last() >= total) throw ListIndexError(where.Last());
  entries_.resize(static_cast<size_t>(total));
  const auto at = [&](int i) { return entries_.begin() + i; };
  // From the end: the old entries behind each run go back to their new places, then the run's own.
  int old = total - where.Count();  // old entries [0, old) not yet placed
  int placed = total;               // positions [placed, total) hold their final entries
  auto item = entries.end();
  for (auto run = where.Runs().rbegin(); run != where.Runs().rend(); ++run) {
    const int behind = placed - run->end;
    std::move_backward(at(old - behind), at(old), at(placed));
    old -= behind;
    std::move_backward(item - (run->end - run->begin), item, at(run->end));
    item -= run->end - run->begin;
    placed = run->begin;
  }
}

bool Queue::Move(const IndexRanges& where, int by) {
  if (where.Empty() || (by != -1 && by != 1)) return false;
  if (by < 0 ? where.First() <= 0 : where.Last() >= Count() - 1) return false;
  const auto at = [&](int i) { return entries_.begin() + i; };
  for (const IndexRun& run : where.Runs()) {
    if (by < 0) {
      std::rotate(at(run.begin - 1), at(run.begin), at(run.end));  // the neighbour above goes below
    } else {
      std::rotate(at(run.begin), at(run.end), at(run.end + 1));  // the neighbour below goes above
    }
  }
  return true;
}

QueueEntry Queue::Replace(int index, QueueEntry e) {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  std::swap(entries_[static_cast<size_t>(index)], e);
  return e;
}

}  // namespace mavek

#include "core/queue/index_ranges.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mavek {
namespace {

// The position after it must be an int too.
int Next(int index) {
  if (index == std::numeric_limits<int>::max()) throw std::out_of_range("a position past the last one a list can hold");
  return index + 1;
}

}  // namespace

IndexRanges IndexRanges::Span(int begin, int end) {
  IndexRanges r;
  r.Append(begin, end);
  return r;
}

IndexRanges IndexRanges::One(int index) { return Span(index, Next(index)); }

bool IndexRanges::Contains(int index) const {
  // The first run that ends after the index holds it, or none does.
  const auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                                   [](int i, const IndexRun& run) { return i < run.end; });
  return it != runs_.end() && it->begin <= index;
}

void IndexRanges::Append(int begin, int end) {
  if (end <= begin) return;
  if (!runs_.empty() && begin < runs_.back().end) throw std::logic_error("positions appended out of order");
  if (!runs_.empty() && begin == runs_.back().end) {
    runs_.back().end = end;
  } else {
    runs_.push_back({begin, end});
  }
  count_ += end - begin;
}

void IndexRanges::Toggle(int index) {
  const int next = Next(index);
  auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                             [](int i, const IndexRun& run) { return i < run.end; });
  if (it != runs_.end() && it->begin <= index) {  // held: the run loses it, perhaps splitting in two
    const IndexRun run = *it;
    it = runs_.erase(it);
    if (next < run.end) it = runs_.insert(it, {next, run.end});
    if (run.begin < index) runs_.insert(it, {run.begin, index});
    --count_;
    return;
  }
  // Not held: a new run of one, joined with its neighbours where they touch it.
  it = runs_.insert(it, {index, next});
  if (it + 1 != runs_.end() && (it + 1)->begin == next) {
    it->end = (it + 1)->end;
    runs_.erase(it + 1);
  }
  if (it != runs_.begin() && (it - 1)->end == index) {
    (it - 1)->end = it->end;
    runs_.erase(it);
  }
  ++count_;
}

IndexRanges IndexRanges::Shifted(int by) const {
  IndexRanges r = *this;
  for (IndexRun& run : r.runs_) run.begin += by, run.end += by;
  return r;
}

IndexRanges IndexRanges::Clipped(int count) const {
  IndexRanges r;
  for (const IndexRun& run : runs_) {
    if (run.begin >= count) break;
    r.Append(run.begin, std::min(run.end, count));
  }
  return r;
}

std::vector<int> IndexRanges::Indices() const {
  std::vector<int> out;
  out.reserve(static_cast<size_t>(count_));
  for (const IndexRun& run : runs_)
    for (int i = run.begin; i < run.end; ++i) out.push_back(i);
  return out;
}

}  // namespace mavek

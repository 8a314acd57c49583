// Positions in a list as sorted, disjoint runs [begin, end): a selection, or where entries
// stand. A selection of a whole list of a million entries is one run.
#pragma once
#include <vector>

namespace mavek {

struct IndexRun {
  int begin = 0;
  int end = 0;  // one past the last
  bool operator==(const IndexRun&) const = default;
};

class IndexRanges {
 public:
  IndexRanges() = default;
  static IndexRanges Span(int begin, int end);  // empty when end <= begin
  // A position is below INT_MAX, as a list of int entries holds: another throws std::out_of_range.
  static IndexRanges One(int index);

  bool Empty() const { return runs_.empty(); }
  int Count() const { return count_; }  // positions held
  int First() const { return runs_.front().begin; }  // only when not empty
  int Last() const { return runs_.back().end - 1; }
  bool Contains(int index) const;  // a binary search over the runs
  const std::vector<IndexRun>& Runs() const { return runs_; }

  // Adds positions beyond every position held (a run touching the last one joins it).
  void Append(int begin, int end);
  void Toggle(int index);  // throws std::out_of_range as One does
  IndexRanges Shifted(int by) const;
  IndexRanges Clipped(int count) const;  // only the positions below count
  std::vector<int> Indices() const;

  bool operator==(const IndexRanges&) const = default;

 private:
  std::vector<IndexRun> runs_;
  int count_ = 0;
};

}  // namespace mavek

// Undo and redo of the queue's changes. Each change is one step that can be played both
// ways: entries put in or taken out (the records taken out are held by the step, not
// copied), entries moved by one place, or one record replaced. A step costs time in the
// queue's length plus the entries it touches.
//
// Budget: at most kMaxSteps steps, and at most kByteBudget bytes of records held by the
// steps, counted as each record's size with its caption's storage; the oldest steps go
// first. The newest step is always kept, so that any change, a clear of the whole queue
// included, can be undone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/queue/index_ranges.h"
#include "core/queue/queue.h"

namespace mavek {

class QueueHistory {
 public:
  static constexpr size_t kMaxSteps = 1000;
  static constexpr size_t kByteBudget = size_t{64} << 20;

  // What a change or its undoing touched: the entries to select (none when entries went
  // away) and the entry to make current.
  struct Touched {
    IndexRanges entries;
    int caret = -1;
  };

  // The changes, each made on the queue and recorded as a step; a change drops the steps
  // undone before it.
  Touched Insert(Queue& queue, const IndexRanges& where, std::vector<QueueEntry> entries);
  Touched Remove(Queue& queue, const IndexRanges& where);  // throws ListIndexError, changing nothing
  std::optional<Touched> Move(Queue& queue, const IndexRanges& where, int by);  // none: nothing moved
  Touched Replace(Queue& queue, int index, QueueEntry e);
  // Entries the queue took at its end by other ways (Add, a load, a recording): [from, to).
  void Appended(int from, int to);

  std::optional<Touched> Undo(Queue& queue);  // none: nothing to undo
  std::optional<Touched> Redo(Queue& queue);
  void Forget();  // the queue was emptied outside the history

  // Names the queue's present content: a state reached again by undo or redo has its
  // old name, and every new change gives a new one.
  uint64_t State() const { return cursor_ > 0 ? steps_[cursor_ - 1].id : baseState_; }
  size_t Steps() const { return steps_.size(); }
  size_t Bytes() const { return bytes_; }  // held by the steps, as the budget counts it

 private:
  struct Step {
    enum Kind { kSplice, kMove, kReplace } kind = kSplice;
    IndexRanges where;  // splice: the entries' positions while in the queue; move: their positions now
    std::vector<QueueEntry> held;  // splice: the entries while out of the queue; replace: the other record
    int by = 0;                    // move: the direction its next playing moves them
    uint64_t id = 0;
    size_t bytes = 0;
  };
  static Touched Play(Queue& queue, Step& step);  // undoes a step done, or redoes one undone
  static size_t Cost(const Step& step);
  Touched Record(Step step, Queue* play);  // keeps a new step, played first on `play` unless done already
  void Recount(Step& step);

  std::deque<Step> steps_;
  size_t cursor_ = 0;  // steps [0, cursor_) are done, the rest undone
  size_t bytes_ = 0;
  uint64_t baseState_ = 0;  // the state before the oldest step kept
  uint64_t nextId_ = 1;
};

}  // namespace mavek

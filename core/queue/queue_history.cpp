#include "core/queue/queue_history.h"

#include <algorithm>

#include "core/errors.h"

namespace mavek {

QueueHistory::Touched QueueHistory::Play(Queue& queue, Step& step) {
  switch (step.kind) {
    case Step::kSplice:
      if (step.held.empty()) {
        step.held = queue.Remove(step.where);
        return {{}, std::min(step.where.First(), queue.Count() - 1)};
      }
      queue.Insert(step.where, std::move(step.held));
      step.held.clear();
      return {step.where, step.where.Last()};
    case Step::kMove:
      queue.Move(step.where, step.by);
      step.where = step.where.Shifted(step.by);
      step.by = -step.by;
      return {step.where, step.where.Last()};
    case Step::kReplace:
      step.held.front() = queue.Replace(step.where.First(), std::move(step.held.front()));
      return {step.where, step.where.First()};
  }
  return {};
}

size_t QueueHistory::Cost(const Step& step) {
  size_t bytes = sizeof(Step) + step.where.Runs().size() * sizeof(IndexRun) + step.held.capacity() * sizeof(QueueEntry);
  for (const QueueEntry& e : step.held)
    if (e) bytes += sizeof(TQueueEvent) + e->Data.HeldBytes();  // its caption inside it, its extra data apart
  return bytes;
}

void QueueHistory::Recount(Step& step) {
  bytes_ -= step.bytes;
  step.bytes = Cost(step);
  bytes_ += step.bytes;
}

QueueHistory::Touched QueueHistory::Record(Step step, Queue* play) {
  while (steps_.size() > cursor_) {  // what was undone can no longer be redone
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  step.id = nextId_++;
  Touched touched = play ? Play(*play, step) : Touched{};
  step.bytes = Cost(step);
  bytes_ += step.bytes;
  steps_.push_back(std::move(step));
  cursor_ = steps_.size();
  while (steps_.size() > kMaxSteps || (steps_.size() > 1 && bytes_ > kByteBudget)) {
    baseState_ = steps_.front().id;
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --cursor_;
  }
  return touched;
}

QueueHistory::Touched QueueHistory::Insert(Queue& queue, const IndexRanges& where, std::vector<QueueEntry> entries) {
  if (where.Empty()) return {};
  Step step;
  step.where = where;
  step.held = std::move(entries);
  return Record(std::move(step), &queue);
}

QueueHistory::Touched QueueHistory::Remove(Queue& queue, const IndexRanges& where) {
  if (where.Empty()) return {};
  queue.At(where.First());  // positions with no entry fail before anything is recorded
  queue.At(where.Last());
  Step step;
  step.where = where;
  return Record(std::move(step), &queue);  // played as an insertion undone: the entries go into the step
}

std::optional<QueueHistory::Touched> QueueHistory::Move(Queue& queue, const IndexRanges& where, int by) {
  if (where.Empty() || (by < 0 ? where.First() <= 0 : where.Last() >= queue.Count() - 1)) return std::nullopt;
  Step step;
  step.kind = Step::kMove;
  step.where = where;
  step.by = by;
  return Record(std::move(step), &queue);
}

QueueHistory::Touched QueueHistory::Replace(Queue& queue, int index, QueueEntry e) {
  queue.At(index);  // an index with no entry fails before anything is recorded
  Step step;
  step.kind = Step::kReplace;
  step.where = IndexRanges::One(index);
  step.held.push_back(std::move(e));
  return Record(std::move(step), &queue);
}

void QueueHistory::Appended(int from, int to) {
  if (to <= from) return;
  Step step;
  step.where = IndexRanges::Span(from, to);
  Record(std::move(step), nullptr);  // done already: the entries are in the queue
}

std::optional<QueueHistory::Touched> QueueHistory::Undo(Queue& queue) {
  if (cursor_ == 0) return std::nullopt;
  Step& step = steps_[--cursor_];
  Touched touched = Play(queue, step);
  Recount(step);
  return touched;
}

std::optional<QueueHistory::Touched> QueueHistory::Redo(Queue& queue) {
  if (cursor_ == steps_.size()) return std::nullopt;
  Step& step = steps_[cursor_++];
  Touched touched = Play(queue, step);
  Recount(step);
  return touched;
}

void QueueHistory::Forget() {
  steps_.clear();
  cursor_ = 0;
  bytes_ = 0;
  baseState_ = nextId_++;
}

}  // namespace mavek

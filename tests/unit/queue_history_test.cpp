/*
 * Exercises sets of positions kept as half-open runs, queue edits made at such sets, and a history
 * that undoes and redoes those edits. Entries are pauses numbered by Param, so the order of a
 * queue can be compared as a plain list of ints. An edit hands removed entries over as owned
 * pointers, and the history keeps what a step took out so that undo can put it back. The last
 * tests fill the history past its step limit and its byte budget to see which steps go.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/errors.h"
#include "core/queue/queue_history.h"

namespace mavek {
namespace {

// A queue of pauses whose lengths name them: 0, 1, 2, ...
Queue Numbered(int count, const std::string& caption = " x") {
  Queue q;
  q.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) q.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, i, caption}));
  return q;
}

std::vector<int> Names(const Queue& q) {
  std::vector<int> out;
  for (int i = 0; i < q.Count(); ++i) out.push_back(q.At(i).Param);
  return out;
}

QueueEntry Pause(int name) { return std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, name, " x"}); }

std::vector<QueueEntry> Made(std::initializer_list<int> names) {
  std::vector<QueueEntry> out;
  for (int n : names) out.push_back(Pause(n));
  return out;
}

// Positions must be given in ascending order, because Append adds at the end and throws for a run
// that lies before it.
IndexRanges Of(std::initializer_list<int> positions) {
  IndexRanges r;
  for (int p : positions) r.Append(p, p + 1);
  return r;
}

TEST(IndexRanges, JoinsSplitsAndFinds) {
  IndexRanges r = Of({1, 2, 3, 7});
  EXPECT_EQ(r.Runs(), (std::vector<IndexRun>{{1, 4}, {7, 8}}));
  EXPECT_EQ(r.Count(), 4);
  for (int i = -1; i < 10; ++i) EXPECT_EQ(r.Contains(i), i == 1 || i == 2 || i == 3 || i == 7) << i;
  r.Toggle(2);
  EXPECT_EQ(r.Runs(), (std::vector<IndexRun>{{1, 2}, {3, 4}, {7, 8}}));
  r.Toggle(2);
  EXPECT_EQ(r.Runs(), (std::vector<IndexRun>{{1, 4}, {7, 8}}));
  // From [1, 4) and [7, 8): dropping 1 and 3 trims both ends to [2, 3), adding 6 joins the run at
  // 7 into [6, 8), and adding 0 makes a run of its own, since 1 is gone.
  r.Toggle(1);
  r.Toggle(3);
  r.Toggle(6);
  r.Toggle(0);
  EXPECT_EQ(r.Runs(), (std::vector<IndexRun>{{0, 1}, {2, 3}, {6, 8}}));
  EXPECT_EQ(r.Count(), 4);
  EXPECT_EQ(r.Indices(), (std::vector<int>{0, 2, 6, 7}));
  EXPECT_EQ(r.Clipped(7).Indices(), (std::vector<int>{0, 2, 6}));
  EXPECT_EQ(r.Shifted(1).Indices(), (std::vector<int>{1, 3, 7, 8}));
  EXPECT_THROW(r.Append(3, 4), std::logic_error);
}

// The last int is no position: a list of int entries ends before it, and there is no
// position after it to end a run.
TEST(IndexRanges, APositionPastTheLastAListHoldsIsRefused) {
  constexpr int kMax = std::numeric_limits<int>::max();
  EXPECT_THROW(IndexRanges::One(kMax), std::out_of_range);
  IndexRanges r = IndexRanges::One(kMax - 1);
  EXPECT_TRUE(r.Contains(kMax - 1));
  EXPECT_THROW(r.Toggle(kMax), std::out_of_range);
  EXPECT_EQ(r, IndexRanges::One(kMax - 1));
  r.Toggle(kMax - 1);
  EXPECT_TRUE(r.Empty());
}

TEST(QueueEdit, RemoveInsertAndMoveInOnePass) {
  struct Case {
    const char* what;
    std::vector<int> where;
    std::vector<int> removed, left;
    std::vector<int> up, down;  // after moving the entries at `where` by -1 and +1; empty: refused
  };
  // A run moves as a block and the entry it passes lands on its other side: {1, 2, 5} by -1 puts 0
  // behind 1 and 2, and 4 behind 5, giving 1 2 0 3 5 4 6 7. If one run would cross an end, the
  // whole move is refused.
  const Case cases[] = {
      {"one in the middle", {3}, {3}, {0, 1, 2, 4, 5, 6, 7}, {0, 1, 3, 2, 4, 5, 6, 7}, {0, 1, 2, 4, 3, 5, 6, 7}},
      {"a run and a single", {1, 2, 5}, {1, 2, 5}, {0, 3, 4, 6, 7}, {1, 2, 0, 3, 5, 4, 6, 7}, {0, 3, 1, 2, 4, 6, 5, 7}},
      {"the first", {0}, {0}, {1, 2, 3, 4, 5, 6, 7}, {}, {1, 0, 2, 3, 4, 5, 6, 7}},
      {"the last two", {6, 7}, {6, 7}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 6, 7, 5}, {}},
      {"every other", {1, 3, 5}, {1, 3, 5}, {0, 2, 4, 6, 7}, {1, 0, 3, 2, 5, 4, 6, 7}, {0, 2, 1, 4, 3, 6, 5, 7}},
      {"all", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    IndexRanges where;
    for (int p : c.where) where.Append(p, p + 1);
    Queue q = Numbered(8);
    std::vector<QueueEntry> out = q.Remove(where);
    std::vector<int> removed;
    for (const QueueEntry& e : out) removed.push_back(e->Param);
    EXPECT_EQ(removed, c.removed) << c.what;
    EXPECT_EQ(Names(q), c.left) << c.what;
    // Insert takes the positions the entries have afterwards, not gaps in the shortened queue, so
    // the set given to Remove puts them back unchanged.
    q.Insert(where, std::move(out));
    EXPECT_EQ(Names(q), Names(Numbered(8))) << c.what << ": put back where they were";
    for (int by : {-1, 1}) {
      Queue m = Numbered(8);
      const std::vector<int>& expected = by < 0 ? c.up : c.down;
      EXPECT_EQ(m.Move(where, by), !expected.empty()) << c.what << " by " << by;
      EXPECT_EQ(Names(m), expected.empty() ? Names(Numbered(8)) : expected) << c.what << " by " << by;
    }
  }
}

TEST(QueueEdit, PositionsPastTheEndChangeNothing) {
  Queue q = Numbered(3);
  // Position 1 exists and 3 does not, so the whole set has to be checked before anything is taken
  // out, or entry 1 would be lost.
  EXPECT_THROW(q.Remove(Of({1, 3})), ListIndexError);
  EXPECT_THROW(q.Insert(Of({5}), Made({9})), ListIndexError);
  EXPECT_THROW(q.Replace(3, Pause(9)), ListIndexError);
  EXPECT_EQ(Names(q), (std::vector<int>{0, 1, 2}));
}

TEST(QueueHistory, EveryChangeUndoesAndRedoes) {
  Queue q = Numbered(6);
  QueueHistory h;
  const uint64_t loaded = h.State();
  std::vector<std::vector<int>> states{Names(q)};
  std::vector<uint64_t> ids{loaded};
  auto keep = [&] {
    states.push_back(Names(q));
    ids.push_back(h.State());
  };

  // The steps below give 0 3 5, then 0 10 11 3 5, then 0 3 10 11 5, then 20 3 10 11 5, and last 20
  // 3 10 11 5 30.
  QueueHistory::Touched t = h.Remove(q, Of({1, 2, 4}));
  EXPECT_TRUE(t.entries.Empty());
  EXPECT_EQ(t.caret, 1);
  keep();
  t = h.Insert(q, Of({1, 2}), Made({10, 11}));
  EXPECT_EQ(t.entries, Of({1, 2}));
  keep();
  t = *h.Move(q, Of({1, 2}), 1);
  EXPECT_EQ(t.entries, Of({2, 3}));
  keep();
  EXPECT_FALSE(h.Move(q, Of({0}), -1)) << "nothing moves past the top, nothing is recorded";
  t = h.Replace(q, 0, Pause(20));
  EXPECT_EQ(t.entries, Of({0}));
  keep();
  q.Append(Pause(30));
  // Unlike the other changes, an append is made on the queue first and then reported as a
  // half-open range, here [5, 6).
  h.Appended(q.Count() - 1, q.Count());
  keep();
  EXPECT_EQ(states.back(), (std::vector<int>{20, 3, 10, 11, 5, 30}));

  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(h.Undo(q));
    EXPECT_EQ(Names(q), states[i - 1]) << "undo to state " << i - 1;
    // Undo brings back the id along with the entries, so equal ids stand for equal contents.
    EXPECT_EQ(h.State(), ids[i - 1]);
  }
  EXPECT_FALSE(h.Undo(q));
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(h.Redo(q));
    EXPECT_EQ(Names(q), states[i]) << "redo to state " << i;
    EXPECT_EQ(h.State(), ids[i]);
  }
  EXPECT_FALSE(h.Redo(q));

  // A change after undoing drops what was undone, and names a state never seen.
  h.Undo(q);
  h.Undo(q);
  // Two undone steps are waiting here. The removal discards them, and its id must differ from
  // theirs too, or a dropped state could be mistaken for the present one.
  h.Remove(q, Of({0}));
  EXPECT_FALSE(h.Redo(q));
  for (uint64_t id : ids) EXPECT_NE(h.State(), id);
}

// What a step holds is counted as held: a record holds its caption inside itself, so a
// caption of any length adds nothing beyond the record, which is counted whole.
TEST(QueueHistory, CountsTheRecordsItHoldsWhateverTheirCaptions) {
  auto heldBy = [](const std::string& caption) {
    Queue q = Numbered(1, caption);
    QueueHistory h;
    h.Remove(q, Of({0}));
    return h.Bytes();
  };
  const size_t bare = heldBy("");
  EXPECT_GE(bare, sizeof(TQueueEvent));
  for (size_t n = 1; n <= static_cast<size_t>(kCaptionMax); ++n)
    EXPECT_EQ(heldBy(std::string(n, 'x')), bare) << n << " characters, inside the record";
}

TEST(QueueHistory, KeepsItsBudgetDroppingTheOldestSteps) {
  Queue q = Numbered(1);
  QueueHistory h;
  for (size_t i = 0; i < QueueHistory::kMaxSteps + 5; ++i) h.Move(q, Of({0}), 1);  // refused: no step
  EXPECT_EQ(h.Steps(), 0u);
  for (size_t i = 0; i < QueueHistory::kMaxSteps + 5; ++i) h.Replace(q, 0, Pause(static_cast<int>(i)));
  EXPECT_EQ(h.Steps(), QueueHistory::kMaxSteps);
  int undone = 0;
  while (h.Undo(q)) ++undone;
  EXPECT_EQ(undone, static_cast<int>(QueueHistory::kMaxSteps));
  // The surviving steps start with the one that put in pause 5, and undoing it returns what it
  // replaced, pause 4.
  EXPECT_EQ(q.At(0).Param, 4) << "the five oldest replacements can no longer be undone";

  // Records held beyond the byte budget: older steps go, the newest stays whole.
  const int big = static_cast<int>(QueueHistory::kByteBudget / 64);
  Queue large = Numbered(big, std::string(kCaptionMax, 'x'));  // each caption stored apart
  QueueHistory g;
  g.Replace(large, 0, Pause(-1));
  // This one step holds all the large queue's records and exceeds the budget alone, so the
  // replacement before it is dropped. Undo therefore returns the entries with -1 still in front,
  // and nothing is left to undo after that.
  g.Remove(large, IndexRanges::Span(0, big));
  EXPECT_EQ(g.Steps(), 1u);
  EXPECT_GT(g.Bytes(), QueueHistory::kByteBudget);
  ASSERT_TRUE(g.Undo(large));
  EXPECT_EQ(large.Count(), big);
  EXPECT_EQ(large.At(0).Param, -1);
  EXPECT_FALSE(g.Undo(large));
}

TEST(QueueHistory, AStepsExtraDataCountsInTheBudget) {
  Queue q = Numbered(3);
  auto long_ = std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 7, " x"});
  long_->Data = StepData(std::string(QueueHistory::kByteBudget / 2, 'd'));
  QueueHistory h;
  h.Replace(q, 1, std::move(long_));  // the step holds the plain pause it replaced
  const size_t plain = h.Bytes();
  h.Remove(q, Of({1}));  // the next holds the long one
  EXPECT_GT(h.Bytes(), plain + QueueHistory::kByteBudget / 2);
  // Two small steps go on top of the removal, so the third undo below is the one that returns the
  // long entry to position 1.
  h.Replace(q, 0, std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 8, " x"}));
  h.Replace(q, 0, std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 9, " x"}));
  ASSERT_TRUE(h.Undo(q));
  ASSERT_TRUE(h.Undo(q));
  ASSERT_TRUE(h.Undo(q));
  EXPECT_EQ(q.At(1).Data.Bytes().size(), QueueHistory::kByteBudget / 2) << "the data comes back whole";
}

}  // namespace
}  // namespace mavek

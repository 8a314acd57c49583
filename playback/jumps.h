// A run's jumps: each one's label, found by name once before the run, and how many times
// each was taken since it last fell through.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/queue/queue.h"

namespace mavek {

// How the wait played last in the pass went; before any wait of a pass, neither.
enum class WaitOutcome : uint8_t { None, Held, Missed };

// A step that stops the run before it starts: its index and the message that names it.
struct JumpFault {
  int index;
  std::u16string text;
};

class JumpPlan {
 public:
  // Finds each jump's label. The first wrong step in the queue's order stops the run: a jump
  // to a name no label has, a second label of a name, a negative count, or a jump back over
  // no step that waits or sends input (a loop that would only spin).
  std::optional<JumpFault> Plan(const Queue& queue);
  // Every pass starts every count afresh.
  void StartPass();
  // The label's index of the jump at `index`, and the times it was taken.
  int Target(int index) const { return Find(index).target; }
  int64_t& Taken(int index) { return Find(index).taken; }

 private:
  struct Jump {
    int index;
    int target;
    int64_t taken;
  };
  Jump& Find(int index) const;
  mutable std::vector<Jump> jumps_;  // in the order of their indices: a queue holds few of them
};

}  // namespace mavek

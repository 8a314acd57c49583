/*
 * Resolves a queue's jumps to the indices of their labels before a run, and keeps the count each
 * jump has been taken. Plan walks the queue once to gather labels and jumps, then matches them,
 * since a jump may lead to a label further down. A fault leaves the plan empty. StartPass and Find
 * work on what Plan left in jumps_.
 */
#include "playback/jumps.h"

#include <algorithm>
#include <map>

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/jumps.h"

namespace mavek {
namespace {

std::u16string Named(std::string_view name) { return u"«" + Cp1251ToUtf16(name) + u"»"; }

}  // namespace

std::optional<JumpFault> JumpPlan::Plan(const Queue& queue) {
  jumps_.clear();
  struct Place {
    int index;
    int stepsBefore;  // the steps before it that wait or send input
  };
  std::map<std::string, Place> labels;
  std::vector<Place> jumps;
  std::optional<JumpFault> first;
  // Keeps the fault of the lowest index: a repeated label at index 7 is met in the first loop, yet
  // a bad jump at index 2, met later, replaces it.
  const auto fault = [&](int index, std::u16string what) {
    if (!first || index < first->index)
      first = JumpFault{index, u"\n\rШаг " + ToDecimal16(index + 1) + u": " + what + u". Воспроизведение не начато."};
  };
  int steps = 0;
  for (int i = 0; i < queue.Count(); ++i) {
    const TQueueEvent& e = queue.At(i);
    if (e.EventCode == ecLabel) {
      const auto [at, added] = labels.try_emplace(LabelKey(LabelNameOf(e)), Place{i, steps});
      if (!added)
        fault(i, u"метка " + Named(LabelNameOf(e)) + u" уже есть в шаге " + ToDecimal16(at->second.index + 1));
    } else if (e.EventCode == ecJump) {
      jumps.push_back({i, steps});
    } else {
      // Labels and jumps are not counted, so places with equal stepsBefore have only those between
      // them.
      ++steps;
    }
  }
  for (const Place& j : jumps) {
    const TQueueEvent& e = queue.At(j.index);
    const auto label = labels.find(LabelKey(LabelNameOf(e)));
    if (label == labels.end()) {
      fault(j.index, u"нет метки " + Named(LabelNameOf(e)));
    } else if (e.Param < 0) {
      fault(j.index, u"число переходов " + ToDecimal16(e.Param) + u" меньше нуля");
    } else if (label->second.index < j.index && label->second.stepsBefore == j.stepsBefore) {
      fault(j.index, u"между меткой " + Named(LabelNameOf(e)) +
                         u" и переходом к ней нет шага, который ждёт или вводит: такой цикл только занимал бы процессор");
    } else {
      jumps_.push_back({j.index, label->second.index, 0});
    }
  }
  if (first) jumps_.clear();
  return first;
}

void JumpPlan::StartPass() {
  for (Jump& jump : jumps_) jump.taken = 0;
}

// The binary search relies on Plan appending in queue order; index must be that of a jump Plan
// accepted.
JumpPlan::Jump& JumpPlan::Find(int index) const {
  return *std::lower_bound(jumps_.begin(), jumps_.end(), index, [](const Jump& j, int i) { return j.index < i; });
}

}  // namespace mavek

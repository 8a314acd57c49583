// What the labels and jumps keep in their records, and how they are named to the user. A
// label: its name in the caption behind the catalogue entry, the rest zero. A jump: the
// label's name likewise, the count in Param (0: no limit) and the condition in Extra[0].
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/record/event.h"

namespace mavek {

// A label's name: 1 to this many characters of code page 1251.
constexpr int kLabelNameMax = 40;
// The name the editor's label and jump open with, so that the two make a loop at once.
inline constexpr char16_t kNewLabelName[] = u"начало";

inline JumpCondition ConditionOf(const TQueueEvent& e) {
  return e.Extra[0] < kJumpConditions ? static_cast<JumpCondition>(e.Extra[0]) : JumpCondition::Always;
}

// The name a label holds, or the one a jump goes to (cp1251); empty without the catalogue entry.
std::string_view LabelNameOf(const TQueueEvent& e);
// A name as labels are found by it: letters folded as window titles fold them.
std::string LabelKey(std::string_view name);
// Why a name cannot be a label's, or empty when it can.
std::u16string LabelNameFault(std::string_view name);

TQueueEvent MakeLabel(std::string_view name);
TQueueEvent MakeJump(std::string_view name, JumpCondition condition, int32_t count);

// What the queue list adds to a jump whose label the queue lacks.
inline constexpr char16_t kNoSuchLabel[] = u" — нет такой метки";

// "всегда", "если дождались", "если не дождались" (cp1251).
std::string ConditionWords(JumpCondition condition);
// What a jump's label adds to its caption: " (если не дождались, 3 раза)", " (всегда, без ограничения)".
std::u16string JumpLabelTail(const TQueueEvent& e);

}  // namespace mavek

// The fields that every wait's panel has: its time limit, and for a wait whose byte 9 names
// a state, the list of the states in its row's words.
#pragma once
#include <optional>

#include "ui/components/components.h"

namespace mavek {

// A time limit in ms: 0 (none) or more.
bool IsLimit(const ui::Edit& field);

// The list holds the states of the kind `code`, the first chosen.
void ListStates(ui::ComboBox& combo, int code);
// The state that the list's text names, by the kind's words; nothing for another text.
std::optional<uint8_t> StateNamed(const ui::ComboBox& combo, int code);

}  // namespace mavek

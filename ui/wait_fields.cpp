/*
 * Fills and reads the fields that wait panels share; the state list is built from the kind's row
 * and its text is looked up in that same row.
 */
#include "ui/wait_fields.h"

#include "core/int_convert.h"
#include "core/record/kinds.h"

namespace mavek {

bool IsLimit(const ui::Edit& field) {
  // Text that gives no number is refused, as -1 is.
  const auto ms = TryStrToInt(field.Text());
  return ms && *ms >= 0;
}

void ListStates(ui::ComboBox& combo, int code) {
  const Kind& kind = KindOf(code);
  combo.Clear();
  for (int i = 0; i < kind.keeps.states; ++i) combo.AddItem(kind.states[i], static_cast<uint64_t>(i));
  combo.SetItemIndex(0);
}

std::optional<uint8_t> StateNamed(const ui::ComboBox& combo, int code) {
  const Kind& kind = KindOf(code);
  for (int i = 0; i < kind.keeps.states; ++i)
    if (combo.Text() == kind.states[i]) return static_cast<uint8_t>(i);
  return std::nullopt;
}

}  // namespace mavek

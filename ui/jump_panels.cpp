// The parameter panels of "Метка" and "Перейти к метке": what they show, check and make.
#include <set>

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/int_convert.h"
#include "core/record/jumps.h"
#include "core/record/labels.h"
#include "ui/parameter_box.h"

namespace mavek {
namespace {

// The condition the field names, by its items' texts; nothing for another text.
std::optional<JumpCondition> ConditionOfField(const ui::ComboBox& combo) {
  for (int i = 0; i < kJumpConditions; ++i)
    if (combo.Text() == Cp1251ToUtf16(ConditionWords(static_cast<JumpCondition>(i)))) return static_cast<JumpCondition>(i);
  return std::nullopt;
}

std::optional<ParamRefusal> NameRefused(const ui::Control& field, const std::u16string& name) {
  const std::u16string fault = LabelNameFault(Utf16ToCp1251(name));
  if (fault.empty()) return std::nullopt;
  return ParamRefusal{&field, u"\n\rИмя метки: " + fault + u"."};
}

}  // namespace

void ParameterBox::BindJumpPanels() {
  v_.clstJumpCondition.Clear();
  for (int i = 0; i < kJumpConditions; ++i)
    v_.clstJumpCondition.AddItem(Cp1251ToUtf16(ConditionWords(static_cast<JumpCondition>(i))), static_cast<uint64_t>(i));
  v_.clstJumpCondition.SetItemIndex(0);
  v_.clstJumpLabel.SetText(kNewLabelName);
  v_.clstJumpLabel.OnDropDown = [this](ui::Control*) { Guarded([&] { FillJumpLabels(); }); };
}

// The queue's labels, each name once in the order they stand; the text typed stays.
void ParameterBox::FillJumpLabels() {
  ui::ComboBox& combo = v_.clstJumpLabel;
  const std::u16string typed = combo.Text();
  combo.Clear();
  std::set<std::string> listed;
  for (int i = 0; i < queue_.Count(); ++i) {
    const TQueueEvent& e = queue_.At(i);
    if (e.EventCode == ecLabel && listed.insert(LabelKey(LabelNameOf(e))).second)
      combo.AddItem(Cp1251ToUtf16(LabelNameOf(e)), static_cast<uint64_t>(i));
  }
  combo.SetText(typed);
}

std::optional<ParamRefusal> ParameterBox::CheckLabelPanel() const { return NameRefused(v_.txtLabelName, v_.txtLabelName.Text()); }

std::optional<ParamRefusal> ParameterBox::CheckJumpPanel() const {
  if (auto refused = NameRefused(v_.clstJumpLabel, v_.clstJumpLabel.Text())) return refused;
  if (!ConditionOfField(v_.clstJumpCondition)) return ParamRefusal{&v_.clstJumpCondition};
  const auto count = TryStrToInt(v_.txtJumpCount.Text());
  if (!count || *count < 0) return ParamRefusal{&v_.txtJumpCount};
  return std::nullopt;
}

void ParameterBox::ViewJump(const TQueueEvent& e) {
  v_.clstJumpLabel.SetText(Cp1251ToUtf16(LabelNameOf(e)));
  v_.clstJumpCondition.SetItemIndex(static_cast<int>(ConditionOf(e)));
  v_.txtJumpCount.SetText(ToDecimal16(e.Param));
}

void ParameterBox::FillJump(TQueueEvent& e) {
  // The caption as FillFromPanel made it from the label's name.
  e.Param = StrToInt(v_.txtJumpCount.Text());
  e.Extra[0] = static_cast<uint8_t>(ConditionOfField(v_.clstJumpCondition).value_or(JumpCondition::Always));
}

}  // namespace mavek

#include "core/record/jumps.h"

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/encoding/title_pattern.h"
#include "core/record/labels.h"

namespace mavek {

std::string_view LabelNameOf(const TQueueEvent& e) { return CaptionText(e); }

std::string LabelKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(Cp1251Lower(static_cast<unsigned char>(c)));
  return key;
}

std::u16string LabelNameFault(std::string_view name) {
  if (name.empty()) return u"у метки должно быть имя";
  if (name.size() > static_cast<size_t>(kLabelNameMax))
    return u"имя метки длиннее " + ToDecimal16(kLabelNameMax) + u" знаков: в нём " +
           ToDecimal16(static_cast<int64_t>(name.size()));
  return {};
}

TQueueEvent MakeLabel(std::string_view name) { return {0, 0, ecLabel, 0, MakeCaption(ecLabel, name)}; }

TQueueEvent MakeJump(std::string_view name, JumpCondition condition, int32_t count) {
  TQueueEvent e{0, 0, ecJump, count, MakeCaption(ecJump, name)};
  e.Extra[0] = static_cast<uint8_t>(condition);
  return e;
}

std::string ConditionWords(JumpCondition condition) {
  return Utf16ToCp1251(KindOf(ecJump).states[static_cast<size_t>(condition)]);
}

namespace {

// "1 раз", "3 раза", "5 раз", "12 раз", "22 раза".
std::string Times(int64_t n) {
  const int64_t last = n % 10, lastTwo = n % 100;
  const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
  return ToDecimal(n) + Utf16ToCp1251(few ? u" раза" : u" раз");
}

}  // namespace

std::u16string JumpLabelTail(const TQueueEvent& e) {
  const std::string count = e.Param == 0 ? Utf16ToCp1251(u"без ограничения") : Times(e.Param);
  return Cp1251ToUtf16(" (" + ConditionWords(ConditionOf(e)) + ", " + count + ")");
}

}  // namespace mavek

/*
 * Builds the cp1251 caption kept in an event, finds the carried text in it again, and makes the
 * label for lists. Reading the text back relies on the prefix that MakeCaption writes, while
 * ListedLabel works in UTF-16 and adds the event's numbers behind the caption.
 */
#include "core/record/labels.h"

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/jumps.h"
#include "core/record/waits.h"

namespace mavek {

// The code must be known: for any other, CatalogueEntry throws std::out_of_range before KindOf
// indexes the table.
std::string MakeCaption(int code, std::string_view text) {
  std::string caption = CatalogueEntry(code).substr(0, kCaptionMax);
  if (KindOf(code).captionText) {
    caption += ": ";
    caption += text;
  }
  if (caption.size() > static_cast<size_t>(kCaptionMax)) caption.resize(kCaptionMax);
  return caption;
}

std::string_view CaptionText(const TQueueEvent& e) {
  const std::string prefix = CatalogueEntry(e.EventCode).substr(0, kCaptionMax) + ": ";
  if (!e.Caption.starts_with(prefix)) return {};
  return std::string_view(e.Caption).substr(prefix.size());
}

std::string_view TypedText(std::string_view caption) {
  const std::string& name = EventNames()[ecTypeText];
  const size_t found = caption.find(name);
  // Positions as the caption's characters count them, from 1; 0 when the name is missing.
  const size_t p = found == std::string_view::npos ? 0 : found + 1;
  // In " Набрать текст: abc" the name is found at index 1, so p is 2 and start is 2 + 13 + 2 = 17,
  // the position of "a".
  const size_t start = p + name.size() + 2;
  return start > caption.size() ? std::string_view() : caption.substr(start - 1);
}

std::u16string ListedLabel(const TQueueEvent& e) {
  std::u16string label = Cp1251ToUtf16(e.Caption.str());
  if (!IsKnownCode(e.EventCode)) return label;
  const Kind& kind = KindOf(e.EventCode);
  // Pointer rows leave param at None, so their coordinates have to be added before the switch.
  if (kind.cls == KindClass::Pointer) return label + u": X=" + ToDecimal16(e.X) + u"; Y=" + ToDecimal16(e.Y);
  switch (kind.param) {
    case ParamUse::Lines:
    case ParamUse::Milliseconds: return label + u": " + ToDecimal16(e.Param);
    case ParamUse::WindowHandle: return label + u" [" + ToDecimal16(e.Param) + u"]";
    case ParamUse::TimeLimit: return label + WaitLabelTail(e);
    case ParamUse::Count: return label + JumpLabelTail(e);
    case ParamUse::None:
    case ParamUse::Combo: break;
  }
  return label;
}

std::string EventLabel(const TQueueEvent& e) { return Utf16ToCp1251(ListedLabel(e)); }

}  // namespace mavek

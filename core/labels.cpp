/*
 * Builds captions, takes their text back out, and adds coordinates or parameters to them for the
 * list.
 */
#include "core/labels.h"

#include "core/decimal.h"
#include "core/waits.h"

namespace mavek {

std::string MakeCaption(int code, std::string_view text) {
  std::string caption = CatalogueEntry(code).substr(0, kCaptionMax);
  if (KindOf(code).captionText) {
    caption += ": ";
    caption += text;
  }
  // In cp1251 a character is one byte, so the cut never splits one.
  if (caption.size() > static_cast<size_t>(kCaptionMax)) caption.resize(kCaptionMax);
  return caption;
}

std::string_view CaptionText(const TQueueEvent& e) {
  // This prefix must be built just as MakeCaption builds it, or the text is not found. The result
  // points into e.Caption and is valid only while that string is unchanged.
  const std::string prefix = CatalogueEntry(e.EventCode).substr(0, kCaptionMax) + ": ";
  if (!e.Caption.starts_with(prefix)) return {};
  return std::string_view(e.Caption).substr(prefix.size());
}

std::string EventLabel(const TQueueEvent& e) {
  // Tested first because KindOf indexes its table without a check.
  if (!IsKnownCode(e.EventCode)) return e.Caption;
  const Kind& kind = KindOf(e.EventCode);
  if (kind.cls == KindClass::Pointer) return e.Caption + ": X=" + ToDecimal(e.X) + "; Y=" + ToDecimal(e.Y);
  switch (kind.param) {
    case ParamUse::Lines:
    case ParamUse::Milliseconds: return e.Caption + ": " + ToDecimal(e.Param);
    case ParamUse::WindowHandle: return e.Caption + " [" + ToDecimal(e.Param) + "]";
    case ParamUse::TimeLimit: return e.Caption + WaitLabelTail(e);
    case ParamUse::None:
    case ParamUse::Combo: break;
  }
  return e.Caption;
}

}  // namespace mavek

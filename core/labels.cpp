#include "core/labels.h"

#include "core/decimal.h"

namespace mavek {

std::string MakeCaption(int code, std::string_view text) {
  std::string caption = CatalogueEntry(code).substr(0, kCaptionMax);
  if (KindOf(code).captionText) {
    caption += ": ";
    caption += text;
  }
  if (caption.size() > static_cast<size_t>(kCaptionMax)) caption.resize(kCaptionMax);
  return caption;
}

std::string EventLabel(const TQueueEvent& e) {
  if (!IsKnownCode(e.EventCode)) return e.Caption;
  const Kind& kind = KindOf(e.EventCode);
  if (kind.cls == KindClass::Pointer) return e.Caption + ": X=" + ToDecimal(e.X) + "; Y=" + ToDecimal(e.Y);
  switch (kind.param) {
    case ParamUse::Lines:
    case ParamUse::Milliseconds: return e.Caption + ": " + ToDecimal(e.Param);
    case ParamUse::WindowHandle: return e.Caption + " [" + ToDecimal(e.Param) + "]";
    case ParamUse::None:
    case ParamUse::Combo: break;
  }
  return e.Caption;
}

}  // namespace mavek

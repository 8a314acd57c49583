#include "core/labels.h"

namespace mavek {

std::string ToDecimal(int64_t v) { return std::to_string(v); }

std::u16string ToDecimal16(int64_t v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

std::string MakeCaption(int code, std::string_view text) {
  std::string caption = CatalogueEntry(code).substr(0, kCaptionMax);
  if (code == ecKeys || code == ecTypeText || IsWindowEvent(code)) {
    caption += ": ";
    caption += text;
  }
  if (caption.size() > static_cast<size_t>(kCaptionMax)) caption.resize(kCaptionMax);
  return caption;
}

std::string EventLabel(const TQueueEvent& e) {
  const int code = e.EventCode;
  if (IsPointerEvent(code)) return e.Caption + ": X=" + ToDecimal(e.X) + "; Y=" + ToDecimal(e.Y);
  if (code == ecWheel || code == ecPause) return e.Caption + ": " + ToDecimal(e.Param);
  if (IsWindowEvent(code)) return e.Caption + " [" + ToDecimal(e.Param) + "]";
  return e.Caption;
}

}  // namespace mavek

#include "core/record/waits.h"

#include <stdexcept>

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/int_convert.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/picture_step.h"

namespace mavek {

std::string ColourText(uint32_t colour) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "#";
  for (int i = 0; i < 3; ++i) {  // red, green, blue: the low byte first
    const unsigned b = (colour >> (8 * i)) & 0xFF;
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

std::optional<uint32_t> ColourFromText(std::u16string_view text) {
  if (text.size() != 7 || text[0] != u'#') return std::nullopt;
  uint32_t rgb = 0;
  for (char16_t c : text.substr(1)) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    rgb = rgb << 4 | static_cast<uint32_t>(d);
  }
  return (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

bool PatternMatchesAnyTitle(std::string_view pattern) { return pattern.find_first_not_of('*') == std::string_view::npos; }

bool WaitsForAnyWindow(const TQueueEvent& e) { return e.EventCode == ecWaitWindow && PatternMatchesAnyTitle(CaptionText(e)); }

std::string PatternForTitle(std::string_view title, int room) {
  if (room < 1 || title.size() <= static_cast<size_t>(room)) return std::string(title);
  return std::string(title.substr(0, static_cast<size_t>(room) - 1)) + '*';
}

std::string WindowWaitCaption(std::string_view pattern) {
  return MakeCaption(ecWaitWindow, PatternForTitle(pattern, CaptionRoom(ecWaitWindow)));
}

TQueueEvent WindowWait(std::string_view title, WindowState state, int32_t originX, int32_t originY, bool relative) {
  TQueueEvent e{originX, originY, ecWaitWindow, kNewWaitLimitMs, WindowWaitCaption(title)};
  e.Extra[0] = static_cast<uint8_t>(state);
  e.Extra[1] = relative ? kRelativePoints : 0;
  return e;
}

std::string SecondsText(int64_t ms) {
  std::string out = ToDecimal(ms / 1000);
  if (int64_t rest = ms % 1000) {
    std::string digits = ToDecimal(1000 + rest).substr(1);  // three digits, leading zeros kept
    while (digits.back() == '0') digits.pop_back();
    out += "," + digits;
  }
  return out + Utf16ToCp1251(u" с");
}

std::string StateWord(WindowState state) { return Utf16ToCp1251(KindOf(ecWaitWindow).states[static_cast<size_t>(state)]); }

namespace {

// The state byte 9 names, by the kind's states; one past them reads as the first.
size_t StateIndex(const TQueueEvent& e) {
  const Kind& kind = KindOf(e.EventCode);
  return e.Extra[0] < kind.keeps.states ? e.Extra[0] : 0;
}

// What {name} stands for in a wait's texts.
std::u16string Piece(std::u16string_view name, const TQueueEvent& e) {
  if (name == u"point") return u"X=" + ToDecimal16(e.X) + u"; Y=" + ToDecimal16(e.Y);
  if (name == u"colour") return Cp1251ToUtf16(ColourText(WaitedColour(e)));
  if (name == u"tolerance") return e.Tolerance ? u" \u00B1" + ToDecimal16(e.Tolerance) : std::u16string();  // plus-minus
  if (name == u"state") return KindOf(e.EventCode).states[StateIndex(e)];
  if (name == u"element") return Cp1251ToUtf16(ElementWhat(ElementOf(e)));
  if (name == u"class") return Cp1251ToUtf16(ElementKind(ElementOf(e)));
  if (name == u"title") return u"\u00AB" + Cp1251ToUtf16(CaptionText(e)) + u"\u00BB";  // in guillemets
  if (name == u"size") {  // a picture's, e.g. 32×32
    const auto picture = PictureOf(e);
    return picture ? ToDecimal16(picture->image.width) + u"\u00D7" + ToDecimal16(picture->image.height) : u"?";
  }
  if (name == u"where") return LooksInWindow(e) ? u" в окне" : u"";
  if (name == u"limit") return e.Param <= 0 ? u"без срока" : Cp1251ToUtf16(SecondsText(e.Param));
  throw std::logic_error("no piece {" + Utf16ToCp1251(name) + "} in a wait's text");
}

// The text with its pieces put in.
std::u16string Filled(std::u16string_view text, const TQueueEvent& e) {
  std::u16string out;
  for (size_t open; (open = text.find(u'{')) != std::u16string_view::npos;) {
    const size_t close = text.find(u'}', open);
    if (close == std::u16string_view::npos) throw std::logic_error("a wait's text with an open {");
    out += text.substr(0, open);
    out += Piece(text.substr(open + 1, close - open - 1), e);
    text.remove_prefix(close + 1);
  }
  return out += text;
}

}  // namespace

std::u16string WaitLabelTail(const TQueueEvent& e) {
  std::u16string tail = Filled(KindOf(e.EventCode).label, e);
  return MayMiss(e) ? tail + kMayMissLabel : tail;
}

std::u16string WaitFailedText(const TQueueEvent& e) {
  const Kind& kind = KindOf(e.EventCode);
  const char16_t* text = kind.keeps.states ? kind.missed[StateIndex(e)] : nullptr;
  return u"\n\r" + Filled(text ? text : kind.missed[0], e);
}

}  // namespace mavek

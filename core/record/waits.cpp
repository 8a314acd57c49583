/*
 * Builds the captions, labels and messages of wait steps, and turns colours to text and back.
 * Labels and failure messages take one path: a template from the kind's row goes through Filled,
 * which asks Piece what each {name} stands for in the event. Titles go through PatternForTitle
 * before they are stored, so that a long one is cut to fit. A template with an unknown name or an
 * open brace throws std::logic_error.
 */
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
  // Red and blue change places, green stays: "#FF8000" is gathered as 0xFF8000 and returned as
  // 0x0080FF.
  return (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

bool PatternMatchesAnyTitle(std::string_view pattern) { return pattern.find_first_not_of('*') == std::string_view::npos; }

bool WaitsForAnyWindow(const TQueueEvent& e) {
  // The code is checked first, so that KindOf is asked only for a code in the table.
  return IsKnownCode(e.EventCode) && KindOf(e.EventCode).words == Words::WaitWindow &&
         PatternMatchesAnyTitle(CaptionText(e));
}

std::string PatternForTitle(std::string_view title, int room) {
  // A title that just fits is kept whole. With room for 5, "Document" becomes "Docu*": the star
  // takes the last byte. A room below 1 is turned away here, before it is cast to an unsigned
  // size.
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
  // 1050 ms leaves 50; 1000 + 50 gives "050", trimmed to "05", so the text is "1,05 с". Whole
  // seconds get no comma. A positive rest has a digit other than zero, which ends the trimming.
  if (int64_t rest = ms % 1000) {
    std::string digits = ToDecimal(1000 + rest).substr(1);  // three digits, leading zeros kept
    while (digits.back() == '0') digits.pop_back();
    out += "," + digits;
  }
  return out + Utf16ToCp1251(u" с");
}

namespace {

// The state byte 9 names, by the kind's states; one past them reads as the first.
size_t StateIndex(const TQueueEvent& e) {
  const Kind& kind = KindOf(e.EventCode);
  return e.Extra[0] < kind.keeps.states ? e.Extra[0] : 0;
}

// What {name} stands for in a wait's texts, of the record's cp1251 and the element's UTF-16.
std::u16string Piece(std::u16string_view name, const TQueueEvent& e) {
  if (name == u"element") return ElementWhat(ElementOf(e));
  if (name == u"class") return ElementKind(ElementOf(e));
  if (name == u"state") return KindOf(e.EventCode).states[StateIndex(e)];
  // Must come before the general {limit} branch below, which would print 0 as a number of seconds.
  if (name == u"limit" && e.Param <= 0) return u"без срока";
  if (name == u"size") {  // a picture's, e.g. 32×32
    const auto picture = PictureOf(e);
    return picture ? ToDecimal16(picture->image.width) + u"\u00D7" + ToDecimal16(picture->image.height) : u"?";
  }
  if (name == u"where") return LooksInWindow(e) ? u" в окне" : u"";
  // The pieces from here on are built in cp1251, as the caption is, and converted once at the end.
  std::string piece;
  if (name == u"point") piece = "X=" + ToDecimal(e.X) + "; Y=" + ToDecimal(e.Y);
  else if (name == u"colour") piece = ColourText(WaitedColour(e));
  else if (name == u"tolerance") piece = e.Tolerance ? " \xB1" + ToDecimal(e.Tolerance) : std::string();  // plus-minus
  else if (name == u"title") piece = "\xAB" + std::string(CaptionText(e)) + "\xBB";  // in guillemets
  else if (name == u"limit") piece = SecondsText(e.Param);
  else throw std::logic_error("no piece {" + Utf16ToCp1251(name) + "} in a wait's text");
  return Cp1251ToUtf16(piece);
}

// The text with its pieces put in.
std::u16string Filled(std::u16string_view text, const TQueueEvent& e) {
  std::u16string out;
  for (size_t open; (open = text.find(u'{')) != std::u16string_view::npos;) {
    const size_t close = text.find(u'}', open);
    if (close == std::u16string_view::npos) throw std::logic_error("a wait's text with an open {");
    out += text.substr(0, open);
    out += Piece(text.substr(open + 1, close - open - 1), e);
    // Only the template is searched further, not the piece just added, so a brace in a window's
    // title stays plain text.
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
  // A kind without states, or a state with no message of its own, uses the first message.
  const char16_t* text = kind.keeps.states ? kind.missed[StateIndex(e)] : nullptr;
  return u"\n\r" + Filled(text ? text : kind.missed[0], e);
}

}  // namespace mavek

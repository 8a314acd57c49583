#include "core/waits.h"

#include "core/cp1251.h"
#include "core/decimal.h"
#include "core/int_convert.h"
#include "core/labels.h"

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
  // Swaps red and blue, the reverse of the order ColourText writes: "#FF8000" is read as 0xFF8000
  // and returned as 0x0080FF.
  return (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// An empty pattern also gives npos, so it counts as matching any title.
bool PatternMatchesAnyTitle(std::string_view pattern) { return pattern.find_first_not_of('*') == std::string_view::npos; }

bool WaitsForAnyWindow(const TQueueEvent& e) { return e.EventCode == ecWaitWindow && PatternMatchesAnyTitle(CaptionText(e)); }

// The star takes one character of the room: ABCDEF with room 4 becomes ABC*. A title that just
// fits gets no star, and a room below 1 returns the title uncut.
std::string PatternForTitle(std::string_view title, int room) {
  if (room < 1 || title.size() <= static_cast<size_t>(room)) return std::string(title);
  return std::string(title.substr(0, static_cast<size_t>(room) - 1)) + '*';
}

std::string WindowWaitCaption(std::string_view pattern) {
  return MakeCaption(ecWaitWindow, PatternForTitle(pattern, CaptionRoom(ecWaitWindow)));
}

TQueueEvent WindowWait(std::string_view title, WindowState state, int32_t originX, int32_t originY, bool relative) {
  // The braces set X, Y, the code, the limit and the caption; the state and the flag go into Extra
  // afterwards.
  TQueueEvent e{originX, originY, ecWaitWindow, kNewWaitLimitMs, WindowWaitCaption(title)};
  e.Extra[0] = static_cast<uint8_t>(state);
  e.Extra[1] = relative ? kRelativePoints : 0;
  return e;
}

std::string SecondsText(int64_t ms) {
  std::string out = ToDecimal(ms / 1000);
  if (int64_t rest = ms % 1000) {
    // Adding 1000 keeps the leading zeros: for 1050 ms the rest 50 gives "1050", then "050", then
    // "05", so the text reads 1,05 с. The rest is not zero here, so the loop that strips zeros
    // stops at another digit.
    std::string digits = ToDecimal(1000 + rest).substr(1);  // three digits, leading zeros kept
    while (digits.back() == '0') digits.pop_back();
    out += "," + digits;
  }
  return out + Utf16ToCp1251(u" с");
}

std::string StateWord(WindowState state) {
  switch (state) {
    case WindowState::InFront: return Utf16ToCp1251(u"впереди");
    case WindowState::Closes: return Utf16ToCp1251(u"закроется");
    case WindowState::Appears: break;
  }
  // Appears shares this return with values outside the enum, so the function has a result for any
  // state.
  return Utf16ToCp1251(u"появится");
}

namespace {

// Zero and negative limits both read as no limit, so SecondsText gets only positive values from
// here.
std::string LimitText(int32_t ms) { return ms <= 0 ? Utf16ToCp1251(u"без срока") : SecondsText(ms); }

std::string PointText(const TQueueEvent& e) { return "X=" + ToDecimal(e.X) + "; Y=" + ToDecimal(e.Y); }

}  // namespace

// Events other than a colour's wait are described as a window's wait, so the caller should pass
// only waiting steps.
std::string WaitLabelTail(const TQueueEvent& e) {
  if (e.EventCode == ecWaitColour) {
    std::string tail = ": " + PointText(e) + ", " + ColourText(WaitedColour(e));
    // A tolerance of 0 is left out of the label.
    if (e.Tolerance) tail += " \xB1" + ToDecimal(e.Tolerance);  // cp1251 plus-minus
    return tail + " (" + LimitText(e.Param) + ")";
  }
  return " (" + StateWord(WaitedState(e)) + ", " + LimitText(e.Param) + ")";
}

std::u16string WaitFailedText(const TQueueEvent& e) {
  // Prepared once in UTF-16, as each message below ends with it.
  const std::u16string limit = Cp1251ToUtf16(" (" + LimitText(e.Param) + ")");
  if (e.EventCode == ecWaitColour)
    return u"\n\rНе дождались цвета " + Cp1251ToUtf16(ColourText(WaitedColour(e)) + " (" + PointText(e) + ")") + limit;
  const std::u16string title = u"«" + Cp1251ToUtf16(CaptionText(e)) + u"»";
  switch (WaitedState(e)) {
    case WindowState::InFront: return u"\n\rНе дождались окна " + title + u" впереди" + limit;
    case WindowState::Closes: return u"\n\rНе дождались, пока закроется окно " + title + limit;
    case WindowState::Appears: break;
  }
  return u"\n\rНе дождались окна " + title + limit;
}

}  // namespace mavek

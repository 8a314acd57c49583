// Reading the text form: line by line, each error with its line and column.
#include <algorithm>
#include <array>
#include <optional>

#include "core/cp1251.h"
#include "core/int_convert.h"
#include "core/key_names.h"
#include "core/decimal.h"
#include "core/labels.h"
#include "core/queue_text.h"
#include "core/queue_text_words.h"
#include "core/waits.h"
#include "core/record_io.h"
#include "core/utf8.h"

namespace mavek {
namespace {

using namespace queue_text;

// Thrown by the parsers below and caught in ParseLines, which turns the byte offset into a column
// counted in characters.
struct Failure {
  size_t pos;  // byte in the line
  std::u16string what;
};

std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// A decimal int32 ("-5") or up to eight hex digits after "0x", taken as 32 bits ("0xFFFFFFFF" is -1).
std::optional<int32_t> ParseNumber(std::string_view w, size_t at, const char16_t* what) {
  // For a decimal word, no value means that it is not a number, and the caller words the message;
  // a number out of range throws from here.
  if (w.empty()) return std::nullopt;
  // A bare "0x" is not taken as hex: it goes on to the decimal loop and fails there at the "x".
  const bool hex = w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X');
  if (hex) {
    uint64_t v = 0;
    for (size_t i = 2; i < w.size(); ++i) {
      const char c = w[i];
      const int d = HexDigit(static_cast<unsigned char>(c));
      if (d < 0) throw Failure{at, u"ожидается " + std::u16string(what) + u", целое число, а не «" + U(w) + u"»"};
      // Eight digits fill indexes 2 to 9, so a ninth is refused even after leading zeros, and v
      // cannot outgrow 32 bits.
      if (i >= 10) throw Failure{at, u"число " + U(w) + u" вне пределов 0x0..0xFFFFFFFF"};
      v = v * 16 + static_cast<uint64_t>(d);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  const size_t digits = w[0] == '-' ? 1 : 0;
  if (digits == w.size()) return std::nullopt;
  int64_t v = 0;
  for (size_t i = digits; i < w.size(); ++i) {
    if (w[i] < '0' || w[i] > '9') return std::nullopt;
    // Once v passes 2147483648 it is out of range for either sign, so it stops growing and cannot
    // overflow however long the word is; the remaining characters are still checked. 2147483648
    // itself must be kept, because "-2147483648" is valid.
    if (v <= 2147483648LL) v = v * 10 + (w[i] - '0');
  }
  if (digits) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) throw Failure{at, u"число " + U(w) + u" вне пределов -2147483648..2147483647"};
  return static_cast<int32_t>(v);
}

// The bytes that end a word.
constexpr auto kEndsWord = [] {
  // Bytes from 0x80 up do not end a word, so a word in Cyrillic is taken whole and can be quoted
  // whole in an error.
  std::array<bool, 256> ends{};
  for (int c = 0; c < 0x20; ++c) ends[c] = true;
  for (const char c : {' ', '"', '#', '|', '\x7F'}) ends[static_cast<uint8_t>(c)] = true;
  return ends;
}();

// A cursor over one line, which must already be well-formed UTF-8. The readers skip leading blanks
// and leave pos_ just behind what they took, so a caller finds where a word began as pos() minus
// its size. The words returned are views into the line and live no longer than its text.
class LineParser {
 public:
  explicit LineParser(std::string_view line) : s_(line) {}

  void SkipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size() || s_[pos_] == '#';
  }
  size_t pos() const { return pos_; }

  // A run up to a blank, quote, comment or bar; controls stop it too.
  std::string_view Word() {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < s_.size() && !kEndsWord[static_cast<uint8_t>(s_[pos_])]) ++pos_;
    // An empty word before a quote, comment, bar or the line's end is left for the caller to
    // judge; what else stops a word at its first byte is a control character, refused here.
    if (pos_ == start && pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '#' && s_[pos_] != '|') {
      std::string code = "U+";
      AppendHexDigits(static_cast<uint8_t>(s_[pos_]), 4, code);
      throw Failure{pos_, u"недопустимый знак " + U(code)};
    }
    return s_.substr(start, pos_ - start);
  }

  // A word that must be there; `what` names it for the message.
  std::string_view Required(const char16_t* what) {
    const std::string_view w = Word();
    if (w.empty()) throw Failure{pos_, u"не хватает: " + std::u16string(what)};
    return w;
  }

  int32_t Number(const char16_t* what) {
    const std::string_view w = Required(what);
    const size_t at = pos_ - w.size();
    if (auto v = ParseNumber(w, at, what)) return *v;
    throw Failure{at, u"ожидается " + std::u16string(what) + u", целое число, а не «" + U(w) + u"»"};
  }

  // A text in double quotes, appended to `out` as cp1251 bytes.
  void Quoted(const char16_t* what, std::string& out) {
    SkipBlanks();
    if (pos_ >= s_.size() || s_[pos_] != '"') throw Failure{pos_, u"ожидается " + std::u16string(what) + u" в двойных кавычках"};
    // Kept so that a missing closing quote is reported at the opening one, not at the line's end.
    const size_t open = pos_++;
    while (true) {
      // Plain ASCII is the same byte in code page 1251: a run of it is copied at once.
      const size_t run = pos_;
      while (pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '\\' && static_cast<uint8_t>(s_[pos_]) < 0x80) ++pos_;
      out.append(s_, run, pos_ - run);
      if (pos_ >= s_.size()) throw Failure{open, u"кавычка не закрыта до конца строки"};
      const char c = s_[pos_];
      if (c == '"') {
        ++pos_;
        return;
      }
      if (c == '\\') {
        const size_t at = pos_++;
        // A backslash at the very end of the line gives a zero here and ends in the default case
        // as an unknown escape.
        const char n = pos_ < s_.size() ? s_[pos_] : '\0';
        size_t after = pos_;
        if (n) DecodeUtf8(s_, after);  // the whole character, for the message
        // Steps over one byte only, which is enough for the known escapes; the limit keeps pos_
        // inside the line when the backslash came last.
        pos_ = std::min(pos_ + 1, s_.size());
        switch (n) {
          case 'n': out.push_back('\n'); break;
          case 'r': out.push_back('\r'); break;
          case 't': out.push_back('\t'); break;
          case '"': out.push_back('"'); break;
          case '\\': out.push_back('\\'); break;
          case 'x': {
            const auto hexd = [&](size_t i) { return i < s_.size() ? HexDigit(static_cast<unsigned char>(s_[i])) : -1; };
            // A position past the line's end counts as a bad digit, so a cut-off "\x4" is refused.
            // "\x41" gives 4 * 16 + 1 = 65, the letter A; the byte is stored as it is, without a
            // code page lookup.
            const int hi = hexd(pos_), lo = hexd(pos_ + 1);
            if (hi < 0 || lo < 0) throw Failure{at, u"за \\x должны идти две шестнадцатеричные цифры"};
            out.push_back(static_cast<char>(hi * 16 + lo));
            pos_ += 2;
            break;
          }
          default:
            throw Failure{at, u"неизвестная замена «\\" + U(s_.substr(at + 1, after - at - 1)) +
                                  u"»: известны \\\", \\\\, \\n, \\r, \\t и \\xHH"};
        }
        continue;
      }
      const size_t at = pos_;
      const int32_t cp = DecodeUtf8(s_, pos_);  // the line is well-formed
      // Larger code points must be refused before the cast to 16 bits: U+10041 would be cut to
      // 0x0041 and pass as the letter A.
      const int b = cp < 0x10000 ? Cp1251Byte(static_cast<char16_t>(cp)) : -1;
      if (b < 0) {
        std::string code = "U+";
        AppendHexDigits(static_cast<uint32_t>(cp), cp < 0x10000 ? 4 : 6, code);
        throw Failure{at, u"знака " + U(code) + u" нет в кодовой странице 1251; байт можно задать как \\xHH"};
      }
      out.push_back(static_cast<char>(b));
    }
  }

  bool Bar() {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == '|') {
      ++pos_;
      return true;
    }
    return false;
  }

  // "name=" in the marked part; pos_ stays behind "=".
  std::string_view FieldName() {
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] >= 'a' && s_[pos_] <= 'z') ++pos_;
    // The "=" must follow the name directly, so "x =5" is refused.
    if (pos_ >= s_.size() || s_[pos_] != '=' || pos_ == start)
      throw Failure{start, u"ожидается поле x=, y=, param= или caption="};
    // The length is taken from pos_ before the increment, so the name leaves out "=" while the
    // cursor moves past it.
    return s_.substr(start, pos_++ - start);
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

std::u16string Dec(int64_t v) { return ToDecimal16(v); }

// The key a word names, in any case, or -1.
int KeyByWord(std::string_view w) {
  const auto& keys = T().keysByUpperWord;
  char upper[32];
  if (w.size() > sizeof upper) return -1;  // longer than any key's word (11 bytes at most)
  for (size_t i = 0; i < w.size(); ++i) upper[i] = AsciiUpper(w[i]);
  const std::string_view key(upper, w.size());
  // The binary search needs the table sorted by its upper-case words. It finds only the place
  // where the word would stand, hence the check for equality after it.
  const auto it = std::lower_bound(keys.begin(), keys.end(), key, [](const auto& k, std::string_view v) { return k.first < v; });
  return it != keys.end() && it->first == key ? it->second : -1;
}

// Takes modifiers off the front until what remains is a key. "Ctrl+Shift+F5" is no key, so Ctrl is
// split off, then Shift, and F5 ends the loop with both bits set. The whole remainder is looked up
// before it is split at "+", and restAt moves along with it so that an error points at the part
// that is wrong.
int ParseCombo(std::string_view w, size_t at) {
  int flags = 0;
  std::string_view rest = w;
  size_t restAt = at;
  struct Mod {
    std::string_view name;
    int bit;
  };
  static constexpr Mod kMods[] = {{"Ctrl", kCtrlBit}, {"Shift", kShiftBit}, {"Alt", kAltBit}};
  auto modBit = [](std::string_view s) {
    for (const Mod& m : kMods)
      if (IEquals(s, m.name)) return m.bit;
    return 0;
  };
  while (true) {
    // Exactly two hex digits keep the code within 0x00..0xFF. As the whole remainder must match, a
    // code can only be the last part of a combination.
    if (rest.size() == 4 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
      if (auto v = ParseNumber(rest, restAt, u"код клавиши")) return flags | *v;
    }
    if (const int vk = KeyByWord(rest); vk >= 0) return flags | vk;
    const size_t plus = rest.find('+');
    const std::string_view head = plus == std::string_view::npos ? rest : rest.substr(0, plus);
    const int bit = modBit(head);
    if (bit == 0) {
      if (plus == std::string_view::npos)
        throw Failure{restAt, u"неизвестная клавиша «" + U(rest) + u"»; клавишу без имени задают кодом 0x00..0xFF"};
      throw Failure{restAt, u"неизвестный модификатор «" + U(head) + u"»: известны Ctrl, Shift и Alt"};
    }
    if (flags & bit) throw Failure{restAt, u"модификатор «" + U(head) + u"» повторён"};
    flags |= bit;
    if (plus == std::string_view::npos) return flags;  // modifiers alone
    rest = rest.substr(plus + 1);
    restAt += plus + 1;
    // Without this check "Ctrl+" would be reported as an unknown key with an empty name.
    if (rest.empty()) throw Failure{restAt, u"за «+» должна идти клавиша"};
  }
}

// The index of the next word among `words`.
template <size_t N>
int OneOf(LineParser& p, const std::string_view (&words)[N], const char16_t* what) {
  // Compared with case, unlike key words. Callers use the index to pick an event code or store it
  // in the event, so reordering a word list changes what is written.
  const std::string_view w = p.Required(what);
  for (size_t i = 0; i < N; ++i)
    if (w == words[i]) return static_cast<int>(i);
  throw Failure{p.pos() - w.size(), u"ожидается " + std::u16string(what) + u", а не «" + U(w) + u"»"};
}

// "0xRRGGBB" as the system's colour, 0x00BBGGRR ("#" would start a comment).
uint32_t ParseColour(LineParser& p) {
  const std::string_view w = p.Required(u"цвет 0xRRGGBB");
  const size_t at = p.pos() - w.size();
  if (w.size() != 8 || w[0] != '0' || (w[1] != 'x' && w[1] != 'X'))
    throw Failure{at, u"ожидается цвет 0xRRGGBB, а не «" + U(w) + u"»"};
  uint32_t rgb = 0;
  for (size_t i = 2; i < 8; ++i) {
    const int d = HexDigit(static_cast<unsigned char>(w[i]));
    if (d < 0) throw Failure{at + i, u"в цвете ожидается шестнадцатеричная цифра"};
    rgb = rgb << 4 | static_cast<uint32_t>(d);
  }
  // Swaps the outer bytes and leaves green in place: 0x112233 becomes 0x11 | 0x2200 | 0x330000 =
  // 0x332211.
  return (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Fills `e` (its caption's room reused) from the rest of the line.
void ParseEvent(LineParser& p, TQueueEvent& e) {
  const size_t verbAt = p.pos();
  const std::string_view word = p.Word();
  const Tables& t = T();
  if (word.empty()) throw Failure{verbAt, u"ожидается действие: " + t.verbList};
  const Verb* verb = nullptr;
  for (const Verb& v : t.verbs) {
    if (word == v.word) {
      verb = &v;
      break;
    }
  }
  if (!verb) throw Failure{verbAt, u"неизвестное действие «" + U(word) + u"»"};
  e.X = e.Y = e.Param = 0;
  e.Extra = {};
  e.Tolerance = 0;
  e.EventCode = static_cast<uint8_t>(verb->codes[0]);
  size_t patternAt = 0;  // the quote of what made a window's wait's caption
  switch (verb->shape) {
    case Shape::ButtonPoint:
      e.EventCode = static_cast<uint8_t>(verb->codes[OneOf(p, kButtons, u"кнопка left, right или middle")]);
      [[fallthrough]];
    case Shape::Point:
      e.X = p.Number(u"координата X");
      e.Y = p.Number(u"координата Y");
      e.Caption = t.entry[e.EventCode];
      break;
    case Shape::Number:
      e.Param = p.Number(KindOf(e.EventCode).param == ParamUse::Lines ? u"число строк" : u"длительность в миллисекундах");
      e.Caption = t.entry[e.EventCode];
      break;
    case Shape::Combo: {
      const std::string_view w = p.Required(u"клавиша или комбинация, например Ctrl+Shift+F5");
      e.Param = ParseCombo(w, p.pos() - w.size());
      e.Caption = t.keysCaption[e.Param];
      break;
    }
    case Shape::WaitColour: {
      e.X = p.Number(u"координата X");
      e.Y = p.Number(u"координата Y");
      SetWaitedColour(e, ParseColour(p));
      p.SkipBlanks();
      const size_t at = p.pos();
      const int32_t tolerance = p.Number(u"допуск");
      if (tolerance < 0 || tolerance > 255) throw Failure{at, u"допуск должен быть от 0 до 255"};
      e.Tolerance = static_cast<uint8_t>(tolerance);
      e.Param = p.Number(u"срок в миллисекундах");
      e.Caption = t.entry[e.EventCode];
      break;
    }
    case Shape::WaitWindow:
      e.Extra[0] = static_cast<uint8_t>(OneOf(p, kStateWords, u"состояние appears, front или closes"));
      e.Param = p.Number(u"срок в миллисекундах");
      e.X = p.Number(u"координата X");
      e.Y = p.Number(u"координата Y");
      e.Extra[1] = OneOf(p, kFollowWords, u"stay или follow") ? kRelativePoints : 0;
      [[fallthrough]];
    case Shape::Window:
      if (verb->shape == Shape::Window) e.Param = p.Number(u"описатель окна");
      [[fallthrough]];
    case Shape::Text: {
      p.SkipBlanks();
      const size_t at = p.pos() + 1;  // the text's first character
      const bool title = verb->shape != Shape::Text;
      e.Caption = t.entry[e.EventCode];
      p.Quoted(title ? u"заголовок окна" : u"текст", e.Caption);
      const int room = CaptionRoom(e.EventCode);
      const auto length = static_cast<int64_t>(e.Caption.size() - t.entry[e.EventCode].size());
      if (length > room)
        throw Failure{at, std::u16string(title ? u"заголовок" : u"текст") + u" длиннее места в подписи: " +
                                  Dec(length) + u" знаков при " + Dec(room) + u" возможных"};
      patternAt = at - 1;
      break;
    }
  }
  if (p.Bar()) {
    bool seen[4] = {};
    if (p.AtEnd()) throw Failure{p.pos(), u"за «|» ожидается поле x=, y=, param= или caption="};
    while (!p.AtEnd()) {
      const size_t at = p.pos();
      const std::string_view name = p.FieldName();
      static constexpr std::string_view kFields[4] = {"x", "y", "param", "caption"};
      int f = 0;
      while (f < 4 && name != kFields[f]) ++f;
      if (f == 4) throw Failure{at, u"неизвестное поле «" + U(name) + u"»: известны x, y, param и caption"};
      if (seen[f]) throw Failure{at, u"поле «" + U(name) + u"» задано дважды"};
      seen[f] = true;
      if (f == 3) {
        const size_t qat = patternAt = p.pos();
        e.Caption.clear();
        p.Quoted(u"подпись", e.Caption);
        if (e.Caption.size() > static_cast<size_t>(kCaptionMax))
          throw Failure{qat + 1, u"подпись длиннее 60 знаков: в ней " + Dec(static_cast<int64_t>(e.Caption.size()))};
      } else {
        const int32_t v = p.Number(f == 2 ? u"значение param" : f == 0 ? u"значение x" : u"значение y");
        (f == 0 ? e.X : f == 1 ? e.Y : e.Param) = v;
      }
    }
  }
  if (!p.AtEnd()) {
    throw Failure{p.pos(), u"лишнее в конце строки; комментарий начинают с «#»"};
  }
  if (WaitsForAnyWindow(e)) throw Failure{patternAt, kAnyTitleReason};
}

// Counts characters from 1 by skipping UTF-8 continuation bytes (10xxxxxx). In a line that starts
// with a two-byte Cyrillic letter, byte 2 is column 2.
size_t Column(std::string_view line, size_t bytePos) {
  size_t col = 1;
  for (size_t i = 0; i < bytePos && i < line.size(); ++i)
    if ((static_cast<uint8_t>(line[i]) & 0xC0) != 0x80) ++col;
  return col;
}

// The first ill-formed byte of a line, or npos.
size_t FirstIllFormed(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size()) {
    // ASCII bytes need no decoding; for the others DecodeUtf8 moves pos behind the character,
    // which carries the loop on.
    if (static_cast<uint8_t>(line[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const size_t at = pos;
    if (DecodeUtf8(line, pos) < 0) return at;
  }
  return std::string_view::npos;
}

// Calls onEvent for each event line, an event reused from line to line; stops at the first error.
template <class OnEvent>
std::optional<TextError> ParseLines(std::string_view text, OnEvent&& onEvent) {
  // Besides the two UTF-16 marks, a zero among the first two bytes gives away UTF-16 without a
  // mark: its "m" is 6D 00 or 00 6D.
  if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF') ||
                           text[0] == '\0' || text[1] == '\0'))
    return TextError{1, 1, u"файл в кодировке UTF-16; текст очереди читается только в UTF-8, сохраните его в UTF-8"};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  TQueueEvent e;
  int lineNo = 0;
  size_t start = 0;
  // The second condition lets an empty text in once, so that it fails for lack of the first line
  // instead of passing as an empty queue.
  while (start < text.size() || lineNo == 0) {
    ++lineNo;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // For a last line without LF this lies beyond the text and ends the loop; after a final LF it
    // equals the size, so no extra empty line is counted.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Must come before parsing: the parser decodes characters without checking for failure, and
    // messages quote pieces of the line.
    const size_t bad = FirstIllFormed(line);
    if (bad != std::string_view::npos)
      return TextError{lineNo, static_cast<int>(Column(line, bad)), u"неверная последовательность байтов UTF-8"};
    LineParser p(line);
    try {
      if (lineNo == 1) {
        const std::string_view name = p.Word();
        if (name != "mavek-queue")
          throw Failure{0, u"первая строка должна быть «mavek-queue 1»: это не текст очереди"};
        const size_t at = p.pos();
        const std::string_view version = p.Word();
        // A missing version is reported behind the name, a wrong one at its own start.
        if (version != "1")
          throw Failure{version.empty() ? at : p.pos() - version.size(),
                        u"версия «" + U(version) + u"» не поддерживается: читается версия 1"};
        if (!p.AtEnd()) throw Failure{p.pos(), u"лишнее в конце строки; комментарий начинают с «#»"};
        continue;
      }
      if (p.AtEnd()) continue;
      ParseEvent(p, e);
    } catch (const Failure& f) {
      return TextError{lineNo, static_cast<int>(Column(line, f.pos)), f.what};
    }
    // The next line overwrites this event, so a receiver has to copy or encode it before
    // returning.
    onEvent(e);
  }
  return std::nullopt;
}

// The lines that may hold an event, those that start with a word's letter, so that room
// for their events is made once; blank and comment lines make none.
size_t EventLines(std::string_view text) {
  // The count only sizes a reservation and need not be exact: the format line is counted too,
  // while an indented event is missed and at worst makes the vector grow.
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  size_t n = !text.empty() && letter(text[0]);
  for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
    n += i + 1 < text.size() && letter(text[i + 1]);
  return n;
}

}  // namespace

std::optional<TextError> ParseQueueText(std::string_view text, std::vector<TQueueEvent>& events) {
  const size_t before = events.size();
  events.reserve(before + EventLines(text));
  const auto error = ParseLines(text, [&](const TQueueEvent& e) { events.push_back(e); });
  // Drops the events of the lines before the error and keeps those the caller already had.
  if (error) events.resize(before);
  return error;
}

std::optional<TextError> ParseQueueLines(std::string_view text, std::vector<TQueueEvent>& events) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::string_view firstWord = kQueueTextFirstLine.substr(0, kQueueTextFirstLine.find(' '));
  const size_t start = text.find_first_not_of(" \t");
  // Only the first word is compared, so a text with another version gets the version error, not
  // one about an unknown action.
  if (start != std::string_view::npos && text.substr(start, firstWord.size()) == firstWord)
    return ParseQueueText(text, events);
  auto error = ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + std::string(text), events);
  if (error) --error->line;
  return error;
}

std::optional<TextError> QueueTextToRecords(std::string_view text, const RecordBlockWriter& write) {
  constexpr size_t kBlockRecords = 1024;
  std::string block(kBlockRecords * kRecordSize, '\0');
  size_t filled = 0;
  const auto error = ParseLines(text, [&](const TQueueEvent& e) {
    // Each record goes straight to its slot in the block: the third one starts at 2 * 80 = byte
    // 160.
    EncodeRecordInto(e, reinterpret_cast<uint8_t*>(block.data()) + filled * kRecordSize);
    if (++filled == kBlockRecords) {
      write(block);
      filled = 0;
    }
  });
  // The last, partly filled block is handed on only when the whole text has parsed; full blocks
  // went out earlier, before a later error could be known.
  if (!error && filled) write(std::string_view(block).substr(0, filled * kRecordSize));
  return error;
}

std::optional<TextError> QueueTextToBytes(std::string_view text, std::string& bytes) {
  const size_t before = bytes.size();
  const auto error = QueueTextToRecords(text, [&](std::string_view block) { bytes += block; });
  // Takes back the blocks appended before the error, which is how this form keeps the caller's
  // bytes unchanged.
  if (error) bytes.resize(before);
  return error;
}

std::u16string FormatTextError(std::u16string_view file, const TextError& e) {
  return std::u16string(file) + u":" + ToDecimal16(e.line) + u":" + ToDecimal16(e.column) + u": " + e.what;
}

bool IsTextQueueName(std::u16string_view path) {
  // Without this the subtraction below would wrap around for a short name. A name that is just
  // ".txt" counts as text.
  if (path.size() < 4) return false;
  const std::u16string_view ext = path.substr(path.size() - 4);
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return ext[0] == u'.' && lower(ext[1]) == u't' && lower(ext[2]) == u'x' && lower(ext[3]) == u't';
}

}  // namespace mavek

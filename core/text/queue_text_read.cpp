// Reading the text form: line by line, each error with its line and column. A kind's words
// are read by the one reader of their shape (ReadWords), each word by the one function of its
// sort (Number, Quoted, OneOf, a combination, a colour), and the fields behind "|" by
// ReadFields, which refuses those that would change what the words say plays.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <thread>

#include "core/encoding/cp1251.h"
#include "core/int_convert.h"
#include "core/record/key_names.h"
#include "core/encoding/decimal.h"
#include "core/encoding/base64.h"
#include "core/record/element_identity.h"
#include "core/record/picture_step.h"
#include "core/record/labels.h"
#include "core/text/queue_text.h"
#include "core/text/queue_text_words.h"
#include "core/text/in_order.h"
#include "core/record/jumps.h"
#include "core/record/waits.h"
#include "core/record/record_io.h"
#include "core/encoding/utf8.h"

namespace mavek {
namespace {

using namespace queue_text;

struct Failure {
  size_t pos;  // byte in the line
  std::u16string what;
};

std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }
std::u16string Dec(int64_t v) { return ToDecimal16(v); }

// The words compared are a few bytes long: compared in place, with no call.
inline bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

std::u16string NotANumber(std::string_view w, const char16_t* what) {
  return u"ожидается " + std::u16string(what) + u", целое число, а не «" + U(w) + u"»";
}

// A decimal int32 ("-5") or up to eight hex digits after "0x", taken as 32 bits ("0xFFFFFFFF" is -1).
std::optional<int32_t> ParseNumber(std::string_view w, size_t at, const char16_t* what) {
  if (w.empty()) return std::nullopt;
  const size_t sign = w[0] == '-' ? 1 : 0;
  if (w.size() - sign - 1 < 9) {  // one to nine digits, which always fit: the common case at once
    uint32_t v = 0;
    size_t i = sign;
    for (; i < w.size(); ++i) {
      const auto d = static_cast<uint32_t>(static_cast<uint8_t>(w[i]) - '0');
      if (d > 9) break;
      v = v * 10 + d;
    }
    if (i == w.size()) return sign ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
  }
  const bool hex = w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X');
  if (hex) {
    uint64_t v = 0;
    for (size_t i = 2; i < w.size(); ++i) {
      const int d = HexDigit(static_cast<unsigned char>(w[i]));
      if (d < 0) throw Failure{at, NotANumber(w, what)};
      if (i >= 10) throw Failure{at, u"число " + U(w) + u" вне пределов 0x0..0xFFFFFFFF"};
      v = v * 16 + static_cast<uint64_t>(d);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  if (sign == w.size()) return std::nullopt;
  int64_t v = 0;
  for (size_t i = sign; i < w.size(); ++i) {
    if (w[i] < '0' || w[i] > '9') return std::nullopt;
    if (v <= 2147483648LL) v = v * 10 + (w[i] - '0');
  }
  if (sign) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) throw Failure{at, u"число " + U(w) + u" вне пределов -2147483648..2147483647"};
  return static_cast<int32_t>(v);
}

constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// Eight bytes from `p`, the first the lowest.
inline uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Bit 7 of each of eight bytes that is `c`: exact up to the first such byte, which is all
// that the scans below take from it.
constexpr uint64_t BytesEqual(uint64_t w, uint8_t c) {
  const uint64_t v = w ^ (kOnes * c);
  return (v - kOnes) & ~v & kHighs;
}

// Bit 7 of each of eight bytes that ends a word (exact up to the first): a control, a blank,
// a quote, "#", "|" or DEL.
constexpr uint64_t WordEnds(uint64_t w) {
  const uint64_t belowBang = ~((w | kHighs) - kOnes * '!') & ~w & kHighs;  // 0x00..0x20
  return belowBang | BytesEqual(w, '"') | BytesEqual(w, '#') | BytesEqual(w, '|') | BytesEqual(w, 0x7F);
}

// The same byte by byte.
constexpr auto kEndsWord = [] {
  std::array<bool, 256> ends{};
  for (int c = 0; c < 256; ++c) ends[c] = (WordEnds(static_cast<uint64_t>(c) | (kOnes << 8) * 'a') & 0x80) != 0;
  return ends;
}();
static_assert(kEndsWord[0] && kEndsWord['\n'] && kEndsWord[' '] && kEndsWord['"'] && kEndsWord['#'] && kEndsWord['|'] &&
              kEndsWord[0x7F] && !kEndsWord['!'] && !kEndsWord['$'] && !kEndsWord['a'] && !kEndsWord[0x80] && !kEndsWord[0xFF]);

// Bit 7 of each of eight bytes that is no decimal digit (exact up to the first).
constexpr uint64_t NotDigits(uint64_t w) { return ((w + kOnes * 0x46) | (w - kOnes * '0')) & kHighs; }

// The value of the first n digits of eight bytes (n from 1 to 7), their chars from the lowest.
constexpr uint32_t DigitsValue(uint64_t w, int n) {
  uint64_t d = (w - kOnes * '0') << (8 * (8 - n));  // the digits on top, zeros before them
  d = d * 10 + (d >> 8);                             // pairs
  d = ((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) + ((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >> 32;
  return static_cast<uint32_t>(d);
}
static_assert(DigitsValue(0x3030303034333231ull, 4) == 1234 && DigitsValue(0x2020202020202037ull, 1) == 7 &&
              DigitsValue(0x0A39383736353433ull, 7) == 3456789);

// The bytes that a quoted text copies as they are: ASCII is the same byte in code page 1251.
constexpr auto kPlainInQuotes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// Whether any of eight bytes ends a run that a quoted text copies as it is: a quote, a
// backslash or a byte of a longer character.
inline bool EndsPlainRun(uint64_t w) {
  return (w & kHighs) != 0 || BytesEqual(w, '"') != 0 || BytesEqual(w, '\\') != 0;
}

// One line, read word by word from the left; a Failure names the byte where it is wrong.
// The byte behind the line is a control byte (its CR or LF, or one put there), which ends
// every word and run of blanks, so that the scans need not look for the line's end; they
// read eight bytes at a time where the bytes up to `readable` may be read.
class LineParser {
 public:
  LineParser(std::string_view line, const char* readable, const Tables& tables)
      : t(tables), s_(line), p_(line.data()), end_(line.data() + line.size()), readable_(readable) {}

  const Tables& t;  // found once for all the lines

  void SkipBlanks() {
    while (*p_ == ' ' || *p_ == '\t') ++p_;
  }
  bool AtEnd() {
    SkipBlanks();
    return p_ >= end_ || *p_ == '#';
  }
  size_t pos() const { return static_cast<size_t>(p_ - s_.data()); }

  // A run up to a blank, quote, comment or bar; controls stop it too.
  std::string_view Word() {
    SkipBlanks();
    const char* start = p_;
    uint64_t ends = 0;
    while (readable_ - p_ >= 8 && !(ends = WordEnds(Load8(p_)))) p_ += 8;
    if (ends) p_ += std::countr_zero(ends) / 8;
    else
      while (!kEndsWord[static_cast<uint8_t>(*p_)]) ++p_;
    if (p_ == start && p_ < end_ && *p_ != '"' && *p_ != '#' && *p_ != '|') {
      std::string code = "U+";
      AppendHexDigits(static_cast<uint8_t>(*p_), 4, code);
      throw Failure{pos(), u"недопустимый знак " + U(code)};
    }
    return {start, static_cast<size_t>(p_ - start)};
  }

  // A word that must be there; `what` names it for the message.
  std::string_view Required(const char16_t* what) {
    const std::string_view w = Word();
    if (w.empty()) throw Failure{pos(), u"не хватает: " + std::u16string(what)};
    return w;
  }

  int32_t Number(const char16_t* what) {
    SkipBlanks();
    // Up to nine decimal digits, the common case, read in place: up to seven of them at once.
    const char* q = p_ + (*p_ == '-');
    const char* digits = q;
    uint32_t v = 0;
    if (readable_ - q >= 8) {
      const uint64_t w = Load8(q);
      const int n = std::countr_zero(NotDigits(w) | 1ull << 63) / 8;
      if (n >= 1 && n <= 7) q += n, v = DigitsValue(w, n);
    }
    if (q == digits)
      for (uint32_t d; q - digits < 9 && (d = static_cast<uint32_t>(static_cast<uint8_t>(*q) - '0')) <= 9; ++q) v = v * 10 + d;
    if (q > digits && kEndsWord[static_cast<uint8_t>(*q)]) {
      const bool minus = digits > p_;
      p_ = q;
      return minus ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
    }
    const std::string_view w = Required(what);
    const size_t at = pos() - w.size();
    if (auto n = ParseNumber(w, at, what)) return *n;
    throw Failure{at, NotANumber(w, what)};
  }

  // A text in double quotes, appended to `out` as cp1251 bytes.
  void Quoted(const char16_t* what, std::string& out) {
    SkipBlanks();
    if (p_ >= end_ || *p_ != '"') throw Failure{pos(), u"ожидается " + std::u16string(what) + u" в двойных кавычках"};
    const size_t open = pos();
    ++p_;
    while (true) {
      const char* run = p_;
      for (uint64_t w; end_ - p_ >= 8; p_ += 8) {
        std::memcpy(&w, p_, 8);
        if (EndsPlainRun(w)) break;
      }
      while (p_ < end_ && kPlainInQuotes[static_cast<uint8_t>(*p_)]) ++p_;
      out.append(run, static_cast<size_t>(p_ - run));
      if (p_ >= end_) throw Failure{open, u"кавычка не закрыта до конца строки"};
      const char c = *p_;
      if (c == '"') {
        ++p_;
        return;
      }
      if (c == '\\') {
        Escape(out);
        continue;
      }
      const size_t at = pos();
      size_t next = at;
      const int32_t cp = DecodeUtf8(s_, next);  // the line is well-formed
      p_ = s_.data() + next;
      const int b = cp < 0x10000 ? Cp1251Byte(static_cast<char16_t>(cp)) : -1;
      if (b < 0) {
        std::string code = "U+";
        AppendHexDigits(static_cast<uint32_t>(cp), cp < 0x10000 ? 4 : 6, code);
        throw Failure{at, u"знака " + U(code) + u" нет в кодовой странице 1251; байт можно задать как \\xHH"};
      }
      out.push_back(static_cast<char>(b));
    }
  }

  // A UTF-16 text in double quotes (an element's class, text or name): any character, with
  // the escapes \", \\, \n, \r, \t and \uHHHH (any unit); at most `max` units.
  std::u16string Quoted16(const char16_t* what, size_t max) {
    SkipBlanks();
    if (p_ >= end_ || *p_ != '"') throw Failure{pos(), u"ожидается " + std::u16string(what) + u" в двойных кавычках"};
    const size_t open = pos();
    ++p_;
    std::u16string out;
    while (true) {
      if (p_ >= end_) throw Failure{open, u"кавычка не закрыта до конца строки"};
      const size_t at = pos();
      if (*p_ == '"') {
        ++p_;
        break;
      }
      if (*p_ == '\\') {
        const char n = p_ + 1 < end_ ? p_[1] : '\0';
        const char16_t simple = n == 'n' ? u'\n' : n == 'r' ? u'\r' : n == 't' ? u'\t' : n == '"' || n == '\\' ? static_cast<char16_t>(n) : u'\0';
        if (simple) {
          out.push_back(simple);
          p_ += 2;
          continue;
        }
        if (n == 'u') {
          int unit = 0;
          for (int k = 0; k < 4; ++k) {
            const int d = p_ + 2 + k < end_ ? HexDigit(static_cast<unsigned char>(p_[2 + k])) : -1;
            if (d < 0) throw Failure{at, u"за \\u должны идти четыре шестнадцатеричные цифры"};
            unit = unit * 16 + d;
          }
          out.push_back(static_cast<char16_t>(unit));
          p_ += 6;
          continue;
        }
        size_t after = at + 1;
        if (n) DecodeUtf8(s_, after);
        throw Failure{at, u"неизвестная замена «\\" + U(s_.substr(at + 1, after - at - 1)) +
                              u"»: известны \\\", \\\\, \\n, \\r, \\t и \\uHHHH"};
      }
      size_t next = at;
      const int32_t cp = DecodeUtf8(s_, next);  // the line is well-formed
      p_ = s_.data() + next;
      if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
      } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      }
    }
    if (out.size() > max)
      throw Failure{open + 1, std::u16string(what) + u" длиннее " + Dec(static_cast<int64_t>(max)) + u" знаков: в нём " +
                                  Dec(static_cast<int64_t>(out.size()))};
    return out;
  }

  // The word `word` when it comes next, taken; else the parser stays where it was.
  bool Take(std::string_view word) {
    SkipBlanks();
    if (static_cast<size_t>(end_ - p_) < word.size() || !Same(std::string_view(p_, word.size()), word) ||
        !kEndsWord[static_cast<uint8_t>(p_[word.size()])])
      return false;
    p_ += word.size();
    return true;
  }

  bool Bar() {
    SkipBlanks();
    if (p_ < end_ && *p_ == '|') {
      ++p_;
      return true;
    }
    return false;
  }

  // "name=" in the marked part; the parser stays behind "=".
  std::string_view FieldName() {
    SkipBlanks();
    const char* start = p_;
    while (p_ < end_ && *p_ >= 'a' && *p_ <= 'z') ++p_;
    if (p_ >= end_ || *p_ != '=' || p_ == start)
      throw Failure{static_cast<size_t>(start - s_.data()), u"ожидается поле x=, y=, param= или caption="};
    return {start, static_cast<size_t>(p_++ - start)};
  }

 private:
  // The escape at the parser, its byte appended to `out`.
  void Escape(std::string& out) {
    const size_t at = pos();
    size_t i = at + 1;
    const char n = i < s_.size() ? s_[i] : '\0';
    size_t after = i;
    if (n) DecodeUtf8(s_, after);  // the whole character, for the message
    i = std::min(i + 1, s_.size());
    switch (n) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      case 'x': {
        const auto hexd = [&](size_t k) { return k < s_.size() ? HexDigit(static_cast<unsigned char>(s_[k])) : -1; };
        const int hi = hexd(i), lo = hexd(i + 1);
        if (hi < 0 || lo < 0) throw Failure{at, u"за \\x должны идти две шестнадцатеричные цифры"};
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        break;
      }
      default:
        throw Failure{at, u"неизвестная замена «\\" + U(s_.substr(at + 1, after - at - 1)) +
                              u"»: известны \\\", \\\\, \\n, \\r, \\t и \\xHH"};
    }
    p_ = s_.data() + i;
  }

  std::string_view s_;
  const char* p_;
  const char* end_;
  const char* readable_;
};

// The key a word names, in any case, or -1.
int KeyByWord(std::string_view w) {
  static const auto byFirst = [] {
    std::array<std::vector<std::pair<std::string_view, uint8_t>>, 256> keys;
    for (const auto& [word, vk] : T().keysByUpperWord) keys[static_cast<uint8_t>(word[0])].emplace_back(word, vk);
    return keys;
  }();
  if (w.empty()) return -1;
  for (const auto& [word, vk] : byFirst[static_cast<uint8_t>(AsciiUpper(w[0]))])
    if (word.size() == w.size() && IEquals(word, w)) return vk;
  return -1;
}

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
    if (rest.size() == 4 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
      if (auto v = ParseNumber(rest, restAt, u"код клавиши")) return flags | *v;
    }
    if (const int vk = KeyByWord(rest); vk >= 0) return flags | vk;
    size_t plus = 0;
    while (plus < rest.size() && rest[plus] != '+') ++plus;
    if (plus == rest.size()) plus = std::string_view::npos;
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
    if (rest.empty()) throw Failure{restAt, u"за «+» должна идти клавиша"};
  }
}

// The index of the next word among `words`.
template <size_t N>
int OneOf(LineParser& p, const std::string_view (&words)[N], const char16_t* what) {
  const std::string_view w = p.Required(what);
  for (size_t i = 0; i < N; ++i)
    if (Same(w, words[i])) return static_cast<int>(i);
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
  return (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// The verb that a line's first word names: a table by its first letter and its length, made
// from the verbs of the kinds, so that a line compares its word with one verb, or with two of
// the same start and length ("wait-window", "wait-colour").
const Verb* FindVerb(const Tables& t, std::string_view word) {
  const auto key = [](std::string_view w) { return static_cast<uint8_t>((w[0] & 0x1F) | w.size() << 5); };
  static const auto byKey = [&] {
    std::array<std::vector<const Verb*>, 256> verbs;
    for (const Verb& v : t.verbs) verbs[key(v.word)].push_back(&v);
    return verbs;
  }();
  for (const Verb* v : byKey[key(word)])
    if (Same(v->word, word)) return v;
  return nullptr;
}

// One line's event as its words give it, and what the fields behind "|" may not change.
struct LineEvent {
  TQueueEvent e;
  std::string text;          // a caption's text in the words, cp1251: the title, or what playback types
  std::string field;         // a caption behind "|"
  size_t textAt = 0;         // where the text's first character stands
  bool textTooLong = false;  // a typed text's room is checked unless a caption follows that types the same
};

// A window's title or pattern, or a typed text: the words' text in quotes behind the caption's entry.
void ReadCaptionText(LineParser& p, LineEvent& l, const Shape shape) {
  TQueueEvent& e = l.e;
  p.SkipBlanks();
  const size_t at = p.pos() + 1;  // the text's first character
  const bool title = shape != Shape::Text;
  const bool label = shape == Shape::Label || shape == Shape::Jump;
  l.text.clear();
  p.Quoted(label ? u"имя метки" : title ? u"заголовок окна" : u"текст", l.text);
  const int room = p.t.room[e.EventCode];
  const auto length = static_cast<int64_t>(l.text.size());
  // A label's name as a record may hold it: the editor makes names of 1 to 40 characters, and
  // a file may hold any that fits its caption.
  if (title && length > room)
    throw Failure{at, (label ? u"имя метки" : u"заголовок") + std::u16string(u" длиннее места в подписи: ") + Dec(length) +
                          u" знаков при " + Dec(room) + u" возможных"};
  if (shape == Shape::WaitWindow && PatternMatchesAnyTitle(l.text))
    throw Failure{at - 1, kAnyTitleReason};  // at its opening quote; a caption behind "|" cannot change it
  // A caption behind "|" may type a typed text from a place that has more room.
  l.textAt = at;
  l.textTooLong = length > room;
  e.Caption = p.t.entry[e.EventCode];
  e.Caption.append(l.text);
}

Failure TextTooLong(const LineEvent& l) {
  const int room = T().room[l.e.EventCode];
  return {l.textAt, u"текст длиннее места в подписи: " + Dec(static_cast<int64_t>(l.text.size())) + u" знаков при " +
                        Dec(room) + u" возможных"};
}

// A number of 0 or more.
int32_t Extent(LineParser& p, const char16_t* what) {
  p.SkipBlanks();
  const size_t at = p.pos();
  const int32_t v = p.Number(what);
  if (v < 0) throw Failure{at, std::u16string(what) + u" не может быть меньше 0"};
  return v;
}

// A control as a step names it: "CLASS" ID "TEXT" INSTANCE.
void ReadControl(LineParser& p, ControlIdentity& c) {
  c.className = p.Quoted16(u"класс", kElementTextMax);
  c.id = p.Number(u"ID элемента");
  c.text = p.Quoted16(u"текст элемента", kElementTextMax);
  c.instance = p.Number(u"номер среди элементов класса");
}

// An element's wait behind its verb.
void ReadElementWait(LineParser& p, TQueueEvent& e) {
  e.Extra[0] = static_cast<uint8_t>(OneOf(p, kElementStateWords, u"состояние appears, enabled или gone"));
  e.Param = p.Number(u"срок в миллисекундах");
  e.X = p.Number(u"координата X");
  e.Y = p.Number(u"координата Y");
  ElementIdentity el;
  el.width = Extent(p, u"ширина");
  el.height = Extent(p, u"высота");
  el.offsetX = p.Number(u"сдвиг X от окна");
  el.offsetY = p.Number(u"сдвиг Y от окна");
  e.Extra[1] = OneOf(p, kFollowWords, u"stay или follow") ? kFollowElement : 0;
  el.windowless = OneOf(p, kElementWords, u"control или element") == 1;
  if (el.windowless) {
    el.role = static_cast<uint32_t>(p.Number(u"роль"));
    el.name = p.Quoted16(u"имя", kElementTextMax);
    el.index = p.Number(u"номер среди элементов той же роли и имени");
    const std::string_view in[1] = {kHolderWord};
    OneOf(p, in, u"слово in перед элементом, в котором он");
  }
  ReadControl(p, el.control);
  SetElement(e, el);
  e.Caption = p.t.entry[e.EventCode];
}

// A number from `least` to `most`; `must` says it of `what` ("должна", "должен").
int32_t Ranged(LineParser& p, const char16_t* what, const char16_t* must, int32_t least, int32_t most) {
  p.SkipBlanks();
  const size_t at = p.pos();
  const int32_t v = p.Number(what);
  if (v < least || v > most)
    throw Failure{at, std::u16string(what) + u" " + must + u" быть от " + Dec(least) + u" до " + Dec(most)};
  return v;
}

// A picture's wait behind its verb: X Y WIDTH HEIGHT DPI TOLERANCE LIMIT stay|follow
// screen|window PIXELS, the pixels as base64 of their blue, green and red bytes.
void ReadPictureWait(LineParser& p, TQueueEvent& e) {
  e.X = p.Number(u"координата X");
  e.Y = p.Number(u"координата Y");
  const int32_t w = Ranged(p, u"ширина картинки", u"должна", kPictureSideMin, kPictureSideMax);
  const int32_t h = Ranged(p, u"высота картинки", u"должна", kPictureSideMin, kPictureSideMax);
  const int32_t dpi = Ranged(p, u"плотность экрана (точек на дюйм)", u"должна", 1, 65535);
  e.Tolerance = static_cast<uint8_t>(Ranged(p, u"допуск", u"должен", 0, 255));
  e.Param = p.Number(u"срок в миллисекундах");
  e.Extra[1] = static_cast<uint8_t>((OneOf(p, kFollowWords, u"stay или follow") ? kFollowPicture : 0) |
                                    (OneOf(p, kWhereWords, u"screen или window") ? kPictureInWindow : 0));
  const std::string_view pixels = p.Required(u"точки картинки в base64");
  const size_t at = p.pos() - pixels.size();
  size_t bad = 0;
  const std::optional<std::string> bytes = DecodeBase64(pixels, &bad);
  if (!bytes) throw Failure{at + bad, u"точки картинки записаны не в base64"};
  const size_t wanted = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  if (bytes->size() != wanted)
    throw Failure{at, u"в точках картинки " + Dec(static_cast<int64_t>(bytes->size())) + u" байт, а картинке " + Dec(w) +
                          u"\u00D7" + Dec(h) + u" нужно " + Dec(static_cast<int64_t>(wanted))};
  SetPicture(e, PictureFromBytes(w, h, *bytes), dpi);
  e.Caption = p.t.entry[e.EventCode];
}

// The words behind the verb, by their shape, into `l` (its caption's room reused).
void ReadWords(LineParser& p, const Verb& verb, LineEvent& l) {
  TQueueEvent& e = l.e;
  const Tables& t = p.t;
  switch (verb.shape) {
    case Shape::ButtonPoint:
      e.EventCode = verb.codes[OneOf(p, kButtons, u"кнопка left, right или middle")];
      [[fallthrough]];
    case Shape::Point:
      e.X = p.Number(u"координата X");
      e.Y = p.Number(u"координата Y");
      e.Caption = t.entry[e.EventCode];
      return;
    case Shape::Number:
      e.Param = p.Number(KindOf(e.EventCode).param == ParamUse::Lines ? u"число строк" : u"длительность в миллисекундах");
      e.Caption = t.entry[e.EventCode];
      return;
    case Shape::Combo: {
      const std::string_view w = p.Required(u"клавиша или комбинация, например Ctrl+Shift+F5");
      e.Param = ParseCombo(w, p.pos() - w.size());
      e.Caption = t.keysCaption[e.Param];
      return;
    }
    case Shape::WaitColour: {
      e.X = p.Number(u"координата X");
      e.Y = p.Number(u"координата Y");
      SetWaitedColour(e, ParseColour(p));
      e.Tolerance = static_cast<uint8_t>(Ranged(p, u"допуск", u"должен", 0, 255));
      e.Param = p.Number(u"срок в миллисекундах");
      e.Caption = t.entry[e.EventCode];
      return;
    }
    case Shape::WaitElement:
      ReadElementWait(p, e);
      return;
    case Shape::WaitPicture:
      ReadPictureWait(p, e);
      return;
    case Shape::WaitWindow:
      e.Extra[0] = static_cast<uint8_t>(OneOf(p, kStateWords, u"состояние appears, front или closes"));
      e.Param = p.Number(u"срок в миллисекундах");
      e.X = p.Number(u"координата X");
      e.Y = p.Number(u"координата Y");
      e.Extra[1] = OneOf(p, kFollowWords, u"stay или follow") ? kRelativePoints : 0;
      ReadCaptionText(p, l, verb.shape);
      return;
    case Shape::Window:
      e.Param = p.Number(u"описатель окна");
      ReadCaptionText(p, l, verb.shape);
      return;
    case Shape::Text:
      ReadCaptionText(p, l, verb.shape);
      return;
    case Shape::Jump: {
      e.Extra[0] = static_cast<uint8_t>(OneOf(p, kConditionWords, u"условие always, if-held или if-missed"));
      // Any count a record may hold: a run refuses a negative one before it starts.
      e.Param = p.Number(u"число переходов");
      ReadCaptionText(p, l, verb.shape);
      return;
    }
    case Shape::Label:
      ReadCaptionText(p, l, verb.shape);
      return;
  }
}

// A field that would change what its line's words say plays: "в них x=1, в поле 3".
Failure Contradicts(size_t at, std::string_view name, const std::u16string& words, const std::u16string& field) {
  return {at, u"поле «" + U(name) + u"» расходится со словами строки: в них " + words + u", в поле " + field};
}

std::u16string Quote(std::string_view cp1251) { return u"«" + Cp1251ToUtf16(cp1251) + u"»"; }

// A caption behind "|": refused when playback would read from it other than the words give.
void CheckCaption(size_t at, const LineEvent& l, CaptionUse use, std::string_view caption) {
  const std::string_view words = l.text;
  std::string_view field;
  switch (use) {
    case CaptionUse::Ignored: return;
    case CaptionUse::Typed: field = TypedText(caption); break;
    case CaptionUse::Title: {
      const std::string_view entry = T().entry[l.e.EventCode];
      field = caption.starts_with(entry) ? caption.substr(entry.size()) : std::string_view();
      break;
    }
  }
  if (field != words)
    throw Contradicts(at, "caption", (use == CaptionUse::Typed ? u"набирается " : u"заголовок ") + Quote(words),
                      Quote(field));
}

// The fields behind "|", each at most once, none changing what the words give.
void ReadFields(LineParser& p, LineEvent& l, const WordsGive& given) {
  TQueueEvent& e = l.e;
  bool seen[4] = {};
  if (p.AtEnd()) throw Failure{p.pos(), u"за «|» ожидается поле x=, y=, param= или caption="};
  while (!p.AtEnd()) {
    const size_t at = p.pos();
    const std::string_view name = p.FieldName();
    static constexpr std::string_view kFields[4] = {"x", "y", "param", "caption"};
    int f = 0;
    while (f < 4 && !Same(name, kFields[f])) ++f;
    if (f == 4) throw Failure{at, u"неизвестное поле «" + U(name) + u"»: известны x, y, param и caption"};
    if (seen[f]) throw Failure{at, u"поле «" + U(name) + u"» задано дважды"};
    seen[f] = true;
    if (f == 3) {
      const size_t qat = p.pos();
      l.field.clear();
      p.Quoted(u"подпись", l.field);
      if (l.field.size() > static_cast<size_t>(kCaptionMax))
        throw Failure{qat + 1, u"подпись длиннее 60 знаков: в ней " + Dec(static_cast<int64_t>(l.field.size()))};
      CheckCaption(at, l, given.caption, l.field);
      l.textTooLong = false;
      e.Caption = l.field;
      continue;
    }
    const int32_t v = p.Number(f == 2 ? u"значение param" : f == 0 ? u"значение x" : u"значение y");
    int32_t& field = f == 0 ? e.X : f == 1 ? e.Y : e.Param;
    const int32_t bits = f == 0 ? (given.x ? -1 : 0) : f == 1 ? (given.y ? -1 : 0) : given.paramBits;
    if ((v & bits) != (field & bits)) {
      if (bits == -1) throw Contradicts(at, name, U(name) + u"=" + Dec(field), Dec(v));
      std::string words = "клавиши ", inField;  // a combination's bits
      AppendHex(static_cast<uint32_t>(field & bits), 3, words);
      AppendHex(static_cast<uint32_t>(v & bits), 3, inField);
      throw Contradicts(at, name, U(words), U(inField));
    }
    field = v;
  }
}

// Fills `l` from the rest of the line.
void ParseEvent(LineParser& p, LineEvent& l) {
  const size_t verbAt = p.pos();
  const std::string_view word = p.Word();
  if (word.empty()) throw Failure{verbAt, u"ожидается действие: " + p.t.verbList};
  const Verb* verb = FindVerb(p.t, word);
  if (!verb) throw Failure{verbAt, u"неизвестное действие «" + U(word) + u"»"};
  TQueueEvent& e = l.e;
  e.X = e.Y = e.Param = 0;
  e.Extra = {};
  e.Tolerance = 0;
  e.Data = StepData();
  e.EventCode = verb->codes[0];
  e.Flags = 0;
  l.textTooLong = false;
  ReadWords(p, *verb, l);
  if (CanMiss(e.EventCode) && p.Take(kMayMissWord)) e.Flags = kMayMissBit;
  if (p.Bar()) {
    try {
      ReadFields(p, l, Given(verb->shape));
    } catch (const Failure&) {
      if (l.textTooLong) throw TextTooLong(l);  // the words' own fault comes first
      throw;
    }
  }
  if (l.textTooLong) throw TextTooLong(l);
  if (!p.AtEnd()) {
    throw Failure{p.pos(), u"лишнее в конце строки; комментарий начинают с «#»"};
  }
}

size_t Column(std::string_view line, size_t bytePos) {
  size_t col = 1;
  for (size_t i = 0; i < bytePos && i < line.size(); ++i)
    if ((static_cast<uint8_t>(line[i]) & 0xC0) != 0x80) ++col;
  return col;
}

// The first ill-formed byte of a line, or npos. A character's bytes never hold an LF, so a
// text is well-formed when each of its lines is.
size_t FirstIllFormed(std::string_view line) {
  for (size_t pos = 0; pos < line.size();) {
    const size_t at = pos;
    if (static_cast<uint8_t>(line[pos]) < 0x80) ++pos;
    else if (DecodeUtf8(line, pos) < 0) return at;
  }
  return std::string_view::npos;
}

// The LF that ends the line from `p`, else `end`; `ascii` is cleared when a byte of it (or of
// the eight bytes around its end) is not ASCII. One pass, eight bytes at a time, with no call.
inline const char* LineEnd(const char* p, const char* end, bool& ascii) {
  for (; end - p >= 8; p += 8) {
    const uint64_t w = Load8(p);
    const uint64_t found = BytesEqual(w, '\n');
    if (w & kHighs) ascii = false;
    if (found) return p + std::countr_zero(found) / 8;
  }
  for (; p < end && *p != '\n'; ++p)
    if (static_cast<uint8_t>(*p) >= 0x80) ascii = false;
  return p;
}

// A text that is refused before its lines: UTF-16. Else the text without its byte-order mark.
std::optional<TextError> Unmarked(std::string_view& text) {
  if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF') ||
                           text[0] == '\0' || text[1] == '\0'))
    return TextError{1, 1, u"файл в кодировке UTF-16; текст очереди читается только в UTF-8, сохраните его в UTF-8"};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return std::nullopt;
}

// Calls onEvent for each event line of the text's bytes [from, to), which begin a line and
// end one (or the text), an event reused from line to line; stops at the first error. Its
// lines count from 1 there; `lines` tells how many it read. From the text's start, the first
// line names the format, and an empty text has that one line.
template <class OnEvent>
std::optional<TextError> ParseLines(std::string_view text, size_t from, size_t to, int& lines, OnEvent&& onEvent) {
  const Tables& t = T();
  LineEvent l;
  std::string last;  // the last line when no LF ends it, with one behind it for the parser
  lines = 0;
  int& lineNo = lines;
  size_t start = from;
  while (start < to || (from == 0 && lineNo == 0)) {
    ++lineNo;
    bool ascii = true;
    const size_t end = static_cast<size_t>(LineEnd(text.data() + start, text.data() + to, ascii) - text.data());
    std::string_view line = text.substr(start, end - start);
    if (!ascii) {
      if (const size_t bad = FirstIllFormed(line); bad != std::string_view::npos)
        return TextError{lineNo, static_cast<int>(Column(line, bad)), u"неверная последовательность байтов UTF-8"};
    }
    const char* readable = text.data() + text.size();
    if (end == text.size()) {
      line = last.assign(line).append(1, '\n'), line.remove_suffix(1);
      readable = last.data() + last.size();
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    LineParser p(line, readable, t);
    try {
      if (from == 0 && lineNo == 1) {
        const std::string_view name = p.Word();
        if (name != "mavek-queue")
          throw Failure{0, u"первая строка должна быть «mavek-queue 1»: это не текст очереди"};
        const size_t at = p.pos();
        const std::string_view version = p.Word();
        if (version != "1")
          throw Failure{version.empty() ? at : p.pos() - version.size(),
                        u"версия «" + U(version) + u"» не поддерживается: читается версия 1"};
        if (!p.AtEnd()) throw Failure{p.pos(), u"лишнее в конце строки; комментарий начинают с «#»"};
        continue;
      }
      if (p.AtEnd()) continue;
      ParseEvent(p, l);
    } catch (const Failure& f) {
      return TextError{lineNo, static_cast<int>(Column(line, f.pos)), f.what};
    }
    onEvent(l.e);
  }
  return std::nullopt;
}

// The whole text's lines.
template <class OnEvent>
std::optional<TextError> ParseLines(std::string_view text, OnEvent&& onEvent) {
  if (auto refused = Unmarked(text)) return refused;
  int lines = 0;
  return ParseLines(text, 0, text.size(), lines, onEvent);
}

// The start of part `part` of a text cut into parts of about `bytes` each: the line after the
// first LF from its nominal start (the part may then be empty, inside a long line).
size_t PartStart(std::string_view text, size_t part, size_t bytes) {
  if (part == 0) return 0;
  if (part * bytes >= text.size()) return text.size();
  bool ascii = true;
  const char* lf = LineEnd(text.data() + part * bytes, text.data() + text.size(), ascii);
  return std::min(static_cast<size_t>(lf - text.data()) + 1, text.size());
}

// A step's records put at `filled` bytes of `out`, which grows by doubling: no call for the
// common step but its encoding.
void PutStep(const TQueueEvent& e, std::string& out, size_t& filled) {
  const size_t bytes = (e.Data.Held() ? StepRecords(e) : 1) * kRecordSize;  // one, but for a step with extra data
  if (out.size() < filled + bytes) out.resize(std::max(filled + bytes, 2 * out.size()));
  auto* at = reinterpret_cast<uint8_t*>(out.data()) + filled;
  if (e.Data.Held()) EncodeStepInto(e, at);
  else EncodeRecordInto(e, at);
  filled += bytes;
}

// The lines that may hold an event, those that start with a word's letter, so that room
// for their events is made once; blank and comment lines make none.
size_t EventLines(std::string_view text) {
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
  if (error) events.resize(before);
  return error;
}

std::optional<TextError> ParseQueueLines(std::string_view text, std::vector<TQueueEvent>& events) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The first line that is neither blank nor a comment says whether the first line is there;
  // the lines before it hold no event.
  size_t line = 0;
  int skipped = 0;
  for (;;) {
    const size_t start = text.find_first_not_of(" \t\r", line);
    const size_t end = start == std::string_view::npos ? start : text.find('\n', start);
    if (end == std::string_view::npos || (text[start] != '\n' && text[start] != '#')) break;
    line = end + 1;
    ++skipped;
  }
  const std::string_view firstWord = kQueueTextFirstLine.substr(0, kQueueTextFirstLine.find(' '));
  const size_t start = text.find_first_not_of(" \t", line);
  if (start != std::string_view::npos && text.substr(start, firstWord.size()) == firstWord) {
    auto error = ParseQueueText(text.substr(line), events);
    if (error) error->line += skipped;
    return error;
  }
  auto error = ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + std::string(text), events);
  if (error) --error->line;
  return error;
}

std::optional<TextError> QueueTextToRecords(std::string_view text, const RecordBlockWriter& write) {
  // At most 8 threads, which hold 16 parts' records at once, some 7 MB.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
  return QueueTextToRecords(text, write, kQueueTextPartBytes, threads);
}

std::optional<TextError> QueueTextToRecords(std::string_view text, const RecordBlockWriter& write, size_t partBytes,
                                            int threads) {
  if (auto refused = Unmarked(text)) return refused;
  struct Part {
    std::string records;  // its room kept from part to part: the first `bytes` are the part's
    size_t bytes = 0;
    int lines = 0;
    std::optional<TextError> error;  // its line counted in the part
  };
  const size_t count = std::max<size_t>(1, (text.size() + partBytes - 1) / partBytes);
  const size_t slots = 2 * static_cast<size_t>(threads);
  std::vector<Part> parts(std::min(count, slots));
  std::optional<TextError> error;
  int linesBefore = 0;
  WorkInOrder(
      count, threads, parts.size(),
      [&](size_t part, size_t slot) {
        // Made apart and stored when done: the parts' slots share cache lines.
        std::string records = std::move(parts[slot].records);
        size_t filled = 0;
        int lines = 0;
        auto error = ParseLines(text, PartStart(text, part, partBytes), PartStart(text, part + 1, partBytes), lines,
                                [&](const TQueueEvent& e) { PutStep(e, records, filled); });
        parts[slot] = {std::move(records), filled, lines, std::move(error)};
      },
      [&](size_t, size_t slot) {
        Part& p = parts[slot];
        if (p.error) {
          error = std::move(p.error);
          error->line += linesBefore;
          return false;
        }
        linesBefore += p.lines;
        // Blocks of whole records, as many as a block holds.
        constexpr size_t kBlockBytes = 1024 * kRecordSize;
        for (size_t at = 0; at < p.bytes; at += kBlockBytes)
          write(std::string_view(p.records).substr(at, std::min(kBlockBytes, p.bytes - at)));
        return true;
      });
  return error;
}

std::optional<TextError> QueueTextToBytes(std::string_view text, std::string& bytes) {
  const size_t before = bytes.size();
  const auto error = QueueTextToRecords(text, [&](std::string_view block) { bytes += block; });
  if (error) bytes.resize(before);
  return error;
}

std::u16string FormatTextError(std::u16string_view file, const TextError& e) {
  return std::u16string(file) + u":" + ToDecimal16(e.line) + u":" + ToDecimal16(e.column) + u": " + e.what;
}

bool IsTextQueueName(std::u16string_view path) {
  if (path.size() < 4) return false;
  const std::u16string_view ext = path.substr(path.size() - 4);
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return ext[0] == u'.' && lower(ext[1]) == u't' && lower(ext[2]) == u'x' && lower(ext[3]) == u't';
}

}  // namespace mavek

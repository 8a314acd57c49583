// The canonical text of events and queues.
#include <array>
#include <charconv>

#include "core/encoding/cp1251.h"
#include "core/encoding/base64.h"
#include "core/record/element_identity.h"
#include "core/record/picture_step.h"
#include "core/record/key_names.h"
#include "core/record/labels.h"
#include "core/text/queue_text.h"
#include "core/text/queue_text_words.h"
#include "core/encoding/utf8.h"
#include "core/record/jumps.h"
#include "core/record/waits.h"

namespace mavek {
namespace {

using namespace queue_text;

void AppendInt(int64_t v, std::string& out) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// The bytes a quoted text copies as they are: printable ASCII but the quote and the backslash.
constexpr auto kCopiedAsIs = [] {
  std::array<bool, 256> copied{};
  for (int c = 0x20; c < 0x7F; ++c) copied[c] = c != '"' && c != '\\';
  return copied;
}();

// Bytes that would hide or break the line, and the one byte that has no character, as escapes.
void AppendQuoted(std::string_view cp1251, std::string& out) {
  out.push_back('"');
  for (size_t i = 0; i < cp1251.size(); ++i) {
    // A run copied as it is, the common case, appended at once.
    const size_t run = i;
    while (i < cp1251.size() && kCopiedAsIs[static_cast<uint8_t>(cp1251[i])]) ++i;
    out.append(cp1251.data() + run, i - run);
    if (i == cp1251.size()) break;
    const char ch = cp1251[i];
    const auto b = static_cast<uint8_t>(ch);
    if (b == '"' || b == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F || b == 0x98 || b == 0xA0 || b == 0xAD) {
      out += "\\x";
      AppendHexDigits(b, 2, out);
    } else {
      AppendUtf8(Cp1251Char(b), out);
    }
  }
  out.push_back('"');
}

// A UTF-16 text (an element's class, text or name) in quotes, as UTF-8: the escapes of the
// cp1251 texts, and \uHHHH for a unit that would hide or has no character of its own.
void AppendQuoted16(std::u16string_view text, std::string& out) {
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else if (c == u'"' || c == u'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c == u'\r') {
      out += "\\r";
    } else if (c == u'\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || c == 0xA0 || c == 0xAD || high || low) {
      out += "\\u";
      AppendHexDigits(c, 4, out);
    } else {
      AppendUtf8(c, out);
    }
  }
  out.push_back('"');
}

// A control as a step names it: "CLASS" ID "TEXT" INSTANCE.
void AppendControl(const ControlIdentity& c, std::string& out) {
  out.push_back(' ');
  AppendQuoted16(c.className, out);
  out.push_back(' ');
  AppendInt(c.id, out);
  out.push_back(' ');
  AppendQuoted16(c.text, out);
  out.push_back(' ');
  AppendInt(c.instance, out);
}

void AppendCombo(int flags, std::string& out) {
  const Tables& t = T();
  const int vk = flags & 0xFF;
  bool first = true;
  auto part = [&](std::string_view s) {
    if (!first) out.push_back('+');
    out += s;
    first = false;
  };
  if (flags & kCtrlBit) part("Ctrl");
  if (flags & kShiftBit) part("Shift");
  if (flags & kAltBit) part("Alt");
  if (vk == 0 && !first) return;
  if (!first) out.push_back('+');
  if (!t.keyWords[vk].empty()) out += t.keyWords[vk];
  else AppendHex(static_cast<uint32_t>(vk), 2, out);
}

// The text of a caption as playback reads it (the words' text), and whether the caption is
// the one the words build: the catalogue entry and that text.
std::string_view WordsText(const TQueueEvent& e, CaptionUse use, std::string_view entry, bool& built) {
  const std::string_view text = use == CaptionUse::Typed ? TypedText(e.Caption)
                                : e.Caption.starts_with(entry) ? std::string_view(e.Caption).substr(entry.size())
                                                                : std::string_view();
  built = e.Caption.starts_with(entry) && entry.size() + text.size() == e.Caption.size();
  return text;
}

}  // namespace

void AppendEventLine(const TQueueEvent& e, std::string& out) {
  const Tables& t = T();
  const int code = e.EventCode;
  const Shape shape = KindOf(code).words;
  const WordsGive given = Given(shape);
  out += t.words[code];
  // What the words give; the rest follows the "|" where it differs from what "Add" stores.
  const int32_t x = given.x ? e.X : 0, y = given.y ? e.Y : 0, param = e.Param & given.paramBits;
  bool builtCaption = false;  // for a caption that the words' text builds
  switch (shape) {
    case Shape::Point:
    case Shape::ButtonPoint:
      out.push_back(' ');
      AppendInt(e.X, out);
      out.push_back(' ');
      AppendInt(e.Y, out);
      builtCaption = e.Caption == t.entry[code];
      break;
    case Shape::Number:
      out.push_back(' ');
      AppendInt(e.Param, out);
      builtCaption = e.Caption == t.entry[code];
      break;
    case Shape::Combo:
      out.push_back(' ');
      AppendCombo(param, out);
      builtCaption = e.Caption == t.keysCaption[param];
      break;
    case Shape::WaitColour:
      out.push_back(' ');
      AppendInt(e.X, out);
      out.push_back(' ');
      AppendInt(e.Y, out);
      out += " 0x" + ColourText(WaitedColour(e)).substr(1) + ' ';  // "#" would start a comment
      AppendInt(e.Tolerance, out);
      out.push_back(' ');
      AppendInt(e.Param, out);
      builtCaption = e.Caption == t.entry[code];
      break;
    case Shape::WaitPicture: {
      const std::optional<StepPicture> picture = PictureOf(e);
      const PixelImage none;
      const PixelImage& image = picture ? picture->image : none;  // a step made by hand without one: no line reads it back
      for (const int32_t v : {e.X, e.Y, image.width, image.height, picture ? picture->dpi : 0, int32_t{e.Tolerance}, e.Param}) {
        out.push_back(' ');
        AppendInt(v, out);
      }
      out.push_back(' ');
      out += kFollowWords[PointsFollowPicture(e) ? 1 : 0];
      out.push_back(' ');
      out += kWhereWords[LooksInWindow(e) ? 1 : 0];
      out.push_back(' ');
      AppendBase64(PictureBytes(image), out);
      builtCaption = e.Caption == t.entry[code];
      break;
    }
    case Shape::WaitElement: {
      const ElementIdentity el = ElementOf(e);
      out.push_back(' ');
      out += kElementStateWords[static_cast<int>(WaitedElementState(e))];
      for (const int32_t v : {e.Param, e.X, e.Y, el.width, el.height, el.offsetX, el.offsetY}) {
        out.push_back(' ');
        AppendInt(v, out);
      }
      out.push_back(' ');
      out += kFollowWords[PointsFollowElement(e) ? 1 : 0];
      out.push_back(' ');
      out += kElementWords[el.windowless ? 1 : 0];
      if (el.windowless) {
        out.push_back(' ');
        AppendInt(static_cast<int32_t>(el.role), out);
        out.push_back(' ');
        AppendQuoted16(el.name, out);
        out.push_back(' ');
        AppendInt(el.index, out);
        out.push_back(' ');
        out += kHolderWord;
      }
      AppendControl(el.control, out);
      builtCaption = e.Caption == t.entry[code];
      break;
    }
    case Shape::WaitWindow:
      out += ' ';
      out += kStateWords[static_cast<int>(WaitedState(e))];
      out.push_back(' ');
      AppendInt(e.Param, out);
      out.push_back(' ');
      AppendInt(e.X, out);
      out.push_back(' ');
      AppendInt(e.Y, out);
      out.push_back(' ');
      out += kFollowWords[PointsFollowWindow(e) ? 1 : 0];
      break;
    case Shape::Jump:
      out.push_back(' ');
      out += kConditionWords[static_cast<int>(ConditionOf(e))];
      out.push_back(' ');
      AppendInt(e.Param, out);
      break;
    case Shape::Window:
      out.push_back(' ');
      AppendHex(static_cast<uint32_t>(e.Param), 8, out);
      break;
    case Shape::Label:
    case Shape::Text:
      break;
  }
  // The caption's text, in quotes, ends the words of a shape whose caption playback reads.
  if (given.caption != CaptionUse::Ignored) {
    const std::string_view text = WordsText(e, given.caption, t.entry[code], builtCaption);
    out.push_back(' ');
    AppendQuoted(text, out);
  }
  if (MayMiss(e)) out.append(" ").append(kMayMissWord);
  const bool ox = e.X != x, oy = e.Y != y, op = e.Param != param, oc = !builtCaption;
  if (ox || oy || op || oc) {
    out += " |";
    if (ox) out += " x=", AppendInt(e.X, out);
    if (oy) out += " y=", AppendInt(e.Y, out);
    if (op) out += " param=", AppendInt(e.Param, out);
    if (oc) out += " caption=", AppendQuoted(e.Caption, out);
  }
  out.push_back('\n');
}

std::string_view KindWords(int code) { return T().words.at(code); }

std::string EventLine(const TQueueEvent& e) {
  std::string line;
  AppendEventLine(e, line);
  line.pop_back();
  return line;
}

std::string QueueToText(const Queue& queue) { return QueueToText(queue, IndexRanges::Span(0, queue.Count())); }

std::string QueueToText(const Queue& queue, const IndexRanges& entries) {
  std::string out(kQueueTextFirstLine);
  out.push_back('\n');
  out.reserve(out.size() + static_cast<size_t>(entries.Count()) * 32);
  for (const IndexRun& run : entries.Runs())
    for (int i = run.begin; i < run.end; ++i) AppendEventLine(queue.At(i), out);
  return out;
}

}  // namespace mavek

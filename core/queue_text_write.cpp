// The canonical text of events and queues.
#include <charconv>

#include "core/cp1251.h"
#include "core/key_names.h"
#include "core/queue_text.h"
#include "core/queue_text_words.h"
#include "core/utf8.h"
#include "core/waits.h"

namespace mavek {
namespace {

using namespace queue_text;

void AppendInt(int64_t v, std::string& out) {
  // An int64_t takes at most 20 characters with its sign, so to_chars has room enough and its
  // error code needs no check.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Bytes that would hide or break the line, and the one byte that has no character, as escapes.
void AppendQuoted(std::string_view cp1251, std::string& out) {
  out.push_back('"');
  for (char ch : cp1251) {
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
      // Two digits even for a small value: byte 0x01 followed by the letter A gives \x01A.
      AppendHexDigits(b, 2, out);
    } else if (b < 0x80) {
      out.push_back(ch);
    } else {
      // Byte 0xCF, the letter П, is U+041F and goes out as the two bytes D0 9F.
      AppendUtf8(Cp1251Char(b), out);
    }
  }
  out.push_back('"');
}

// The modifiers come in a fixed order, so equal flags give equal text. A key whose word is empty,
// for instance because another key kept the shared name, is written as two hex digits behind 0x.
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
  // Modifiers without a main key end here, as in Ctrl+Shift. With no modifier either, key 0 is
  // still written, so the combination is not left blank.
  if (vk == 0 && !first) return;
  if (!first) out.push_back('+');
  if (!t.keyWords[vk].empty()) out += t.keyWords[vk];
  else AppendHex(static_cast<uint32_t>(vk), 2, out);
}

// The text behind the prefix, when the caption is the prefix and a text.
bool SplitCaption(const std::string& caption, const std::string& prefix, std::string_view& text) {
  if (!caption.starts_with(prefix)) return false;
  text = std::string_view(caption).substr(prefix.size());
  return true;
}

}  // namespace

// Writes what the kind's words can express, and keeps in x, y, param and caption the values those
// words stand for. Whatever differs from them in the event is added behind a bar. The event code
// must be below kEventCount, since it indexes the tables without a check.
void AppendEventLine(const TQueueEvent& e, std::string& out) {
  const Tables& t = T();
  const int code = e.EventCode;
  out += t.words[code];
  int32_t x = 0, y = 0, param = 0;  // what the words give
  const std::string* caption = &t.entry[code];
  switch (KindOf(code).words) {
    case Shape::Point:
    case Shape::ButtonPoint:
      x = e.X;
      y = e.Y;
      out.push_back(' ');
      AppendInt(e.X, out);
      out.push_back(' ');
      AppendInt(e.Y, out);
      break;
    case Shape::Number:
      param = e.Param;
      out.push_back(' ');
      AppendInt(e.Param, out);
      break;
    case Shape::Combo:
      // Bits outside kComboBits have no word. The masked value is also the index into keysCaption,
      // and the full Param then differs from param and is written in the tail.
      param = e.Param & kComboBits;
      out.push_back(' ');
      AppendCombo(param, out);
      caption = &t.keysCaption[param];
      break;
    case Shape::WaitColour:
      x = e.X, y = e.Y, param = e.Param;
      out.push_back(' ');
      AppendInt(e.X, out);
      out.push_back(' ');
      AppendInt(e.Y, out);
      // Red comes first here although it is the low byte of the colour: Extra of 255, 128, 0 gives
      // 0xFF8000.
      out += " 0x" + ColourText(WaitedColour(e)).substr(1) + ' ';  // "#" would start a comment
      AppendInt(e.Tolerance, out);
      out.push_back(' ');
      AppendInt(e.Param, out);
      break;
    case Shape::WaitWindow:
      x = e.X, y = e.Y, param = e.Param;
      out += ' ';
      // WaitedState turns an unknown state into Appears, so the index stays within the three
      // words.
      out += kStateWords[static_cast<int>(WaitedState(e))];
      out.push_back(' ');
      AppendInt(e.Param, out);
      out.push_back(' ');
      AppendInt(e.X, out);
      out.push_back(' ');
      AppendInt(e.Y, out);
      out.push_back(' ');
      out += kFollowWords[PointsFollowWindow(e) ? 1 : 0];
      [[fallthrough]];
    case Shape::Window:
      // A window's wait also passes through here on its way to the quoted title, and has already
      // written its Param as a decimal number.
      if (KindOf(code).words == Shape::Window) {
        param = e.Param;
        out.push_back(' ');
        AppendHex(static_cast<uint32_t>(e.Param), 8, out);
      }
      [[fallthrough]];
    case Shape::Text: {
      std::string_view text;
      // With the expected prefix, caption points at the event's own caption, so the comparison
      // below finds no difference. Without it, text stays empty, the line gets "" and the whole
      // caption follows in the tail.
      caption = SplitCaption(e.Caption, t.entry[code], text) ? &e.Caption : &t.entry[code];
      out.push_back(' ');
      AppendQuoted(text, out);
      break;
    }
  }
  // A Number step with Param 500, X 5, Y 0 and its plain entry as caption ends in "500 | x=5".
  const bool ox = e.X != x, oy = e.Y != y, op = e.Param != param, oc = e.Caption != *caption;
  if (ox || oy || op || oc) {
    out += " |";
    if (ox) out += " x=", AppendInt(e.X, out);
    if (oy) out += " y=", AppendInt(e.Y, out);
    if (op) out += " param=", AppendInt(e.Param, out);
    if (oc) out += " caption=", AppendQuoted(e.Caption, out);
  }
  out.push_back('\n');
}

// Unlike the indexing in AppendEventLine, at() throws std::out_of_range for a code outside the
// table.
std::string_view KindWords(int code) { return T().words.at(code); }

std::string EventLine(const TQueueEvent& e) {
  std::string line;
  AppendEventLine(e, line);
  // AppendEventLine ends each line with a newline, which a single line does not need.
  line.pop_back();
  return line;
}

std::string QueueToText(const Queue& queue) { return QueueToText(queue, IndexRanges::Span(0, queue.Count())); }

std::string QueueToText(const Queue& queue, const IndexRanges& entries) {
  std::string out(kQueueTextFirstLine);
  out.push_back('\n');
  // 32 bytes a line is an estimate that saves reallocations; longer lines still fit, as the string
  // grows.
  out.reserve(out.size() + static_cast<size_t>(entries.Count()) * 32);
  for (const IndexRun& run : entries.Runs())
    for (int i = run.begin; i < run.end; ++i) AppendEventLine(queue.At(i), out);
  return out;
}

}  // namespace mavek

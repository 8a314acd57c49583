// The words of the text form of a queue, shared by its writer and its reader.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/record/event.h"

namespace mavek::queue_text {

using Shape = Words;

// A verb of the text form and its codes: by button (left, right, middle) for a verb whose
// words name one, else the one code.
struct Verb {
  std::string_view word;
  Shape shape;
  std::array<uint8_t, 3> codes;
};

// The button words, by Button::Left, Right, Middle less one.
inline constexpr std::string_view kButtons[3] = {"left", "right", "middle"};
// A window's wait: the state waited for, by WindowState, and whether the points follow.
inline constexpr std::string_view kStateWords[3] = {"appears", "front", "closes"};
inline constexpr std::string_view kFollowWords[2] = {"stay", "follow"};
// A jump's condition, by JumpCondition.
inline constexpr std::string_view kConditionWords[3] = {"always", "if-held", "if-missed"};
// An element's wait: the state waited for, by ElementState; a control, or an element without
// a window of its own and then the word before the control that holds it.
inline constexpr std::string_view kElementStateWords[3] = {"appears", "enabled", "gone"};
inline constexpr std::string_view kElementWords[2] = {"control", "element"};
inline constexpr std::string_view kHolderWord = "in";
// A picture's wait: on the whole desktop, or only in the window of the last window's wait.
inline constexpr std::string_view kWhereWords[2] = {"screen", "window"};
inline constexpr int kComboBits = 0x7FF;  // the main key and the three modifiers
// The last of a wait's words when it may miss.
inline constexpr std::string_view kMayMissWord = "optional";

// How playback reads a caption: not at all, as the text it types (TypedText), or as a
// window's title or pattern behind the catalogue entry (CaptionText).
enum class CaptionUse : uint8_t { Ignored, Typed, Title };

// What a shape's words set beside the code: playback reads these and ignores the rest of the
// record. The writer leaves them to the words; the reader refuses a field behind "|" that
// would change them.
struct WordsGive {
  bool x, y;
  int32_t paramBits;  // the bits of Param
  CaptionUse caption;
};

constexpr WordsGive Given(Shape shape) {
  switch (shape) {
    case Shape::Point:
    case Shape::ButtonPoint: return {true, true, 0, CaptionUse::Ignored};
    case Shape::Number: return {false, false, -1, CaptionUse::Ignored};
    case Shape::Combo: return {false, false, kComboBits, CaptionUse::Ignored};
    case Shape::Text: return {false, false, 0, CaptionUse::Typed};
    case Shape::Window: return {false, false, -1, CaptionUse::Title};
    case Shape::WaitWindow: return {true, true, -1, CaptionUse::Title};
    case Shape::WaitColour:
    case Shape::WaitElement:
    case Shape::WaitPicture: return {true, true, -1, CaptionUse::Ignored};
    case Shape::Label: return {false, false, 0, CaptionUse::Title};
    case Shape::Jump: return {false, false, -1, CaptionUse::Title};
  }
  return {};
}

// By code: the line's first words, and the caption's parts that the Add command builds.
struct Tables {
  std::vector<Verb> verbs;                      // in the order of their first kind
  std::u16string verbList;                      // "move, click, ... или restore-window", for messages
  std::array<std::string, kEventCount> words;   // "click left", "pause", ...
  std::array<CaptionBytes, kEventCount> entry;  // the caption without text: with ": " for codes that carry text
  std::array<int, kEventCount> room;            // CaptionRoom: the bytes a caption's text may take
  std::array<std::string, 256> keyWords;        // a key's name in a combination; empty: none
  std::array<CaptionBytes, kComboBits + 1> keysCaption;  // as the record holds them: copied whole, with no call
  std::vector<std::pair<std::string, uint8_t>> keysByUpperWord;  // the key words in upper case, sorted

  Tables();
};

const Tables& T();

// An ASCII letter in upper case; any other byte as it is.
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// `digits` upper-case hex digits.
void AppendHexDigits(uint32_t v, int digits, std::string& out);
// "0x" and `digits` upper-case hex digits.
void AppendHex(uint32_t v, int digits, std::string& out);

}  // namespace mavek::queue_text

// The words of the text form of a queue, shared by its writer and its reader.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/event.h"

namespace mavek::queue_text {

// What the words after a verb are.
enum class Shape : uint8_t { Point, ButtonPoint, Number, Combo, Text, Window };

struct Verb {
  std::string_view word;
  Shape shape;
  std::array<int8_t, 3> codes;  // by button (left, right, middle), or the one code first
};

inline constexpr Verb kVerbs[] = {
    {"move", Shape::Point, {ecMove}},
    {"click", Shape::ButtonPoint, {ecLeftClick, ecRightClick, ecMiddleClick}},
    {"double-click", Shape::Point, {ecLeftDblClick}},
    {"press", Shape::ButtonPoint, {ecLeftDown, ecRightDown, ecMiddleDown}},
    {"release", Shape::ButtonPoint, {ecLeftUp, ecRightUp, ecMiddleUp}},
    {"wheel", Shape::Number, {ecWheel}},
    {"keys", Shape::Combo, {ecKeys}},
    {"type", Shape::Text, {ecTypeText}},
    {"pause", Shape::Number, {ecPause}},
    {"close-window", Shape::Window, {ecCloseApp}},
    {"minimize-window", Shape::Window, {ecMinimizeApp}},
    {"restore-window", Shape::Window, {ecRestoreApp}},
};
inline constexpr std::string_view kButtons[3] = {"left", "right", "middle"};
inline constexpr int kComboBits = 0x7FF;  // the main key and the three modifiers

// By code: the line's first words, and the caption's parts that the Add command builds.
struct Tables {
  std::array<std::string, kEventCount> words;   // "click left", "pause", ...
  std::array<std::string, kEventCount> entry;   // the caption without text: with ": " for codes that carry text
  std::array<std::string, 256> keyWords;        // a key's name in a combination; empty: none
  std::array<std::string, kComboBits + 1> keysCaption;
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

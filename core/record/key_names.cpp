#include "core/record/key_names.h"

#include <string_view>

#include "core/encoding/decimal.h"

namespace mavek {
namespace {

enum class Suffix : uint8_t {
  None,       // the name alone
  Character,  // the character whose code is the key's code
  Number,     // the key's code minus base, in decimal
};

struct KeyNameRow {
  uint16_t first, last;
  std::u16string_view name;
  Suffix suffix = Suffix::None;
  uint16_t base = 0;
};

constexpr KeyNameRow kKeyNames[] = {
    {3, 3, u"BREAK"},  // Ctrl+Break arrives as Cancel
    {8, 8, u"BACKSPACE"},
    {9, 9, u"TAB"},
    {13, 13, u"ENTER"},
    {19, 19, u"BREAK"},
    {20, 20, u"CAPS LOCK"},
    {27, 27, u"ESC"},
    {32, 32, u" "},
    {33, 33, u"PAGE UP"},
    {34, 34, u"PAGE DOWN"},
    {35, 35, u"END"},
    {36, 36, u"HOME"},
    {37, 37, u"LEFT"},
    {38, 38, u"UP"},
    {39, 39, u"RIGHT"},
    {40, 40, u"DOWN"},
    {44, 44, u"PRINTSCREEN"},
    {45, 45, u"INS"},
    {46, 46, u"DEL"},
    {48, 57, u"", Suffix::Character},  // digits
    {65, 90, u"", Suffix::Character},  // letters
    {91, 91, u"LWIN"},
    {92, 92, u"RWIN"},
    {93, 93, u"APPS"},
    {96, 105, u"NUMPAD ", Suffix::Number, 96},
    {106, 106, u"NUMPAD *"},
    {107, 107, u"NUMPAD +"},
    {108, 108, u"SEPARATOR"},
    {109, 109, u"NUMPAD -"},
    {110, 110, u"NUMPAD ."},
    {111, 111, u"NUMPAD /"},
    {112, 135, u"F", Suffix::Number, 111},
    {144, 144, u"NUM LOCK"},
    {145, 145, u"SCROLL LOCK"},
    {186, 186, u";"},
    {187, 187, u"="},
    {188, 188, u","},
    {189, 189, u"-"},
    {190, 190, u"."},
    {191, 191, u"/"},
    {192, 192, u"`"},
    {219, 219, u"["},
    {220, 220, u"\\"},
    {221, 221, u"]"},
    {222, 222, u"'"},
};

}  // namespace

std::u16string KeyName(uint16_t vk) {
  for (const KeyNameRow& row : kKeyNames) {
    if (vk < row.first || vk > row.last) continue;
    std::u16string name(row.name);
    if (row.suffix == Suffix::Character) name += static_cast<char16_t>(vk);
    if (row.suffix == Suffix::Number) name += ToDecimal16(vk - row.base);
    return name;
  }
  return {};
}

std::u16string KeyComboText(int32_t flags) {
  std::u16string text;
  if (flags & kCtrlBit) text += u"Ctrl ";
  if (flags & kShiftBit) text += u"Shift ";
  if (flags & kAltBit) text += u"Alt ";
  return text + KeyName(static_cast<uint16_t>(flags & 0xFF));
}

KeyCombination CombineKey(uint16_t vk, bool ctrl, bool shift, bool alt) {
  constexpr uint16_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;
  int32_t flags = (ctrl ? kCtrlBit : 0) | (shift ? kShiftBit : 0) | (alt ? kAltBit : 0);
  // A modifier key names itself through its bit only.
  std::u16string text = KeyComboText(flags) + KeyName(vk);
  if (vk != kShiftKey && vk != kCtrlKey && vk != kAltKey) flags |= vk & 0xFF;
  return {static_cast<uint16_t>(flags), std::move(text)};
}

}  // namespace mavek

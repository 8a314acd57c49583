// Readable names of the keys that a recorded key combination may end with, and the
// combination's value and text as the key field records them.
#pragma once
#include <cstdint>
#include <string>

namespace mavek {

// The name of a virtual-key code ("F5", "NUMPAD 7", "A", " "); empty for a key without one,
// the modifier keys Shift, Ctrl and Alt included.
std::u16string KeyName(uint16_t vk);

// Flag bits of a recorded combination: the main key in bits 0-7 and these modifiers.
constexpr int32_t kCtrlBit = 0x100, kShiftBit = 0x200, kAltBit = 0x400;

// The text under which a combination is recorded: "Ctrl ", "Shift ", "Alt " for the
// modifiers it holds, then the main key's name ("Ctrl Shift F5", "Alt ").
std::u16string KeyComboText(int32_t flags);

struct KeyCombination {
  uint16_t flags = 0;   // as above
  std::u16string text;  // KeyComboText(flags)
};

// A key pressed with these modifiers held. The generic modifier keys (16, 17, 18) add
// their name only through the modifier names and leave bits 0-7 empty.
KeyCombination CombineKey(uint16_t vk, bool ctrl, bool shift, bool alt);

}  // namespace mavek

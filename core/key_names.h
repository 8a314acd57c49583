// Readable names of the keys that a recorded key combination may end with, and the
// combination's value and text as the key field records them.
#pragma once
#include <cstdint>
#include <string>

namespace mavek {

// The name of a virtual-key code ("F5", "NUMPAD 7", "A", " "); empty for a key without one,
// the modifier keys Shift, Ctrl and Alt included.
std::u16string KeyName(uint16_t vk);

struct KeyCombination {
  uint16_t flags = 0;  // virtual-key code in bits 0-7, 0x100 Ctrl, 0x200 Shift, 0x400 Alt
  std::u16string text;  // "Ctrl Shift F5": the held modifiers' names, then the key's
};
constexpr uint16_t kComboCtrl = 0x100, kComboShift = 0x200, kComboAlt = 0x400;

// A key pressed with these modifiers held. The generic modifier keys (16, 17, 18) add
// their name only through the modifier names and leave bits 0-7 empty.
KeyCombination CombineKey(uint16_t vk, bool ctrl, bool shift, bool alt);

}  // namespace mavek

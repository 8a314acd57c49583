// Readable names of the keys that a recorded key combination may end with.
#pragma once
#include <cstdint>
#include <string>

namespace mavek {

// The name of a virtual-key code ("F5", "NUMPAD 7", "A", " "); empty for a key without one,
// the modifier keys Shift, Ctrl and Alt included.
std::u16string KeyName(uint16_t vk);

}  // namespace mavek

// Hot keys of the whole desktop and the global atoms that name them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/desktop_types.h"

namespace mavek {

constexpr uint32_t WM_HOTKEY_ = 0x0312;
constexpr uint32_t MOD_CONTROL_ = 2;

class HotKeys {
 public:
  virtual ~HotKeys() = default;

  virtual uint16_t GlobalAddAtomA(const std::string& name) = 0;
  virtual uint16_t GlobalDeleteAtom(uint16_t atom) = 0;
  virtual bool RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) = 0;
  virtual bool UnregisterHotKey(WindowHandle w, int id) = 0;
};

}  // namespace mavek

// The desktop's input: synthesized pointer and key input, the keyboard layout's keys and
// the pointer's place, named as the system names them.
#pragma once
#include <cstdint>

#include "platform/desktop_types.h"

namespace mavek {

constexpr uint32_t MOUSEEVENTF_MOVE_ = 0x0001, MOUSEEVENTF_LEFTDOWN_ = 0x0002, MOUSEEVENTF_LEFTUP_ = 0x0004,
                   MOUSEEVENTF_RIGHTDOWN_ = 0x0008, MOUSEEVENTF_RIGHTUP_ = 0x0010, MOUSEEVENTF_MIDDLEDOWN_ = 0x0020,
                   MOUSEEVENTF_MIDDLEUP_ = 0x0040, MOUSEEVENTF_WHEEL_ = 0x0800, MOUSEEVENTF_VIRTUALDESK_ = 0x4000,
                   MOUSEEVENTF_ABSOLUTE_ = 0x8000;
constexpr uint32_t KEYEVENTF_EXTENDEDKEY_ = 1, KEYEVENTF_KEYUP_ = 2;

class Input {
 public:
  virtual ~Input() = default;

  virtual void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) = 0;
  virtual void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) = 0;
  // A character typed by its Unicode value (key down and up), for characters that the
  // active keyboard layout has no key for.
  virtual void SendUnicodeChar(char16_t c) = 0;
  virtual uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) = 0;
  virtual int16_t VkKeyScanA(char c) = 0;  // c is a cp1251 byte
  // Whether Caps Lock is on now.
  virtual bool CapsLockOn() = 0;
  // Whether the key is down now, as the person holds it (GetAsyncKeyState).
  virtual bool KeyHeld(uint8_t vk) = 0;
  virtual ScreenPoint GetCursorPos() = 0;
};

}  // namespace mavek

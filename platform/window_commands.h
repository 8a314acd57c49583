// What is done to other programs' windows: messages sent to them, and the foreground.
#pragma once
#include <cstdint>

#include "platform/desktop_types.h"

namespace mavek {

constexpr uint32_t WM_SYSCOMMAND_ = 0x0112;
constexpr uint32_t SC_CLOSE_ = 0xF060, SC_MINIMIZE_ = 0xF020, SC_RESTORE_ = 0xF120;

class WindowCommands {
 public:
  virtual ~WindowCommands() = default;

  virtual intptr_t SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  virtual bool SetForegroundWindow(WindowHandle w) = 0;
};

}  // namespace mavek

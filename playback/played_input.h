// The desktop as a playback sees it: every call that sends input, waits or acts on a window
// first asks whether the person has stopped the playback, and the buttons and keys pressed
// and not yet released are kept, so that a stop can release them. With no stop signal, the
// calls pass through unchanged. The roles that only look (windows, the screen) are used as
// they are.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/playback_guard.h"
#include "platform/window_commands.h"

namespace mavek {

// Thrown by the played roles once the person has stopped the playback; PlayQueue catches it.
struct PlaybackStopped {};

// Thrown before the first input of a step that cannot be played; PlayQueue reports the
// text and ends the run.
struct UnplayableStep {
  std::u16string text;
};

class StopCheck {
 public:
  explicit StopCheck(const StopSignal* stop) : stop_(stop) {}
  // Throws PlaybackStopped when a stop has come.
  void operator()() const {
    if (stop_ && stop_->Stopped()) throw PlaybackStopped{};
  }

 private:
  const StopSignal* stop_;
};

class PlayedInput : public Input {
 public:
  PlayedInput(Input& input, StopCheck checkStop) : d_(input), checkStop_(checkStop) {}

  // Releases what is held, keys in the reverse order of their presses, then the buttons.
  void ReleaseHeld();

  void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) override;
  void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) override;
  void SendUnicodeChar(char16_t c) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override { return d_.MapVirtualKeyA(code, mapType); }
  int16_t VkKeyScanA(char c) override { return d_.VkKeyScanA(c); }
  bool CapsLockOn() override { return d_.CapsLockOn(); }
  bool KeyHeld(uint8_t vk) override { return d_.KeyHeld(vk); }
  ScreenPoint GetCursorPos() override { return d_.GetCursorPos(); }

 private:
  struct HeldKey {
    uint8_t vk, scan;
    uint32_t flags;  // of the press
  };

  Input& d_;
  StopCheck checkStop_;
  uint32_t heldButtons_ = 0;  // the DOWN flags of the buttons held
  std::vector<HeldKey> heldKeys_;
};

// A stop during a wait ends it early (the desktop's waits watch for it) and is thrown.
class PlayedClock : public DesktopClock {
 public:
  PlayedClock(DesktopClock& clock, StopCheck checkStop) : d_(clock), checkStop_(checkStop) {}

  void Sleep(uint32_t ms) override;
  void SleepMicroseconds(uint64_t us) override;
  void SleepCoarse(uint32_t ms) override;
  uint32_t SleepCoarseLateMs() override { return d_.SleepCoarseLateMs(); }
  int64_t SteadyMicroseconds() override { return d_.SteadyMicroseconds(); }

 private:
  DesktopClock& d_;
  StopCheck checkStop_;
};

class PlayedWindowCommands : public WindowCommands {
 public:
  PlayedWindowCommands(WindowCommands& commands, StopCheck checkStop) : d_(commands), checkStop_(checkStop) {}

  intptr_t SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool SetForegroundWindow(WindowHandle w) override;

 private:
  WindowCommands& d_;
  StopCheck checkStop_;
};

}  // namespace mavek

// The desktop as a playback sees it: every call first asks whether the person has stopped
// the playback, and the buttons and keys pressed and not yet released are kept, so that a
// stop can release them. With no stop signal, the calls pass through unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/playback_guard.h"

namespace mavek {

// Thrown by PlayedInput once the person has stopped the playback; PlayQueue catches it.
struct PlaybackStopped {};

// Thrown before the first input of a step that cannot be played; PlayQueue reports the
// text and ends the run.
struct UnplayableStep {
  std::u16string text;
};

class PlayedInput : public Desktop {
 public:
  PlayedInput(Desktop& desktop, const StopSignal* stop) : d_(desktop), stop_(stop) {}

  // Throws PlaybackStopped when a stop has come.
  void CheckStop() const {
    if (stop_ && stop_->Stopped()) throw PlaybackStopped{};
  }
  // Releases what is held, keys in the reverse order of their presses, then the buttons.
  void ReleaseHeld();

  void mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) override;
  void keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) override;
  void SendUnicodeChar(char16_t c) override;
  uint32_t MapVirtualKeyA(uint32_t code, uint32_t mapType) override { return d_.MapVirtualKeyA(code, mapType); }
  int16_t VkKeyScanA(char c) override { return d_.VkKeyScanA(c); }
  bool CapsLockOn() override { return d_.CapsLockOn(); }
  // A stop during the wait ends it early (the desktop's waits watch for it) and is thrown.
  void Sleep(uint32_t ms) override;
  void SleepMicroseconds(uint64_t us) override;
  void SleepCoarse(uint32_t ms) override;
  uint32_t SleepCoarseLateMs() override { return d_.SleepCoarseLateMs(); }
  int64_t SteadyMicroseconds() override { return d_.SteadyMicroseconds(); }

  bool IsWindow(WindowHandle w) override { return d_.IsWindow(w); }
  intptr_t SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool SetForegroundWindow(WindowHandle w) override;
  WindowHandle GetWindow(WindowHandle w, uint32_t cmd) override { return d_.GetWindow(w, cmd); }
  bool IsWindowVisible(WindowHandle w) override { return d_.IsWindowVisible(w); }
  bool IsIconic(WindowHandle w) override { return d_.IsIconic(w); }
  bool ThreadHasFocus(WindowHandle w) override { return d_.ThreadHasFocus(w); }
  std::string GetWindowTextA(WindowHandle w) override { return d_.GetWindowTextA(w); }
  WindowHandle GetForegroundWindow() override { return d_.GetForegroundWindow(); }
  WindowHandle FindOtherWindow(const std::function<bool(const std::string&)>& accepted) override {
    return d_.FindOtherWindow(accepted);
  }
  uint32_t GetWindowThreadProcessId(WindowHandle w) override { return d_.GetWindowThreadProcessId(w); }
  uint32_t GetCurrentProcessId() override { return d_.GetCurrentProcessId(); }
  ScreenPoint ClientToScreen(WindowHandle w, ScreenPoint p) override { return d_.ClientToScreen(w, p); }
  ScreenRect GetWindowRect(WindowHandle w) override { return d_.GetWindowRect(w); }
  uint32_t GetPixel(int32_t x, int32_t y) override { return d_.GetPixel(x, y); }

  uint16_t GlobalAddAtomA(const std::string& name) override { return d_.GlobalAddAtomA(name); }
  uint16_t GlobalDeleteAtom(uint16_t atom) override { return d_.GlobalDeleteAtom(atom); }
  bool RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) override {
    return d_.RegisterHotKey(w, id, modifiers, vk);
  }
  bool UnregisterHotKey(WindowHandle w, int id) override { return d_.UnregisterHotKey(w, id); }
  ScreenPoint GetCursorPos() override { return d_.GetCursorPos(); }
  void ShellExecuteA(WindowHandle owner, const std::string& file) override { d_.ShellExecuteA(owner, file); }
  int GetSystemMetrics(int index) override { return d_.GetSystemMetrics(index); }
  MonitorLayout EnumDisplayMonitors() override { return d_.EnumDisplayMonitors(); }
  WindowHandle WindowFromPoint(ScreenPoint p) override { return d_.WindowFromPoint(p); }
  bool IntegrityAbove(WindowHandle w) override { return d_.IntegrityAbove(w); }

 private:
  struct HeldKey {
    uint8_t vk, scan;
    uint32_t flags;  // of the press
  };

  Desktop& d_;
  const StopSignal* stop_;
  uint32_t heldButtons_ = 0;  // the DOWN flags of the buttons held
  std::vector<HeldKey> heldKeys_;
};

}  // namespace mavek

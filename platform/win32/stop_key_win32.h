// The stop key on the real system: while a playback runs, a low-level keyboard hook on a
// thread of its own watches for a person's Pause/Break, Ctrl+Break or Esc. Injected
// presses (the queue's own, another program's, an on-screen keyboard's) never stop it.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/playback_guard.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/handles.h"
#include "platform/win32/hook_thread.h"

namespace mavek::win32 {

class Win32StopKey : public PlaybackGuard, private LowLevelInputSink {
 public:
  explicit Win32StopKey(Win32Desktop& desktop);
  ~Win32StopKey() override;

  // Runs on the hook thread right after a stop, e.g. to close a message box; keep it short.
  void SetOnStop(std::function<void()> onStop) { onStop_ = std::move(onStop); }

  void Begin() override;
  bool Stopped() const override { return stopped_.load(std::memory_order_acquire); }
  void End() override;

 private:
  bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& key) override;

  Win32Desktop& desktop_;
  ScopedKernelObject event_;  // manual reset
  std::atomic<bool> stopped_{false};
  std::atomic<bool> armed_{false};  // from Begin to End
  std::atomic<DWORD> held_{0};      // the stop key whose press was swallowed, until its release
  std::function<void()> onStop_;
  std::unique_ptr<HookThread> hooks_;
};

}  // namespace mavek::win32

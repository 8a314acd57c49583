#include "platform/win32/stop_key_win32.h"

namespace mavek::win32 {
namespace {

// True for the keys that stop a playback when a person presses them.
bool IsStopKey(DWORD vk) { return vk == VK_PAUSE || vk == VK_CANCEL || vk == VK_ESCAPE; }

// Pause and Cancel are one physical key, named by whether Ctrl is down at that moment: a
// Ctrl+Break press may come up as Pause.
bool SameKey(DWORD held, DWORD vk) {
  const auto breakKey = [](DWORD k) { return k == VK_PAUSE || k == VK_CANCEL; };
  return held != 0 && (held == vk || (breakKey(held) && breakKey(vk)));
}

// Removes the keyboard, mouse and hot key input queued for the calling thread's windows.
void DropQueuedInput() {
  MSG msg;
  // Reading the queue first lets the window system turn pending device input into messages.
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&msg, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE)) {
  }
  // A global key pressed before it was let go would play the queue again.
  while (PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
  }
}

}  // namespace

Win32StopKey::Win32StopKey(Win32Desktop& desktop) : desktop_(desktop) {
  event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

Win32StopKey::~Win32StopKey() {
  End();
  // A run for scripts ends its process right after a stop, and with the hook gone the
  // release of the swallowed press would reach the target: it is waited for, a while.
  constexpr DWORD kReleaseWaitMs = 5000;
  if (hooks_ && held_ != 0) hooks_->WaitForEnd(kReleaseWaitMs);
}

void Win32StopKey::Begin() {
  hooks_.reset();  // one that waited for a release after the last playback
  held_ = 0;
  ResetEvent(event_.get());
  stopped_ = false;
  armed_ = true;
  desktop_.SetInterrupt(event_.get(), this);
  // Installed for each playback only: a low-level hook slows every key press of the system.
  LowLevelInputSink& sink = *this;
  hooks_ = std::make_unique<HookThread>(sink, HookThread::kKeyboard);
}

void Win32StopKey::End() {
  if (!armed_) return;
  armed_ = false;
  // The release of a stop key whose press was swallowed is swallowed too: the hook stays
  // until it comes, then ends its thread itself.
  if (held_ == 0) hooks_.reset();
  desktop_.SetInterrupt(nullptr, nullptr);
  // What the person clicked or typed into this program meanwhile waited in its queue;
  // played now, a click on "Старт" would start the queue again.
  DropQueuedInput();
  stopped_ = false;
  ResetEvent(event_.get());
}

// The stop keys are swallowed, presses and releases, so that neither the target nor this
// program's focused field receives them.
bool Win32StopKey::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& key) {
  if ((key.flags & LLKHF_INJECTED) || !IsStopKey(key.vkCode)) return false;
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (down) {
    if (!armed_) return SameKey(held_, key.vkCode);  // an ended playback stops nothing; a held key's repeats stay swallowed
    held_ = key.vkCode;
    if (!stopped_.exchange(true, std::memory_order_acq_rel)) {
      SetEvent(event_.get());
      if (onStop_) onStop_();
    }
    return true;
  }
  const bool itsRelease = SameKey(held_, key.vkCode);
  if (itsRelease) {
    held_ = 0;
    if (!armed_) PostQuitMessage(0);  // ends this hook thread, which End left for the release
  }
  return itsRelease || armed_;
}

}  // namespace mavek::win32

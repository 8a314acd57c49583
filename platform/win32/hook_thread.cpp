#include "platform/win32/hook_thread.h"

namespace mavek::win32 {
namespace {

// The sink of the hooks that this thread holds: each hook thread has its own.
thread_local LowLevelInputSink* t_sink = nullptr;

}  // namespace

HookThread::HookThread(LowLevelInputSink& sink, unsigned hooks) : sink_(sink), hooks_(hooks) {
  ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  thread_.reset(CreateThread(nullptr, 0, &HookThread::Main, this, 0, &threadId_));
  if (thread_) WaitForSingleObject(ready_.get(), INFINITE);
}

HookThread::~HookThread() {
  if (thread_) {
    // A thread message ends the loop; the thread may not have its queue yet only before
    // ready_, which the constructor waited for.
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_.get(), INFINITE);
  }
}

DWORD WINAPI HookThread::Main(void* param) {
  auto* self = static_cast<HookThread*>(param);
  t_sink = &self->sink_;
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue, before anyone posts
  HINSTANCE module = GetModuleHandleW(nullptr);
  ScopedHook keyboard, mouse;
  bool ok = true;
  if (self->hooks_ & kKeyboard) {
    keyboard.reset(SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardProc, module, 0));
    ok = keyboard && ok;
  }
  if (self->hooks_ & kMouse) {
    mouse.reset(SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, module, 0));
    ok = mouse && ok;
  }
  self->installed_ = ok;
  SetEvent(self->ready_.get());
  // The hooks are called from within the wait and the peek; after them comes the sink's
  // slower work, before the next input.
  for (bool quit = false; !quit;) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      quit = msg.message == WM_QUIT;
      if (!quit) DispatchMessageW(&msg);
    }
    self->sink_.AfterInput();
  }
  keyboard.reset();
  mouse.reset();
  return 0;
}

LRESULT CALLBACK HookThread::KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && t_sink && t_sink->OnKey(wp, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp))) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK HookThread::MouseProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && t_sink && t_sink->OnMouse(wp, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lp))) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace mavek::win32

// Low-level input hooks on a thread of their own. The system calls a low-level hook by a
// message to the thread that installed it, so that thread must pump; this one does nothing
// else, and the hook procedures run on it whatever the rest of the program is doing (a
// playback that handles no messages, a minimized window). Used by the stop key; a recorder
// can use it as well.
#pragma once
#include <windows.h>

#include <atomic>

#include "platform/win32/handles.h"

namespace mavek::win32 {

// What a hook thread reports. Called on the hook thread; answering true swallows the
// input, so that no window and no later hook receives it. Keep them short: the system
// passes the input on without a hook that takes too long.
class LowLevelInputSink {
 public:
  virtual ~LowLevelInputSink() = default;
  virtual bool OnKey(WPARAM /*message*/, const KBDLLHOOKSTRUCT& /*key*/) { return false; }
  virtual bool OnMouse(WPARAM /*message*/, const MSLLHOOKSTRUCT& /*mouse*/) { return false; }
  // Called once the input that came together has passed the hook procedures, and before
  // the thread ends: for work too slow for a hook procedure.
  virtual void AfterInput() {}
};

class HookThread {
 public:
  enum Hooks : unsigned { kKeyboard = 1, kMouse = 2 };

  // Starts the thread and returns once the hooks are in place (or have failed).
  HookThread(LowLevelInputSink& sink, unsigned hooks);
  // Removes the hooks and ends the thread.
  ~HookThread();
  HookThread(const HookThread&) = delete;
  HookThread& operator=(const HookThread&) = delete;

  bool Installed() const { return installed_; }
  // Waits at most `ms` for the thread to end on its own (a sink that posted WM_QUIT).
  bool WaitForEnd(DWORD ms) const { return !thread_ || WaitForSingleObject(thread_.get(), ms) == WAIT_OBJECT_0; }
  DWORD ThreadId() const { return threadId_; }

 private:
  static DWORD WINAPI Main(void* self);
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);

  LowLevelInputSink& sink_;
  const unsigned hooks_;
  ScopedKernelObject ready_;  // set once the hooks are in place or have failed
  ScopedKernelObject thread_;
  DWORD threadId_ = 0;
  std::atomic<bool> installed_{false};
};

}  // namespace mavek::win32

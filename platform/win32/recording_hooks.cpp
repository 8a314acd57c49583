#include "platform/win32/recording_hooks.h"

namespace mavek::win32 {
namespace {

// Hook procedures carry no context: the one recording's hooks.
std::atomic<RecordingHooks*> g_hooks{nullptr};

int64_t Ticks() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

}  // namespace

RecordingHooks::RecordingHooks() : ring_(kRingSize) {
  g_hooks = this;
  ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, &RecordingHooks::Main, this, 0, &threadId_);
  if (thread_) WaitForSingleObject(ready_, INFINITE);
}

RecordingHooks::~RecordingHooks() {
  if (thread_) {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (ready_) CloseHandle(ready_);
  g_hooks = nullptr;
}

DWORD WINAPI RecordingHooks::Main(void* p) {
  auto* self = static_cast<RecordingHooks*>(p);
  // A hook that answers late is skipped by the system: this thread goes first.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  MSG m;
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the thread's message queue, for WM_QUIT
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, &RecordingHooks::KeyboardProc, instance, 0);
  HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, &RecordingHooks::MouseProc, instance, 0);
  self->installed_ = keyboard && mouse;
  SetEvent(self->ready_);
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  if (keyboard) UnhookWindowsHookEx(keyboard);
  if (mouse) UnhookWindowsHookEx(mouse);
  return 0;
}

void RecordingHooks::Put(const RawInput& in) {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) >= kRingSize) {
    lost_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  ring_[head & (kRingSize - 1)] = in;
  head_.store(head + 1, std::memory_order_release);
}

void RecordingHooks::Take(std::vector<RawInput>& out) {
  const uint32_t head = head_.load(std::memory_order_acquire);
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  for (; tail != head; ++tail) out.push_back(ring_[tail & (kRingSize - 1)]);
  tail_.store(tail, std::memory_order_release);
}

LRESULT CALLBACK RecordingHooks::KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  RecordingHooks* self = g_hooks.load(std::memory_order_acquire);
  if (code != HC_ACTION || !self) return CallNextHookEx(nullptr, code, wp, lp);
  const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
  // Pause/Break (Ctrl+Break arrives as Cancel) ends the recording, and neither its press
  // nor its release reaches a program.
  if (k->vkCode == VK_PAUSE || k->vkCode == VK_CANCEL) {
    self->ended_.store(true, std::memory_order_release);
    return 1;
  }
  if (self->ended_.load(std::memory_order_relaxed)) return CallNextHookEx(nullptr, code, wp, lp);
  const int64_t start = self->durations_ ? Ticks() : 0;
  self->calls_.fetch_add(1, std::memory_order_relaxed);
  RawInput in;
  in.keyboard = true;
  in.message = static_cast<UINT>(wp);
  in.time = k->time;
  in.flags = k->flags;
  in.vk = static_cast<WORD>(k->vkCode);
  in.scan = static_cast<WORD>(k->scanCode);
  self->Put(in);
  if (self->durations_) self->durations_->push_back(Ticks() - start);
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK RecordingHooks::MouseProc(int code, WPARAM wp, LPARAM lp) {
  RecordingHooks* self = g_hooks.load(std::memory_order_acquire);
  if (code != HC_ACTION || !self || self->ended_.load(std::memory_order_relaxed))
    return CallNextHookEx(nullptr, code, wp, lp);
  const int64_t start = self->durations_ ? Ticks() : 0;
  self->calls_.fetch_add(1, std::memory_order_relaxed);
  const auto* m = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
  RawInput in;
  in.message = static_cast<UINT>(wp);
  in.time = m->time;
  in.flags = m->flags;
  in.pt = m->pt;
  in.mouseData = m->mouseData;
  self->Put(in);
  if (self->durations_) self->durations_->push_back(Ticks() - start);
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace mavek::win32

// The low-level keyboard and mouse hooks of a recording, on a hook thread. The hook
// procedures only copy the event into a ring that the program's thread empties;
// Pause/Break they keep for themselves and report as the end.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32/hook_thread.h"

namespace mavek::win32 {

// One event as a hook procedure saw it.
struct RawInput {
  bool keyboard = false;
  UINT message = 0;  // WM_KEYDOWN, WM_MOUSEMOVE, ...
  DWORD time = 0;
  DWORD flags = 0;   // LLKHF_* or LLMHF_*
  POINT pt{};        // pointer events
  DWORD mouseData = 0;
  WORD vk = 0, scan = 0;  // key events
};

class RecordingHooks : private LowLevelInputSink {
 public:
  // Returns once the hooks are in place.
  RecordingHooks();
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

  bool Installed() const { return thread_->Installed(); }
  // Pause/Break was pressed.
  bool Ended() const { return ended_; }
  // Moves what the hooks took since the last call to the end of `out`.
  void Take(std::vector<RawInput>& out);
  // Events that found the ring full.
  uint32_t Lost() const { return lost_; }
  // Calls of the hook procedures, and with timing on, each call's duration in
  // performance-counter ticks (for the benchmark).
  uint64_t Calls() const { return calls_; }
  void TimeCalls(std::vector<int64_t>* durations) { durations_ = durations; }

 private:
  bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& key) override;
  bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& mouse) override;
  void Put(const RawInput& in);

  static constexpr uint32_t kRingSize = 1u << 15;  // a power of two
  std::vector<RawInput> ring_;
  std::atomic<uint32_t> head_{0}, tail_{0};  // written by the hook thread, by the taker
  std::atomic<uint32_t> lost_{0};
  std::atomic<uint64_t> calls_{0};
  std::atomic<bool> ended_{false};
  std::atomic<std::vector<int64_t>*> durations_{nullptr};
  std::unique_ptr<HookThread> thread_;  // last: its hooks end before the ring goes
};

}  // namespace mavek::win32

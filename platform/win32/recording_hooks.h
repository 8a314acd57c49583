// The low-level keyboard and mouse hooks of a recording, on a hook thread. The hook
// procedures only copy the event into a ring that the program's thread empties;
// Pause/Break they keep for themselves, press and release, and report as the end.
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

// What a recorder asks of its hooks.
class RecordingInput {
 public:
  virtual ~RecordingInput() = default;
  virtual bool Installed() const = 0;
  // Pause/Break was pressed; everything taken before it is in the ring by then.
  virtual bool Ended() const = 0;
  // The time of that press, on the hooks' clock.
  virtual DWORD EndTime() const = 0;
  // Moves what the hooks took since the last call to the end of `out`.
  virtual void Take(std::vector<RawInput>& out) = 0;
  // Events that found the ring full.
  virtual uint32_t Lost() const = 0;
  // Nothing more is taken once it returns. The hooks go now, or, while the end key's
  // release has yet to come, with that release, so that it reaches no program.
  virtual void Close() = 0;
  // Waits at most `ms` for the hooks that Close left for the release to go.
  virtual bool WaitForRelease(DWORD ms) = 0;
};

class RecordingHooks : public RecordingInput, private LowLevelInputSink {
 public:
  // Returns once the hooks are in place.
  RecordingHooks();
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

  bool Installed() const override { return thread_ && thread_->Installed(); }
  bool Ended() const override { return ended_.load(std::memory_order_acquire); }
  DWORD EndTime() const override { return endTime_; }
  void Take(std::vector<RawInput>& out) override;
  uint32_t Lost() const override { return lost_; }
  void Close() override;
  bool WaitForRelease(DWORD ms) override { return !thread_ || thread_->WaitForEnd(ms); }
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
  std::atomic<DWORD> endTime_{0};
  std::atomic<DWORD> held_{0};        // the end key whose press was taken, until its release
  std::atomic<bool> closed_{false};
  std::atomic<std::vector<int64_t>*> durations_{nullptr};
  std::unique_ptr<HookThread> thread_;  // last: its hooks end before the ring goes
};

}  // namespace mavek::win32

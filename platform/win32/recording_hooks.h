// The low-level keyboard and mouse hooks of a recording, on a thread of their own whose
// message loop the system calls them from. The hook procedures only copy the event into
// a ring that the program's thread empties; Pause/Break they keep for themselves and
// report as the end.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <vector>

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

class RecordingHooks {
 public:
  // Starts the thread and returns once the hooks are in place.
  RecordingHooks();
  // Removes the hooks and ends the thread.
  ~RecordingHooks();
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

  bool Installed() const { return installed_; }
  // Pause/Break was pressed.
  bool Ended() const { return ended_; }
  // Moves what the hooks took since the last call to the end of `out`.
  void Take(std::vector<RawInput>& out);
  // Events that found the ring full.
  uint32_t Lost() const { return lost_; }
  // Calls of the hook procedures, and with timing on, each call's duration in
  // performance-counter ticks (for the benchmark).
  uint64_t Calls() const { return calls_; }
  void TimeCalls(std::vector<int64_t>* durations) { durations_ = durations; }  // before any input

 private:
  static DWORD WINAPI Main(void* self);
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);
  void Put(const RawInput& in);

  static constexpr uint32_t kRingSize = 1u << 15;  // a power of two
  std::vector<RawInput> ring_;
  std::atomic<uint32_t> head_{0}, tail_{0};  // written by the hook thread, by the taker
  std::atomic<uint32_t> lost_{0};
  std::atomic<uint64_t> calls_{0};
  std::atomic<bool> ended_{false}, installed_{false};
  std::vector<int64_t>* durations_ = nullptr;
  HANDLE ready_ = nullptr, thread_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace mavek::win32

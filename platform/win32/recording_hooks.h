// The low-level keyboard and mouse hooks of a recording, on a hook thread. The hook
// procedures only copy the event into a ring that the program's thread empties. Right
// after them the hook thread reads the window that a press or a key went to (under the
// press's point; in front), before the program's thread may take the event: a click may
// close its window soon after. Pause/Break the procedures keep for themselves, press and
// release, and report as the end.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/hook_thread.h"
#include "recording/front_window.h"

namespace mavek::win32 {

// A top-level window as a hook procedure read it.
struct SeenWindow {
  HWND hwnd = nullptr;
  bool ours = false;  // one of this program's: nothing more is read of it
  POINT clientOrigin{};
  int titleLength = 0;
  // Long enough to tell a title that fits a caption from one that does not.
  WCHAR title[recording::FrontWindowReads::kTitleRoom] = {};
};

// One event as a hook procedure saw it.
struct RawInput {
  bool keyboard = false;
  UINT message = 0;  // WM_KEYDOWN, WM_MOUSEMOVE, ...
  DWORD time = 0;
  DWORD flags = 0;   // LLKHF_* or LLMHF_*
  POINT pt{};        // pointer events
  DWORD mouseData = 0;
  WORD vk = 0, scan = 0;  // key events
  HWND window = nullptr;  // a press: the top-level window under the point; a key: the one in front
  uint32_t seen = 0;      // 1 + the index in Take's `windows` of what was read of it then; 0: read before
  uint32_t press = 0;     // a press: its number with the reader of what lies under it; 0: none asked
};

// Hands a press's point to a reader of what lies under it, and gives the press's number
// there; called on the hook thread, after the hook procedures.
using PressAsk = std::function<uint32_t(POINT)>;

// What a recorder asks of its hooks.
class RecordingInput {
 public:
  virtual ~RecordingInput() = default;
  virtual bool Installed() const = 0;
  // Pause/Break was pressed; everything taken before it is in the ring by then.
  virtual bool Ended() const = 0;
  // The time of that press, on the hooks' clock.
  virtual DWORD EndTime() const = 0;
  // Moves what the hooks took since the last call to the end of `out`, and the windows
  // they read to the end of `windows`.
  virtual void Take(std::vector<RawInput>& out, std::vector<SeenWindow>& windows) = 0;
  // Events that found the ring full.
  virtual uint32_t Lost() const = 0;
  // Nothing more is taken once it returns, and what was taken can be. The hooks go now,
  // or, while the end key's release has yet to come, with that release, so that it
  // reaches no program.
  virtual void Close() = 0;
  // Waits at most `ms` for the hooks that Close left for the release to go.
  virtual bool WaitForRelease(DWORD ms) = 0;
};

class RecordingHooks : public RecordingInput, private LowLevelInputSink {
 public:
  // Returns once the hooks are in place. Each press is handed to `ask`, when given.
  explicit RecordingHooks(PressAsk ask = nullptr);
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

  bool Installed() const override { return thread_ && thread_->Installed(); }
  bool Ended() const override { return ended_.load(std::memory_order_acquire); }
  DWORD EndTime() const override { return endTime_; }
  void Take(std::vector<RawInput>& out, std::vector<SeenWindow>& windows) override;
  uint32_t Lost() const override { return lost_; }
  void Close() override;
  bool WaitForRelease(DWORD ms) override { return !thread_ || thread_->WaitForEnd(ms); }
  // Calls of the hook procedures, and with timing on, each call's duration in
  // performance-counter ticks (for the benchmark); those of presses, which read the window
  // under the point, apart when `presses` is given.
  uint64_t Calls() const { return calls_; }
  void TimeCalls(std::vector<int64_t>* durations, std::vector<int64_t>* presses = nullptr) {
    durations_ = durations;
    pressDurations_ = presses ? presses : durations;
  }

 private:
  bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& key) override;
  bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& mouse) override;
  void AfterInput() override;
  // Whether the ring had room.
  bool Put(const RawInput& in);
  // What the hooks read of a window: of another process's its title and place.
  static SeenWindow Look(HWND w);
  // Puts it in the windows' ring; the number for RawInput::seen, 0 for no window or a full ring.
  uint32_t Publish(const SeenWindow& seen);

  static constexpr uint32_t kRingSize = 1u << 15;  // a power of two
  std::vector<RawInput> ring_;
  std::atomic<uint32_t> head_{0}, tail_{0};  // written by the hook thread, by the taker
  std::atomic<uint32_t> ready_{0};  // the events before it have their windows: the taker's end
  std::vector<uint32_t> unread_;    // events whose window is to be read, on the hook thread
  std::atomic<uint32_t> lost_{0};
  // Presses and changes of the window in front are few: a small ring of their windows.
  static constexpr uint32_t kWindowRingSize = 256;  // a power of two
  std::vector<SeenWindow> windows_;
  std::atomic<uint32_t> windowHead_{0}, windowTail_{0};  // the next number to give; the last taken
  // The window in front as the last key read it, on the hook thread.
  recording::FrontWindowReads front_;
  PressAsk ask_;
  std::atomic<uint64_t> calls_{0};
  std::atomic<bool> ended_{false};
  std::atomic<DWORD> endTime_{0};
  std::atomic<DWORD> held_{0};        // the end key whose press was taken, until its release
  std::atomic<bool> closed_{false};
  std::atomic<std::vector<int64_t>*> durations_{nullptr}, pressDurations_{nullptr};
  std::unique_ptr<HookThread> thread_;  // last: its hooks end before the ring goes
};

}  // namespace mavek::win32

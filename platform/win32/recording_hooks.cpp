#include "platform/win32/recording_hooks.h"

#include "platform/win32/ticks.h"

namespace mavek::win32 {
namespace {

// Times a hook procedure's call when the benchmark asks for it.
class CallTimer {
 public:
  explicit CallTimer(std::vector<int64_t>* durations) : durations_(durations), start_(durations ? PerformanceTicks() : 0) {}
  ~CallTimer() {
    if (durations_) durations_->push_back(PerformanceTicks() - start_);
  }

 private:
  std::vector<int64_t>* durations_;
  int64_t start_;
};

}  // namespace

RecordingHooks::RecordingHooks()
    : ring_(kRingSize) {
  LowLevelInputSink& sink = *this;
  thread_ = std::make_unique<HookThread>(sink, HookThread::kKeyboard | HookThread::kMouse);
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

void RecordingHooks::Close() {
  closed_ = true;
  if (held_ == 0) thread_.reset();  // otherwise the hook thread ends itself at the release
}

bool RecordingHooks::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& k) {
  // Pause/Break (Ctrl+Break arrives as Cancel) ends the recording, and neither its press
  // nor its release reaches a program. Ctrl let go first, Break may come up as Pause.
  if (k.vkCode == VK_PAUSE || k.vkCode == VK_CANCEL) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (down && !ended_.load(std::memory_order_relaxed)) {
      endTime_ = k.time;
      held_ = k.vkCode;
      ended_.store(true, std::memory_order_release);
    } else if (!down && held_ != 0) {
      held_ = 0;
      if (closed_) PostQuitMessage(0);  // ends this hook thread, which Close left for the release
    }
    return true;
  }
  if (ended_.load(std::memory_order_relaxed)) return false;
  CallTimer timer(durations_.load(std::memory_order_relaxed));
  calls_.fetch_add(1, std::memory_order_relaxed);
  RawInput in;
  in.keyboard = true;
  in.message = static_cast<UINT>(message);
  in.time = k.time;
  in.flags = k.flags;
  in.vk = static_cast<WORD>(k.vkCode);
  in.scan = static_cast<WORD>(k.scanCode);
  Put(in);
  return false;
}

bool RecordingHooks::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& m) {
  if (ended_.load(std::memory_order_relaxed)) return false;
  CallTimer timer(durations_.load(std::memory_order_relaxed));
  calls_.fetch_add(1, std::memory_order_relaxed);
  RawInput in;
  in.message = static_cast<UINT>(message);
  in.time = m.time;
  in.flags = m.flags;
  in.pt = m.pt;
  in.mouseData = m.mouseData;
  Put(in);
  return false;
}

}  // namespace mavek::win32

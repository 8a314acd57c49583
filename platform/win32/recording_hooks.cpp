#include "platform/win32/recording_hooks.h"

#include <algorithm>
#include <iterator>

#include "platform/win32/desktop_win32.h"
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

RecordingHooks::RecordingHooks(PressAsk ask)
    : ring_(kRingSize), windows_(kWindowRingSize), ask_(std::move(ask)) {
  unread_.reserve(kWindowRingSize);  // so that a hook procedure does not allocate
  LowLevelInputSink& sink = *this;
  thread_ = std::make_unique<HookThread>(sink, HookThread::kKeyboard | HookThread::kMouse);
}

bool RecordingHooks::Put(const RawInput& in) {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) >= kRingSize) {
    lost_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  ring_[head & (kRingSize - 1)] = in;
  head_.store(head + 1, std::memory_order_release);
  return true;
}

SeenWindow RecordingHooks::Look(HWND w) {
  SeenWindow seen;
  seen.hwnd = w;
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  seen.ours = pid == GetCurrentProcessId();
  // A title of another process's window is read without a message to it; one of ours
  // would wait for the program's thread.
  if (w && !seen.ours) {
    seen.titleLength = std::max(GetWindowTextW(w, seen.title, static_cast<int>(std::size(seen.title))), 0);
    ClientToScreen(w, &seen.clientOrigin);
  }
  return seen;
}

uint32_t RecordingHooks::Publish(const SeenWindow& seen) {
  const uint32_t head = windowHead_.load(std::memory_order_relaxed);
  if (!seen.hwnd || head - windowTail_.load(std::memory_order_acquire) >= kWindowRingSize) return 0;
  windows_[head & (kWindowRingSize - 1)] = seen;
  windowHead_.store(head + 1, std::memory_order_relaxed);  // published with the event that names it
  return head + 1;
}

void RecordingHooks::AfterInput() {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  for (const uint32_t index : unread_) {
    RawInput& in = ring_[index & (kRingSize - 1)];
    if (!in.keyboard) {
      if (ask_) in.press = ask_(in.pt);  // first: the reader starts while the window is read here
      in.window = TopWindowAt(in.pt);
      in.seen = Publish(Look(in.window));
      front_.Pressed();
      continue;
    }
    // The window in front is published again only when it differs from its last reading:
    // typing into one window takes no room in the ring.
    in.window = GetForegroundWindow();
    const SeenWindow seen = Look(in.window);
    const recording::FrontLook now{reinterpret_cast<uintptr_t>(in.window),
                                   {reinterpret_cast<const char16_t*>(seen.title), static_cast<size_t>(seen.titleLength)},
                                   seen.clientOrigin.x, seen.clientOrigin.y};
    if (!front_.Stale(now)) continue;
    in.seen = Publish(seen);
    if (in.seen != 0) front_.Read(now);
  }
  unread_.clear();
  ready_.store(head, std::memory_order_release);
}

void RecordingHooks::Take(std::vector<RawInput>& out, std::vector<SeenWindow>& windows) {
  const uint32_t head = ready_.load(std::memory_order_acquire);
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  for (; tail != head; ++tail) {
    RawInput in = ring_[tail & (kRingSize - 1)];
    if (in.seen != 0) {
      windows.push_back(windows_[(in.seen - 1) & (kWindowRingSize - 1)]);
      windowTail_.store(in.seen, std::memory_order_release);
      in.seen = static_cast<uint32_t>(windows.size());
    }
    out.push_back(in);
  }
  tail_.store(tail, std::memory_order_release);
}

void RecordingHooks::Close() {
  closed_ = true;
  if (held_ == 0) {
    thread_.reset();  // reads the last windows first
    return;
  }
  // The hook thread stays for the release: the windows of the last input are read soon.
  constexpr DWORD kReadWaitMs = 1000;
  for (const DWORD start = GetTickCount(); ready_.load() != head_.load() && GetTickCount() - start < kReadWaitMs;) Sleep(1);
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
  if (Put(in) && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) unread_.push_back(head_.load() - 1);
  return false;
}

bool RecordingHooks::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& m) {
  if (ended_.load(std::memory_order_relaxed)) return false;
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  CallTimer timer((press ? pressDurations_ : durations_).load(std::memory_order_relaxed));
  calls_.fetch_add(1, std::memory_order_relaxed);
  RawInput in;
  in.message = static_cast<UINT>(message);
  in.time = m.time;
  in.flags = m.flags;
  in.pt = m.pt;
  in.mouseData = m.mouseData;
  if (Put(in) && press) unread_.push_back(head_.load() - 1);
  return false;
}

}  // namespace mavek::win32

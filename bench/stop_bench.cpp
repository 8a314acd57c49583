// The stop key under the real desktop: the time from a person's press of Pause to the last
// input the playback injects (its releases included), over 20 stops that come at random
// moments of a playback of moves, key presses, typed text and pauses. The person is
// xdotool on the display, run from here (Wine starts Unix programs); the focus is on a
// window of another thread, as it is on the target of a real playback. Prints rows for
// scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "core/encoding/cp1251.h"
#include "core/queue/queue.h"
#include "playback/engine.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/hook_thread.h"
#include "platform/win32/stop_key_win32.h"

namespace {

using namespace mavek;
using bench::Median;
using bench::Now;
using bench::Row;
using bench::ToMs;

// Sees every injected input after the stop key's hook has let it through.
class InjectedWatch : public win32::LowLevelInputSink {
 public:
  bool OnKey(WPARAM, const KBDLLHOOKSTRUCT& k) override {
    if (k.flags & LLKHF_INJECTED) last = Now();
    return false;
  }
  bool OnMouse(WPARAM, const MSLLHOOKSTRUCT& m) override {
    if (m.flags & LLMHF_INJECTED) last = Now();
    return false;
  }
  std::atomic<int64_t> last{0};
};

// A window on a thread of its own that takes the focus and drops what it receives.
class Target {
 public:
  Target()
      : thread_([this] {
          WNDCLASSW wc{};
          wc.lpfnWndProc = DefWindowProcW;
          wc.hInstance = GetModuleHandleW(nullptr);
          wc.lpszClassName = L"MavekStopBenchTarget";
          RegisterClassW(&wc);
          HWND h = CreateWindowW(wc.lpszClassName, L"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                 nullptr, nullptr, wc.hInstance, nullptr);
          SetForegroundWindow(h);
          threadId_ = GetCurrentThreadId();
          hwnd = h;
          MSG m;
          while (GetMessageW(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
          }
          DestroyWindow(h);
        }) {
    while (!hwnd) ::Sleep(1);
  }
  ~Target() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  std::atomic<HWND> hwnd{nullptr};

 private:
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

struct NoReport : PlaybackReport {
  void EventStarting(const PlaybackStep&, const TQueueEvent&) override {}
  void ShowMessage(const std::u16string&, MessageKind) override {}
  void Waiting(const PlaybackStep&, const TQueueEvent&, int64_t) override {}
  void StepUnplayable(const PlaybackStep&, const std::u16string&) override {}
};

// Moves and clicks inside the target, Ctrl+Shift combinations, typed text and pauses.
Queue Mixed(POINT at) {
  Queue q;
  auto add = [&](uint8_t code, int32_t param, std::string caption = "") {
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{at.x + 50, at.y + 50, code, param, std::move(caption)}));
  };
  add(ecLeftDown, 0);
  for (int i = 0; i < 200; ++i) {
    add(ecMove, 0);
    add(ecKeys, 0x341);
    add(ecTypeText, 0, Utf16ToCp1251(u" Набрать текст: abcDEF"));
    add(ecPause, 40);
  }
  return q;
}

void Press() {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  wchar_t cmd[] = L"/usr/bin/xdotool key Pause";
  if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
  // Wine gives no usable handle of a Unix process; the playback's end tells that it ran.
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
}

}  // namespace

int main() {
  Target target;
  RECT r;
  GetWindowRect(target.hwnd, &r);
  win32::Win32Desktop desktop;
  win32::Win32StopKey stopKey(desktop);
  std::atomic<int64_t> pressed{0};
  stopKey.SetOnStop([&] { pressed = Now(); });
  InjectedWatch watch;
  win32::HookThread watching(watch, win32::HookThread::kKeyboard | win32::HookThread::kMouse);
  const Queue q = Mixed({r.left, r.top});
  NoReport report;
  std::mt19937 random(7);
  std::vector<double> latencies;
  int missed = 0;
  for (int i = 0; i < 20; ++i) {
    pressed = 0;
    stopKey.Begin();  // installed after the watch: its hook is asked first
    std::thread person([&] {
      ::Sleep(150 + random() % 250);
      Press();
    });
    PlaybackContext ctx{q, {1, 5}, desktop, report, &stopKey};
    const bool stopped = PlayQueue(ctx);
    person.join();
    stopKey.End();
    // The watch hears of the last inputs a little later: wait until it has been quiet.
    for (int64_t seen = -1; seen != watch.last.load();) {
      seen = watch.last.load();
      ::Sleep(30);
    }
    if (!stopped || pressed == 0) {
      ++missed;
      continue;
    }
    latencies.push_back(std::max(0.0, ToMs(watch.last.load() - pressed.load())));
  }
  if (latencies.empty()) {
    Row("stop key: press to last injected input, median / worst of 20", "no stop seen", "<= 5 ms", false);
    return 0;
  }
  const double median = Median(latencies), worst = *std::max_element(latencies.begin(), latencies.end());
  char result[96];
  std::snprintf(result, sizeof result, "%.2f ms / %.2f ms%s", median, worst, missed ? " (presses missed)" : "");
  Row("stop key: press to last injected input, median / worst of 20", result, "<= 5 ms",
      worst <= 5.0 && missed == 0);
  return 0;
}

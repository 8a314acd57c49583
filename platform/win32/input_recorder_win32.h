// Recording on Win32: the hooks on their thread, and on the program's thread a timer that
// takes their events, leaves out those meant for the program's own windows, adds the
// characters the active keyboard layout makes of the keys and the windows they went to,
// and notices the end.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/input_recorder.h"
#include "platform/win32/handles.h"
#include "platform/win32/recording_hooks.h"

namespace mavek::win32 {

class Win32InputRecorder : public InputRecorder {
 public:
  using HooksFactory = std::function<std::unique_ptr<RecordingInput>()>;
  // The system's hooks, or for a test, input of its own.
  explicit Win32InputRecorder(HWND main, HooksFactory makeHooks = nullptr);
  ~Win32InputRecorder() override;
  Win32InputRecorder(const Win32InputRecorder&) = delete;
  Win32InputRecorder& operator=(const Win32InputRecorder&) = delete;

  void Start(std::function<void(recording::RecordedInput)> ended) override;
  bool Recording() const override { return recording_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Tick();
  void Drain();
  void Key(const RawInput& in);
  // The window an event went to, as the hooks last read it.
  struct Known {
    recording::InputWindow window;
    bool ours = false;
  };
  Known WindowOf(const RawInput& in);
  void Finish(recording::RecordingEnd end);

  HWND main_;
  ScopedWindow timer_;  // a message-only window whose timer drives Tick
  HooksFactory makeHooks_;
  std::unique_ptr<RecordingInput> hooks_;  // kept after the end while they wait for the end key's release
  bool recording_ = false;
  std::function<void(recording::RecordedInput)> ended_;
  recording::RecordedInput input_;
  std::vector<RawInput> raw_;
  std::vector<SeenWindow> seen_;
  std::unordered_map<HWND, Known> windows_;  // as last read, by handle
  BYTE keys_[256] = {};  // the keyboard as the recorded keys left it, for the layout's characters
};

}  // namespace mavek::win32

// Recording on Win32: the hooks on their thread, and on the program's thread a timer that
// takes their events, leaves out those meant for the program's own windows, adds the
// characters the active keyboard layout makes of the keys and the windows they went to,
// and notices the end. What lies under each press a reader of its own reads, when the
// program gives it a way to read.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/input_recorder.h"
#include "platform/win32/handles.h"
#include "platform/win32/press_reader.h"
#include "platform/win32/recording_hooks.h"

namespace mavek::win32 {

class Win32InputRecorder : public InputRecorder {
 public:
  // The element under a press's point, read on the reader's thread; nothing for a point
  // where none can be found again.
  using ReadPress = std::function<std::optional<recording::PressedElement>(POINT)>;
  // Made with what hands each press to the reader.
  using HooksFactory = std::function<std::unique_ptr<RecordingInput>(PressAsk)>;
  // The system's hooks, or for a test, input of its own; presses read by `readPress`, when given.
  explicit Win32InputRecorder(HWND main, HooksFactory makeHooks = nullptr, ReadPress readPress = nullptr);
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
  ReadPress readPress_;
  // From the start of a recording to its end; made before the hooks and kept after them.
  std::unique_ptr<PressReader<std::optional<recording::PressedElement>>> reader_;
  std::vector<std::pair<size_t, uint32_t>> pressNumbers_;  // an event's index in input_, its press's number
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

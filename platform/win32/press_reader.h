// What lies under the person's presses, read on a thread of its own while recording. A
// look at another program's controls takes tens of milliseconds under Wine (the accessible
// element at a point about 20, a walk of a large window for a control's instance more than
// 100): in a hook procedure, or on the hook thread that must answer the next input, it
// would make the system drop the hooks without a word. The hook thread only hands the
// point over; the reader reads at once, before a click has had time to change much, and
// what it read waits for the recorder.
#pragma once
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace mavek::win32 {

template <class Result>
class PressReader {
 public:
  // `read` runs on the reader's thread alone, and is kept as long as that thread runs.
  using Read = std::function<Result(POINT)>;
  explicit PressReader(Read read) : state_(std::make_shared<State>()) {
    state_->read = std::move(read);
    std::thread([state = state_] { state->Run(); }).detach();
  }
  // The reader ends after the reading it is in, if any: a program that hangs the reading
  // holds up no recorder, only the reader's thread, which then ends on its own.
  ~PressReader() {
    {
      const std::lock_guard lock(state_->mutex);
      state_->ending = true;
    }
    state_->asked.notify_one();
  }
  PressReader(const PressReader&) = delete;
  PressReader& operator=(const PressReader&) = delete;

  // A press at p, to be read: its number, from 1. Takes the lock only as long as the
  // reader holds it to take or give back one press, never for a reading.
  uint32_t Ask(POINT p) {
    uint32_t number;
    {
      const std::lock_guard lock(state_->mutex);
      number = ++state_->askedCount;
      state_->pending.push_back({number, p});
    }
    state_->asked.notify_one();
    return number;
  }

  // Waits at most `ms` for every press asked so far to be read; false when some are not.
  bool WaitForAll(DWORD ms) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    return s.readDone.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.results.size() == s.askedCount; });
  }

  // What was read of press `number`; a default Result while it is not read yet.
  Result Of(uint32_t number) const {
    const std::lock_guard lock(state_->mutex);
    const auto& results = state_->results;
    return number >= 1 && number <= results.size() ? results[number - 1] : Result{};
  }

 private:
  struct Asked {
    uint32_t number;
    POINT p;
  };
  struct State {
    Read read;
    std::mutex mutex;
    std::condition_variable asked, readDone;
    std::deque<Asked> pending;
    std::vector<Result> results;  // by number - 1: presses are read in the order they came
    uint32_t askedCount = 0;
    bool ending = false;

    void Run() {
      for (;;) {
        Asked next;
        {
          std::unique_lock lock(mutex);
          asked.wait(lock, [this] { return ending || !pending.empty(); });
          if (ending) return;
          next = pending.front();
          pending.pop_front();
        }
        Result result = read(next.p);
        {
          const std::lock_guard lock(mutex);
          results.push_back(std::move(result));
        }
        readDone.notify_all();
      }
    }
  };

  std::shared_ptr<State> state_;  // shared with the reader's thread
};

}  // namespace mavek::win32

// A recorder that hands the recording over when the test says the person ended it.
#pragma once
#include <functional>

#include "platform/input_recorder.h"

namespace mavek::test {

class FakeRecorder : public InputRecorder {
 public:
  void Start(std::function<void(recording::RecordedInput)> ended) override {
    ++starts;
    ended_ = std::move(ended);
  }
  bool Recording() const override { return ended_ != nullptr; }
  void End(recording::RecordedInput input) {
    auto ended = std::move(ended_);
    ended_ = nullptr;
    ended(std::move(input));
  }
  int starts = 0;

 private:
  std::function<void(recording::RecordedInput)> ended_;
};

}  // namespace mavek::test

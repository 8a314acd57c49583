// A playback report that keeps nothing; a test overrides what it looks at.
#pragma once
#include "playback/report.h"

namespace mavek::test {

struct QuietReport : PlaybackReport {
  void EventStarting(const PlaybackStep&, const TQueueEvent&) override {}
  void ShowMessage(const std::u16string&, MessageKind) override {}
  void Waiting(const PlaybackStep&, const TQueueEvent&, int64_t) override {}
  void StepUnplayable(const PlaybackStep&, const std::u16string&) override {}
};

}  // namespace mavek::test

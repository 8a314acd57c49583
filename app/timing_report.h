// The timing report of a windowless run (--report): one line per played event, then a summary.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playback/report.h"

namespace mavek {

class TimingReport {
 public:
  // Each event's planned start is the previous event's actual start plus the waits
  // scheduled between them, so that one slow call does not make every later event late.
  void Add(const PlaybackStep& step, const TQueueEvent& event);
  // The run ended before this step, already added, sent anything.
  void MarkUnplayable(const PlaybackStep& step);
  // Tab-separated: a header; pass, index (both from 1), kind, planned start, actual start
  // and lateness in microseconds; then "#" lines with the total, the worst and median
  // lateness (of an even count, the upper middle value) and how many were late by more
  // than 1 ms.
  std::string Text() const;

 private:
  struct Row {
    int64_t pass;
    int index;
    uint8_t code;
    int64_t plannedUs, startedUs;
  };
  std::vector<Row> rows_;
  int64_t lastScheduledUs_ = 0;
  std::optional<PlaybackStep> unplayable_;
};

}  // namespace mavek

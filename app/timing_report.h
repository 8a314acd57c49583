// The timing report of a windowless run (--report): one line per played event, then a summary.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playback/report.h"

namespace mavek {

// What the summary says of a run that stopped before a step, beside where: the step's kind,
// why it stopped (for a wait, what it waited for), the window in front and the picture.
struct StopSummary {
  uint8_t code = 0;
  std::u16string reason;
  std::string frontTitle;  // cp1251, as the system gives titles
  std::u16string frontClass;
  std::u16string picture;  // the picture's file; empty when none was written
};

class TimingReport {
 public:
  // Each event's planned start is the previous event's actual start plus the waits
  // scheduled between them, so that one slow call does not make every later event late.
  void Add(const PlaybackStep& step, const TQueueEvent& event);
  // The run ended before this step, already added, sent anything.
  void MarkUnplayable(const PlaybackStep& step);
  void DescribeStop(StopSummary stop) { stop_ = std::move(stop); }
  // Tab-separated: a header; pass, index (both from 1), kind, planned start, actual start
  // and lateness in microseconds; then "#" lines with the total, the worst and median
  // lateness (of an even count, the upper middle value) and how many were late by more
  // than 1 ms. A jump that was taken gives "goto" and the index it went on at as its kind.
  // A run that stopped before a step ends with what DescribeStop told of it and the step.
  std::string Text() const;

 private:
  struct Row {
    int64_t pass;
    int index;
    uint8_t code;
    int jumpedTo;
    int64_t plannedUs, startedUs;
  };
  std::vector<Row> rows_;
  int64_t lastScheduledUs_ = 0;
  std::optional<PlaybackStep> unplayable_;
  std::optional<StopSummary> stop_;
};

}  // namespace mavek

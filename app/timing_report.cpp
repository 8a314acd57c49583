#include "app/timing_report.h"

#include <algorithm>

#include "core/encoding/decimal.h"
#include "core/text/queue_text.h"

namespace mavek {

void TimingReport::Add(const PlaybackStep& step, const TQueueEvent& event) {
  const int64_t planned =
      rows_.empty() ? step.scheduledUs : rows_.back().startedUs + (step.scheduledUs - lastScheduledUs_);
  rows_.push_back({step.pass, step.index, event.EventCode, planned, step.startedUs});
  lastScheduledUs_ = step.scheduledUs;
}

void TimingReport::MarkUnplayable(const PlaybackStep& step) { unplayable_ = step; }

std::string TimingReport::Text() const {
  std::string out = "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us\n";
  std::vector<int64_t> late;
  late.reserve(rows_.size());
  for (const Row& r : rows_) {
    const int64_t l = r.startedUs - r.plannedUs;
    late.push_back(l);
    out += ToDecimal(r.pass + 1) + "\t" + ToDecimal(r.index + 1) + "\t" + std::string(KindWords(r.code)) + "\t" + ToDecimal(r.plannedUs) +
           "\t" + ToDecimal(r.startedUs) + "\t" + ToDecimal(l) + "\n";
  }
  const auto over = std::count_if(late.begin(), late.end(), [](int64_t l) { return l > 1000; });
  std::sort(late.begin(), late.end());
  const int64_t worst = late.empty() ? 0 : late.back();
  const int64_t median = late.empty() ? 0 : late[late.size() / 2];
  out += "# events\t" + ToDecimal(static_cast<int64_t>(rows_.size())) + "\n";
  out += "# worst_late_us\t" + ToDecimal(worst) + "\n";
  out += "# median_late_us\t" + ToDecimal(median) + "\n";
  out += "# late_over_1ms\t" + ToDecimal(over) + "\n";
  if (unplayable_)
    out += "# not_played\t" + ToDecimal(unplayable_->pass + 1) + "\t" + ToDecimal(unplayable_->index + 1) + "\n";
  return out;
}

}  // namespace mavek

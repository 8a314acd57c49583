/*
 * Gathers a row for each event as playback reports it, then renders all rows and a summary as
 * tab-separated UTF-8 text. Add must be called in playing order, since a row's planned start is
 * derived from the row before it. Text changes nothing, and without rows it still gives the header
 * and a summary of zeros.
 */
#include "app/timing_report.h"

#include <algorithm>

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/text/queue_text.h"
#include "core/encoding/utf8.h"

namespace mavek {
namespace {

// A text as one field of a line: its tabs and line ends as blanks.
std::string Field(const std::u16string& text) {
  std::string out = Utf16ToUtf8(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  // Leading blanks are dropped, trailing ones stay; a text of blanks alone becomes an empty field.
  const size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first);
}

}  // namespace

void TimingReport::Add(const PlaybackStep& step, const TQueueEvent& event) {
  // If the previous event was scheduled at 1000 but started at 1300, one scheduled at 1500 is
  // planned for 1800; starting at 1850 makes it 50 late, not 350.
  const int64_t planned =
      rows_.empty() ? step.scheduledUs : rows_.back().startedUs + (step.scheduledUs - lastScheduledUs_);
  rows_.push_back({step.pass, step.index, event.EventCode, step.jumpedTo, planned, step.startedUs});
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
    std::string kind(KindWords(r.code));
    // A negative jumpedTo means no jump; targets count from 0 inside and from 1 in the report.
    if (r.jumpedTo >= 0) kind += " " + ToDecimal(r.jumpedTo + 1);
    out += ToDecimal(r.pass + 1) + "\t" + ToDecimal(r.index + 1) + "\t" + kind + "\t" + ToDecimal(r.plannedUs) +
           "\t" + ToDecimal(r.startedUs) + "\t" + ToDecimal(l) + "\n";
  }
  // Strictly more: a lateness of exactly 1000 is not counted.
  const auto over = std::count_if(late.begin(), late.end(), [](int64_t l) { return l > 1000; });
  // Sorting puts the worst last and the median in the middle: 5, 10, 20, 40 give 40 and 20.
  std::sort(late.begin(), late.end());
  const int64_t worst = late.empty() ? 0 : late.back();
  const int64_t median = late.empty() ? 0 : late[late.size() / 2];
  out += "# events\t" + ToDecimal(static_cast<int64_t>(rows_.size())) + "\n";
  out += "# worst_late_us\t" + ToDecimal(worst) + "\n";
  out += "# median_late_us\t" + ToDecimal(median) + "\n";
  out += "# late_over_1ms\t" + ToDecimal(over) + "\n";
  if (stop_) {
    out += "# stop_kind\t" + std::string(KindWords(stop_->code)) + "\n";
    out += "# stop_reason\t" + Field(stop_->reason) + "\n";
    out += "# front_window\t" + Field(Cp1251ToUtf16(stop_->frontTitle)) + "\t" + Field(stop_->frontClass) + "\n";
    if (!stop_->picture.empty()) out += "# stop_picture\t" + Field(stop_->picture) + "\n";
  }
  // Independent of stop_, so the step is named even when no stop was described.
  if (unplayable_)
    out += "# not_played\t" + ToDecimal(unplayable_->pass + 1) + "\t" + ToDecimal(unplayable_->index + 1) + "\n";
  return out;
}

}  // namespace mavek

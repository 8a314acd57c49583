#include <gtest/gtest.h>

#include "app/timing_report.h"
#include "core/encoding/decimal.h"

namespace mavek {
namespace {

// One slow call makes its own event late, not every later one.
TEST(TimingReport, EachEventIsPlannedFromThePreviousActualStart) {
  TimingReport r;
  const TQueueEvent click{0, 0, ecLeftClick, 0, ""};
  const TQueueEvent keys{0, 0, ecKeys, 0, ""};
  // The fifth number is a running total, so the third step's gap is 200000 - 100000. Pass and
  // index count from 0 here and from 1 in the text.
  r.Add({0, 1, 0, 3, 0, 10}, click);           // planned 0, late 10
  r.Add({0, 1, 1, 3, 100000, 105010}, keys);   // planned 10 + 100000, late 5000
  r.Add({0, 1, 2, 3, 200000, 205110}, click);  // planned 105010 + 100000, late 100
  // Sorted, the delays are 10, 100 and 5000.
  EXPECT_EQ(r.Text(),
            "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us\n"
            "1\t1\tclick left\t0\t10\t10\n"
            "1\t2\tkeys\t100010\t105010\t5000\n"
            "1\t3\tclick left\t205010\t205110\t100\n"
            "# events\t3\n"
            "# worst_late_us\t5000\n"
            "# median_late_us\t100\n"
            "# late_over_1ms\t1\n");
}

TEST(TimingReport, ARunEndedBeforeAStepNamesIt) {
  TimingReport r;
  const TQueueEvent click{0, 0, ecLeftClick, 0, ""};
  r.Add({1, 2, 0, 3, 0, 0}, click);
  const PlaybackStep refused{1, 2, 1, 3, 100, 100};
  r.Add(refused, click);
  r.MarkUnplayable(refused);
  const std::string text = r.Text();
  EXPECT_TRUE(text.ends_with("# late_over_1ms\t0\n# not_played\t2\t2\n")) << text;
}

}  // namespace
}  // namespace mavek

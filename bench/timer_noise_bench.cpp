// The host's own timer noise, the first row of the table: how late plain sleeps of 1 to 10 ms
// wake. Wine's Sleep is the host's own timed wait, so a miss here is the machine's, and the
// timing rows below cannot be read finer than it. Prints a row for scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"

int main() {
  using mavek::bench::Clock;
  using mavek::bench::Ms;
  std::vector<double> misses;
  for (int round = 0; round < 50; ++round)
    for (DWORD ms = 1; ms <= 10; ++ms) {
      const auto start = Clock::now();
      Sleep(ms);
      misses.push_back(std::max(0.0, Ms(Clock::now() - start) - ms));
    }
  std::sort(misses.begin(), misses.end());
  const double worst = misses.back(), p99 = misses[misses.size() * 99 / 100];
  char result[96];
  std::snprintf(result, sizeof result, "worst %.2f ms, 99th percentile %.2f ms (%zu sleeps)", worst, p99, misses.size());
  mavek::bench::Row("host timer noise: miss of plain sleeps of 1-10 ms", result, "99th percentile <= 1 ms", p99 <= 1.0);
  return 0;
}

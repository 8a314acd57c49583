// What the benches share: a dialog stand-in that answers OK, timing helpers and the row
// format that scripts/bench.sh reads (name, result, goal, verdict; tab-separated).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace mavek::bench {

using Clock = std::chrono::steady_clock;

// Every message answered OK, no file chosen: a bench must never wait for a person.
class NoDialogs : public Dialogs {
 public:
  int ShowFlatDialog(const std::u16string&, MessageKind, DialogButtons) override { return mrOk; }
  void ShowErrorBox(const std::u16string&) override {}
  void ShowAbout() override {}
  std::optional<std::u16string> RunOpenDialog() override { return std::nullopt; }
  std::optional<std::u16string> RunSaveDialog() override { return std::nullopt; }
};

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Flushed at once, so that the rows of a bench that fails later are not lost.
inline void Row(const char* name, const char* result, const char* goal, bool met) {
  std::printf("%s\t%s\t%s\t%s\n", name, result, goal, met ? "met" : "MISSED");
  std::fflush(stdout);
}

}  // namespace mavek::bench

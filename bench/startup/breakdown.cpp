// Where Mavek's start-up goes: mavek.exe started again and again, each time after the same
// window of standard controls (its total beside Mavek's), with MAVEK_STARTUP_TRACE naming a
// file into which it writes the performance counter at its milestones. Printed: the median
// time of each phase, from process creation to the first milestone, from each milestone to
// the next, and from the last until every visible control has painted, seen from outside.
// Usage: startup_breakdown.exe [starts]  (9 by default), under Wine on a display.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "startup/painted.h"

namespace {

using mavek::bench::Median;
using mavek::bench::StartMs;

// Each milestone that mavek.exe writes, and what the phase that ends there holds.
constexpr const char* kPhases[][2] = {
    {"static initialization", "process creation and loading"},
    {"entry", "static initialization"},
    {"services", "common controls, services, command line"},
    {"controls", "the main window and its controls created"},
    {"layout", "alignment, tab order, button pictures"},
    {"creation sequence", "first layout; hot key, catalogue, window list"},
    {"shown", "ShowWindow: activation, frames, first erase"},
    {"updated", "UpdateWindow: first paint of the controls"},
    {"", "until painted, seen from outside"},
};
constexpr int kPhaseCount = sizeof kPhases / sizeof kPhases[0];

int64_t Ticks() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

// The milestones' counters, by name, as the traced start wrote them.
std::map<std::string, int64_t> ReadTrace(const std::wstring& path) {
  std::map<std::string, int64_t> marks;
  std::ifstream in{std::filesystem::path(path)};
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) marks[line.substr(0, tab)] = std::atoll(line.c_str() + tab + 1);
  }
  return marks;
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir = self;
  dir.resize(dir.find_last_of(L"\\/") + 1);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring trace = std::wstring(temp) + L"mavek_startup_trace.txt";
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const double msPerTick = 1000.0 / static_cast<double>(frequency.QuadPart);

  std::vector<double> phases[kPhaseCount], totals, anchorTotals;
  for (int start = -1; start < starts; ++start) {  // start -1 warms the file cache and the wine server
    const double anchorMs = StartMs(L"\"" + dir + L"startup_controls.exe\"", L"Controls");
    DeleteFileW(trace.c_str());
    SetEnvironmentVariableW(L"MAVEK_STARTUP_TRACE", trace.c_str());
    const int64_t created = Ticks();
    const double ms = StartMs(L"\"" + dir + L"mavek.exe\"", L"Mavek");
    SetEnvironmentVariableW(L"MAVEK_STARTUP_TRACE", nullptr);
    if (ms <= 0 || anchorMs <= 0) {
      std::printf("start-up failed\n");
      return 1;
    }
    // Seen painted from outside, the process is ended at once: now and then before it wrote
    // its last milestone. Such a start counts in the totals only.
    const std::map<std::string, int64_t> marks = ReadTrace(trace);
    if (start < 0) continue;
    totals.push_back(ms);
    anchorTotals.push_back(anchorMs);
    if (marks.size() + 1 != kPhaseCount) continue;
    int64_t last = created;
    for (int i = 0; i + 1 < kPhaseCount; ++i) {
      const int64_t at = marks.at(kPhases[i][0]);
      phases[i].push_back(static_cast<double>(at - last) * msPerTick);
      last = at;
    }
    phases[kPhaseCount - 1].push_back(ms - static_cast<double>(last - created) * msPerTick);
  }
  DeleteFileW(trace.c_str());
  if (phases[0].empty()) {
    std::printf("no start traced to its end\n");
    return 1;
  }
  std::printf("phase of Mavek's start-up (until milestone)\tmedian ms of %zu traced starts\n", phases[0].size());
  for (int i = 0; i < kPhaseCount; ++i) {
    const std::string until = *kPhases[i][0] ? std::string(" (until \"") + kPhases[i][0] + "\")" : "";
    std::printf("%s%s\t%.1f\n", kPhases[i][1], until.c_str(), Median(phases[i]));
  }
  std::printf("total, Mavek (%d starts)\t%.1f\n", starts, Median(totals));
  std::printf("total, the same window of standard controls\t%.1f\n", Median(anchorTotals));
  return 0;
}

/*
 * Stamps start-up milestones and appends them to a trace file, which the first milestone or query
 * opens and the process then keeps open.
 */
#include "platform/win32/startup_trace.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/ticks.h"

namespace mavek::win32 {
namespace {

HANDLE TraceFile() {
  // A local static, so it is ready even for the call from the first static initializer.
  static const HANDLE file = [] {
    wchar_t path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"MAVEK_STARTUP_TRACE", path, MAX_PATH);
    // A path that does not fit gives the size it needs, not a length, and turns tracing off.
    if (n == 0 || n >= MAX_PATH) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return file;
}

// The first static initializer of the program (priority 101 runs before all others): the
// loader's work ends here.
struct StaticInitialization {
  StaticInitialization() { StartupMilestone("static initialization"); }
} first __attribute__((init_priority(101)));

}  // namespace

bool StartupTracing() { return TraceFile() != INVALID_HANDLE_VALUE; }

void StartupMilestone(const char* name) {
  // Taken before the file is opened, so the first milestone's time leaves that cost out.
  const long long now = PerformanceTicks();
  if (!StartupTracing()) return;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%s\t%lld\n", name, now);
  DWORD written = 0;
  WriteFile(TraceFile(), line, static_cast<DWORD>(n), &written, nullptr);
}

}  // namespace mavek::win32

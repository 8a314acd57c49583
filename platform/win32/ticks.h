// The steady clock of the Win32 side: the performance counter, in its own ticks.
#pragma once
#include <windows.h>

#include <cstdint>

namespace mavek::win32 {

inline int64_t PerformanceTicks() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

// Ticks per second.
inline int64_t PerformanceFrequency() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return f.QuadPart;
}

}  // namespace mavek::win32

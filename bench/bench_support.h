// What the benches share: a dialog stand-in that answers OK, timing helpers and the row
// format that scripts/bench.sh reads (name, result, goal, verdict; tab-separated).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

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

// Reading a file's bytes whole, in large blocks.
inline double ReadBytesMs(const std::u16string& path) {
  const auto start = Clock::now();
  HANDLE f = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  LARGE_INTEGER size{};
  GetFileSizeEx(f, &size);
  std::string buffer(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  size_t total = 0;
  while (total < buffer.size() && ReadFile(f, buffer.data() + total, 1 << 20, &got, nullptr) && got) total += got;
  CloseHandle(f);
  const double ms = Ms(Clock::now() - start);
  volatile char sink = buffer[total / 2];
  (void)sink;
  return ms;
}

}  // namespace mavek::bench

/*
 * Sends a whole text to a standard handle, looping because one call may take only part of it.
 * GetConsoleMode succeeds only on a console, so its result picks between converted UTF-16 and the
 * bytes unchanged.
 */
#include "platform/win32/console_win32.h"

#include <windows.h>

#include <algorithm>

#include "core/encoding/utf8.h"

namespace mavek::win32 {
namespace {

// False when a write failed or stopped short.
bool Write(DWORD which, std::string_view utf8) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return true;
  DWORD mode = 0, done = 0;
  if (GetConsoleMode(h, &mode)) {
    const std::u16string text = Utf8ToUtf16(utf8);
    for (size_t at = 0; at < text.size();) {
      // Counted in UTF-16 units, not bytes: 40000 units go as 16384, 16384 and 7232 when each call
      // takes all it is offered.
      const DWORD n = static_cast<DWORD>(std::min<size_t>(text.size() - at, 16384));
      if (!WriteConsoleW(h, text.data() + at, n, &done, nullptr) || done == 0) return false;
      at += done;
    }
    return true;
  }
  for (size_t at = 0; at < utf8.size();) {
    const DWORD n = static_cast<DWORD>(std::min<size_t>(utf8.size() - at, 1 << 20));
    if (!WriteFile(h, utf8.data() + at, n, &done, nullptr) || done == 0) return false;  // a full disk, a closed pipe
    at += done;
  }
  return true;
}

}  // namespace

bool Win32Console::Out(std::string_view utf8) { return Write(STD_OUTPUT_HANDLE, utf8); }

void Win32Console::Err(std::u16string_view line) { Write(STD_ERROR_HANDLE, Utf16ToUtf8(line) + "\r\n"); }

}  // namespace mavek::win32

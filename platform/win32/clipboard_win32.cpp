#include "platform/win32/clipboard_win32.h"

#include <cstring>

#include "platform/win32/handles.h"

namespace mavek::win32 {
namespace {

// Another program may hold the clipboard for a moment: a few tries before giving up.
bool OpenFor(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

std::optional<std::u16string> Win32Clipboard::Text() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenFor(owner_)) return std::nullopt;
  std::optional<std::u16string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      const size_t room = GlobalSize(data) / sizeof(char16_t);
      size_t length = 0;
      while (length < room && chars[length] != u'\0') ++length;  // a block need not end in a zero
      text.emplace(chars, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool Win32Clipboard::SetText(const std::u16string& text) {
  ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t)));
  if (!block) return false;
  auto* chars = static_cast<char16_t*>(GlobalLock(block.get()));
  std::memcpy(chars, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  GlobalUnlock(block.get());
  if (!OpenFor(owner_)) return false;
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, block.get()) != nullptr;
  CloseClipboard();
  if (placed) block.release();  // the system owns it only once placed
  return placed;
}

}  // namespace mavek::win32

// UTF-16 text as the W functions take it: on Windows wchar_t and char16_t are both 16 bits,
// so the same characters are only named differently.
#pragma once
#include <string>

namespace mavek::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline std::u16string U16(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }

}  // namespace mavek::win32

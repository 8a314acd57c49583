/*
 * Reads and writes numbers as registry values of the current user, each call opening the key for
 * itself; every failure comes back as an empty optional or false, with no error code.
 */
#include "platform/win32/settings_win32.h"

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace mavek::win32 {

std::optional<uint32_t> Win32Settings::ReadNumber(const std::u16string& name) {
  DWORD value = 0, size = sizeof value;
  // RRF_RT_REG_DWORD refuses a value of another type or size: a damaged value reads as none.
  if (RegGetValueW(HKEY_CURRENT_USER, W(key_), W(name), RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

bool Win32Settings::WriteNumber(const std::u16string& name, uint32_t value) {
  HKEY created = nullptr;
  // Opens the key when it exists and creates it otherwise, so a first write needs no preparation.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, W(key_), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const ScopedKey key(created);
  const DWORD data = value;
  return RegSetValueExW(key.get(), W(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
         ERROR_SUCCESS;
}

}  // namespace mavek::win32

// The settings as DWORD values of one key under HKEY_CURRENT_USER. Reading never creates
// the key; only a write does.
#pragma once
#include <string>

#include "platform/settings.h"

namespace mavek::win32 {

class Win32Settings : public SettingsStore {
 public:
  static constexpr const char16_t* kProgramKey = u"Software\\Mavek";
  explicit Win32Settings(std::u16string key = kProgramKey) : key_(std::move(key)) {}
  std::optional<uint32_t> ReadNumber(const std::u16string& name) override;
  bool WriteNumber(const std::u16string& name, uint32_t value) override;

 private:
  std::u16string key_;
};

}  // namespace mavek::win32

// What the program keeps for the user between runs: a few named numbers. platform/win32
// keeps them in the user's part of the registry; the tests in memory.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mavek {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The number kept under the name; nothing when there is none or what is kept is no number.
  virtual std::optional<uint32_t> ReadNumber(const std::u16string& name) = 0;
  // False when it could not be kept.
  virtual bool WriteNumber(const std::u16string& name, uint32_t value) = 0;
};

}  // namespace mavek

// Settings in memory: what is kept, a value that is no number, and a store that refuses writes.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/settings.h"

namespace mavek::test {

class MemorySettings : public SettingsStore {
 public:
  std::optional<uint32_t> ReadNumber(const std::u16string& name) override {
    const auto it = numbers.find(name);
    if (it == numbers.end()) return std::nullopt;
    return it->second;  // nullopt: a value of another type
  }
  bool WriteNumber(const std::u16string& name, uint32_t value) override {
    if (refuseWrites) return false;
    numbers[name] = value;
    return true;
  }
  std::map<std::u16string, std::optional<uint32_t>> numbers;
  bool refuseWrites = false;
};

}  // namespace mavek::test

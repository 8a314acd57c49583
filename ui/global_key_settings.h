// The keys that play the queue and start a recording whatever program is in front, as the
// user set them. They are kept in the settings as key combinations (core/record/key_names.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/record/key_names.h"
#include "platform/settings.h"

namespace mavek {

inline constexpr uint16_t kDefaultPlayKey = kCtrlBit | kShiftBit | kAltBit | 'P';
inline constexpr uint16_t kDefaultRecordKey = kCtrlBit | kShiftBit | kAltBit | 'R';

struct GlobalKeys {
  uint16_t play = kDefaultPlayKey;  // a combination's flags; 0: turned off
  uint16_t record = kDefaultRecordKey;
  bool operator==(const GlobalKeys&) const = default;
};

// The names of the values in the settings; nothing else is kept there.
inline constexpr const char16_t* kPlayKeySetting = u"PlayKey";
inline constexpr const char16_t* kRecordKeySetting = u"RecordKey";

// A value that is missing, or that is no combination a global key may be, gives its default.
GlobalKeys ReadHotKeys(SettingsStore& store);
bool WriteHotKeys(SettingsStore& store, const GlobalKeys& keys);

// Why a combination cannot be a global key (no main key, neither Ctrl nor Alt, Ctrl+Q, a
// stop key); nothing when it can.
std::optional<std::u16string> HotKeyRefusal(uint16_t combo);
// The modifiers of RegisterHotKey for the combination.
uint32_t HotKeyModifiers(uint16_t combo);

}  // namespace mavek

#include "ui/global_key_settings.h"

#include "platform/hot_keys.h"

namespace mavek {
namespace {

constexpr uint32_t kComboBits = 0x7FF;
constexpr uint8_t kQ = 0x51, kCancel = 0x03, kPause = 0x13, kEscape = 0x1B;

bool IsModifierKey(uint8_t vk) { return (vk >= 0x10 && vk <= 0x12) || (vk >= 0xA0 && vk <= 0xA5) || vk == 0x5B || vk == 0x5C; }

uint16_t Kept(SettingsStore& store, const char16_t* name, uint16_t fallback) {
  const std::optional<uint32_t> value = store.ReadNumber(name);
  if (!value || (*value & ~kComboBits) != 0) return fallback;
  const auto combo = static_cast<uint16_t>(*value);
  return combo == 0 || !HotKeyRefusal(combo) ? combo : fallback;
}

}  // namespace

GlobalKeys ReadHotKeys(SettingsStore& store) {
  const GlobalKeys defaults;
  return {Kept(store, kPlayKeySetting, defaults.play), Kept(store, kRecordKeySetting, defaults.record)};
}

bool WriteHotKeys(SettingsStore& store, const GlobalKeys& keys) {
  const bool play = store.WriteNumber(kPlayKeySetting, keys.play);
  return store.WriteNumber(kRecordKeySetting, keys.record) && play;
}

std::optional<std::u16string> HotKeyRefusal(uint16_t combo) {
  const auto key = static_cast<uint8_t>(combo & 0xFF);
  if (key == 0 || IsModifierKey(key)) return u"Нажмите клавишу вместе с Ctrl или Alt.";
  if ((combo & (kCtrlBit | kAltBit)) == 0) return u"Сочетание должно включать Ctrl или Alt.";
  if ((combo & kComboBits) == (kCtrlBit | kQ)) return u"Ctrl+Q занята: ею берётся точка под указателем.";
  if (key == kPause || key == kCancel || key == kEscape) return u"Pause/Break и Esc останавливают воспроизведение.";
  return std::nullopt;
}

uint32_t HotKeyModifiers(uint16_t combo) {
  uint32_t m = 0;
  if (combo & kCtrlBit) m |= MOD_CONTROL_;
  if (combo & kShiftBit) m |= MOD_SHIFT_;
  if (combo & kAltBit) m |= MOD_ALT_;
  return m;
}

}  // namespace mavek

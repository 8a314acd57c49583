#include "playback/keystrokes.h"

#include <algorithm>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "playback/speed.h"

namespace mavek {
namespace {

constexpr uint8_t kCtrl = 0x11, kShift = 0x10, kAlt = 0x12;
constexpr uint32_t kDown = KEYEVENTF_EXTENDEDKEY_, kUp = KEYEVENTF_EXTENDEDKEY_ | KEYEVENTF_KEYUP_;

void SendKey(Input& d, uint8_t vk, uint32_t flags) {
  d.keybd_event(vk, static_cast<uint8_t>(d.MapVirtualKeyA(vk, 0)), flags, 0);
}

// A letter with two cases, whose key Caps Lock shifts: Latin and Cyrillic.
bool CapsLockShifts(char16_t u) {
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x400 && u <= 0x45F) || u == 0x490 || u == 0x491;
}

}  // namespace

void PressKeyCombo(Input& d, int32_t flags) {
  const auto vk = static_cast<uint8_t>(flags & 0xFF);
  const bool ctrl = flags & 0x100, shift = flags & 0x200, alt = flags & 0x400;
  if (ctrl) SendKey(d, kCtrl, kDown);
  if (shift) SendKey(d, kShift, kDown);
  if (alt) SendKey(d, kAlt, kDown);
  SendKey(d, vk, kDown);
  SendKey(d, vk, kUp);
  if (alt) SendKey(d, kAlt, kUp);
  if (shift) SendKey(d, kShift, kUp);
  if (ctrl) SendKey(d, kCtrl, kUp);
}

std::string GetTypedText(const TQueueEvent& event) { return std::string(TypedText(event.Caption)); }

bool TypesCharacter(char c) { return Cp1251ToUtf16(std::string_view(&c, 1))[0] != u'\uFFFD'; }

int64_t TypedCharacters(const std::string& text) { return std::count_if(text.begin(), text.end(), TypesCharacter); }

void TypeText(Input& d, DesktopClock& clock, uint64_t waitUs, const std::string& text) {
  const bool capsLock = d.CapsLockOn();
  for (char c : text) {
    if (!TypesCharacter(c)) continue;
    const char16_t u = Cp1251ToUtf16(std::string_view(&c, 1))[0];
    const auto r = static_cast<uint16_t>(d.VkKeyScanA(c));
    const uint8_t vk = r & 0xFF, state = r >> 8;
    if (vk == 0xFF || state == 0xFF || (state & 6) != 0) {
      // No key of the active layout gives it (Cyrillic under an English layout), or only
      // with Ctrl or Alt (AltGr's "@" of a German layout), which the target would take
      // as a combination: type the character itself rather than lose it.
      d.SendUnicodeChar(u);
    } else {
      // Caps Lock on inverts Shift for letters: Shift then gives the lower case.
      const bool withShift = ((state & 1) != 0) != (capsLock && CapsLockShifts(u));
      if (withShift) d.keybd_event(kShift, 0, kDown, 0);
      d.keybd_event(vk, 0, 0, 0);
      d.keybd_event(vk, 0, KEYEVENTF_KEYUP_, 0);
      if (withShift) d.keybd_event(kShift, 0, kUp, 0);
    }
    WaitMicroseconds(clock, waitUs);
  }
}

}  // namespace mavek

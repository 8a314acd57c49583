// Key combinations, the text of a typing event and typing it, against a US layout.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "playback/keystrokes.h"
#include "recording/convert.h"
#include "support/recording_desktop.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

// One key of a combination as it is sent: its scan code asked for, then the event.
Calls Key(int vk, int flags) {
  char map[40], ev[60];
  std::snprintf(map, sizeof map, "MapVirtualKeyA(0x%X,0)", vk);
  std::snprintf(ev, sizeof ev, "keybd_event(0x%X,0x%X,%d,0)", vk, FakeScan(vk), flags);
  return {map, ev};
}

Calls Keys(std::initializer_list<std::pair<int, int>> keys) {
  Calls out;
  for (auto [vk, flags] : keys) {
    Calls k = Key(vk, flags);
    out.insert(out.end(), k.begin(), k.end());
  }
  return out;
}

TEST(PressKeyCombo, ModifiersAroundTheKeyAllExtended) {
  struct Case {
    int32_t flags;
    Calls calls;
  };
  const Case cases[] = {
      {0x141, Keys({{0x11, 1}, {0x41, 1}, {0x41, 3}, {0x11, 3}})},
      {0x741, Keys({{0x11, 1}, {0x10, 1}, {0x12, 1}, {0x41, 1}, {0x41, 3}, {0x12, 3}, {0x10, 3}, {0x11, 3}})},
      {0x100, Keys({{0x11, 1}, {0, 1}, {0, 3}, {0x11, 3}})},  // Ctrl captured alone
      {0x241, Keys({{0x10, 1}, {0x41, 1}, {0x41, 3}, {0x10, 3}})},
      {0x470, Keys({{0x12, 1}, {0x70, 1}, {0x70, 3}, {0x12, 3}})},
      {0x2E, Keys({{0x2E, 1}, {0x2E, 3}})},
      {static_cast<int32_t>(0xFFFFF941), Keys({{0x11, 1}, {0x41, 1}, {0x41, 3}, {0x11, 3}})},  // high bits ignored
      {static_cast<int32_t>(0x80000841), Keys({{0x41, 1}, {0x41, 3}})},
  };
  for (const Case& c : cases) {
    RecordingDesktop d;
    PressKeyCombo(d, c.flags);
    EXPECT_EQ(d.calls, c.calls) << std::hex << c.flags;
  }
}

TEST(GetTypedText, TakesWhatFollowsTheNameAndTheColon) {
  struct Case {
    const char16_t* caption;
    const char16_t* text;
  };
  const Case cases[] = {
      {u" Набрать текст: Hello, мир", u"Hello, мир"},
      {u" Набрать текст: ", u""},
      {u" Набрать текст:", u""},
      {u" Набрать текст", u""},
      {u"", u""},
      {u"Ввод: Набрать текст: x", u"x"},          // the name found further in
      {u"Caption without it: abc", u"t it: abc"}, // no name: from position 15
      {u"12345678901234", u""},                   // no name and nothing from position 15 on
      {u"123456789012345", u"5"},
  };
  for (const Case& c : cases) {
    TQueueEvent e{0, 0, ecTypeText, 0, Utf16ToCp1251(c.caption)};
    EXPECT_EQ(Cp1251ToUtf16(GetTypedText(e)), c.text) << Utf16ToCp1251(c.caption);
  }
}

struct TypeCase {
  const char16_t* text;
  Calls calls;
};

TEST(TypeText, LayoutKeysWithShiftAndOtherCharactersByTheirValue) {
  const std::string wait = "Sleep(25)";
  const TypeCase cases[] = {
      {u"aB",
       {"VkKeyScanA(0x61)", "keybd_event(0x41,0x0,0,0)", "keybd_event(0x41,0x0,2,0)", wait,  //
        "VkKeyScanA(0x42)", "keybd_event(0x10,0x0,1,0)", "keybd_event(0x42,0x0,0,0)", "keybd_event(0x42,0x0,2,0)",
        "keybd_event(0x10,0x0,3,0)", wait}},
      // Cyrillic under an English layout: typed whole, by value, each with its wait.
      {u"Пё",
       {"VkKeyScanA(0xCF)", "SendUnicodeChar(0x41F)", wait, "VkKeyScanA(0xB8)", "SendUnicodeChar(0x451)", wait}},
      {u"1 я",
       {"VkKeyScanA(0x31)", "keybd_event(0x31,0x0,0,0)", "keybd_event(0x31,0x0,2,0)", wait,  //
        "VkKeyScanA(0x20)", "keybd_event(0x20,0x0,0,0)", "keybd_event(0x20,0x0,2,0)", wait,  //
        "VkKeyScanA(0xFF)", "SendUnicodeChar(0x44F)", wait}},
      {u"", {}},
  };
  for (const TypeCase& c : cases) {
    RecordingDesktop d;
    TypeText(d, d, 25000, Utf16ToCp1251(c.text));
    EXPECT_EQ(d.calls, c.calls) << Utf16ToCp1251(c.text);
  }
}

// A key that needs Ctrl or Alt (AltGr) would reach the target as a combination: such a
// character goes by its value, as one that no key gives.
TEST(TypeText, KeyNeedingCtrlOrAltAndNoKeyMeanByValue) {
  RecordingDesktop d;
  d.vkScan['~'] = 0x6C0;    // Ctrl+Alt+0xC0
  d.vkScan['@'] = 0x0732;   // Shift+Ctrl+Alt+'2'
  d.vkScan['{'] = 0x0437;   // Alt+'7'
  d.vkScan['#'] = 0x01FF;   // no key in the low byte
  // 0x98 is no character of the code page: nothing to type
  TypeText(d, d, 0, "~@{#\x98");
  EXPECT_EQ(d.calls, (Calls{"VkKeyScanA(0x7E)", "SendUnicodeChar(0x7E)", "Sleep(0)",  //
                            "VkKeyScanA(0x40)", "SendUnicodeChar(0x40)", "Sleep(0)",  //
                            "VkKeyScanA(0x7B)", "SendUnicodeChar(0x7B)", "Sleep(0)",  //
                            "VkKeyScanA(0x23)", "SendUnicodeChar(0x23)", "Sleep(0)"}));
  EXPECT_EQ(TypedCharacters("~@{#\x98"), 4);
}

// With Caps Lock on, Shift gives the lower case of a letter: Shift is inverted for letters,
// Latin and Cyrillic, and kept for everything else.
TEST(TypeText, CapsLockOnInvertsShiftForLettersOnly) {
  RecordingDesktop d;
  d.capsLock = true;
  d.vkScan[0xDF] = 0x15A;  // "Я" of a Russian layout: Shift and the key of Z
  d.vkScan[0xFF] = 0x5A;   // "я"
  d.vkScan['!'] = 0x131;
  TypeText(d, d, 0, "aB!" + Utf16ToCp1251(u"Яя"));
  const std::string shiftDown = "keybd_event(0x10,0x0,1,0)", shiftUp = "keybd_event(0x10,0x0,3,0)";
  EXPECT_EQ(d.OnlyCalls("keybd_event"),
            (Calls{shiftDown, "keybd_event(0x41,0x0,0,0)", "keybd_event(0x41,0x0,2,0)", shiftUp,  // a
                   "keybd_event(0x42,0x0,0,0)", "keybd_event(0x42,0x0,2,0)",                      // B
                   shiftDown, "keybd_event(0x31,0x0,0,0)", "keybd_event(0x31,0x0,2,0)", shiftUp,  // !
                   "keybd_event(0x5A,0x0,0,0)", "keybd_event(0x5A,0x0,2,0)",                      // Я
                   shiftDown, "keybd_event(0x5A,0x0,0,0)", "keybd_event(0x5A,0x0,2,0)", shiftUp}));  // я
}

// A German layout gives "@" as AltGr+Q, which reaches the hooks as left Ctrl and right Alt
// with Q: recorded as the text "@", then typed as "@" by its value, not as Ctrl+Alt+Q.
TEST(TypeText, AnAltGrCharacterOfAGermanLayoutIsRecordedAndReplayedAsItself) {
  const auto key = [](recording::HookKind kind, uint32_t t, uint16_t vk, std::u16string chars = {}) {
    recording::HookEvent h;
    h.kind = kind;
    h.time = t;
    h.vk = vk;
    h.chars = std::move(chars);
    return h;
  };
  using recording::HookKind;
  recording::RecordedInput in;
  in.events = {key(HookKind::KeyDown, 0, 0xA2),      key(HookKind::KeyDown, 0, 0xA5),
               key(HookKind::KeyDown, 10, 0x51, u"@"), key(HookKind::KeyUp, 20, 0x51),
               key(HookKind::KeyUp, 30, 0xA5),         key(HookKind::KeyUp, 30, 0xA2)};
  const recording::Recording r = recording::Convert(in, {0, 0});
  ASSERT_EQ(r.events.size(), 1u);
  ASSERT_EQ(r.events[0].EventCode, ecTypeText);
  RecordingDesktop german;
  german.vkScan['@'] = 0x651;  // Ctrl+Alt+Q
  TypeText(german, german, 0, GetTypedText(r.events[0]));
  EXPECT_EQ(german.calls, (Calls{"VkKeyScanA(0x40)", "SendUnicodeChar(0x40)", "Sleep(0)"}));
}

}  // namespace
}  // namespace mavek::test

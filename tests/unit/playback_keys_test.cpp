// Key combinations, the text of a typing event and typing it, against a US layout.
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "playback/keystrokes.h"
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
    TypeText(d, 25000, Utf16ToCp1251(c.text));
    EXPECT_EQ(d.calls, c.calls) << Utf16ToCp1251(c.text);
  }
}

TEST(TypeText, KeyNeedingCtrlOrAltGoesAsItsKeyAndNoKeyMeansByValue) {
  RecordingDesktop d;
  d.vkScan['~'] = 0x6C0;    // Ctrl+Alt+0xC0: the extra modifiers are not pressed
  d.vkScan['@'] = 0x0732;   // Shift+Ctrl+Alt+'2': only Shift is
  d.vkScan['#'] = 0x01FF;   // no key in the low byte
  // 0x98 is no character of the code page: nothing to type
  TypeText(d, 0, "~@#\x98");
  EXPECT_EQ(d.calls, (Calls{"VkKeyScanA(0x7E)", "keybd_event(0xC0,0x0,0,0)", "keybd_event(0xC0,0x0,2,0)", "Sleep(0)",
                            "VkKeyScanA(0x40)", "keybd_event(0x10,0x0,1,0)", "keybd_event(0x32,0x0,0,0)",
                            "keybd_event(0x32,0x0,2,0)", "keybd_event(0x10,0x0,3,0)", "Sleep(0)",  //
                            "VkKeyScanA(0x23)", "SendUnicodeChar(0x23)", "Sleep(0)", "VkKeyScanA(0x98)"}));
}

}  // namespace
}  // namespace mavek::test

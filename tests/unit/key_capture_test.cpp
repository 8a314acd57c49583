/*
 * Checks the field that records a key combination under one kind of event and takes plain text
 * under another. Key presses go to the fake field, and the tests compare what it shows with the
 * combination kept in `values`, which outlives a change of kind. Under the key kind a press is
 * consumed and the field's text is rewritten from the combination; under the text kind presses
 * pass through and leave the combination alone. The chosen row decides which behaviour applies, so
 * a test clicks a row before it sends keys. The names of single keys are checked on their own,
 * without a form.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/main_fixture.h"
#include "core/record/key_names.h"

namespace mavek::test {
namespace {

// The three flags are positional: Shift, Ctrl, Alt.
constexpr ui::ShiftState kNone{}, kCtrl{false, true, false}, kShift{true, false, false}, kAlt{false, false, true},
    kCtrlShift{true, true, false};

// Cuts each UTF-16 unit to one char so that a failed comparison prints readable text. That suits
// the ASCII names of keys; Cyrillic text must be compared as UTF-16.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Two codes, 3 and 19, share the name BREAK. The codes without a name sit at the edges of the
// named ranges, where a bound off by one would show, and 256 + 65 must not be taken for A by its
// low byte.
TEST(KeyNames, NameEveryListedKeyAndNothingElse) {
  const std::pair<uint16_t, const char16_t*> cases[] = {
      {3, u"BREAK"},        {8, u"BACKSPACE"},  {9, u"TAB"},         {13, u"ENTER"},      {19, u"BREAK"},
      {20, u"CAPS LOCK"},   {27, u"ESC"},       {32, u" "},          {33, u"PAGE UP"},    {34, u"PAGE DOWN"},
      {35, u"END"},         {36, u"HOME"},      {37, u"LEFT"},       {38, u"UP"},         {39, u"RIGHT"},
      {40, u"DOWN"},        {44, u"PRINTSCREEN"}, {45, u"INS"},      {46, u"DEL"},        {48, u"0"},
      {57, u"9"},           {65, u"A"},         {90, u"Z"},          {91, u"LWIN"},       {92, u"RWIN"},
      {93, u"APPS"},        {96, u"NUMPAD 0"},  {103, u"NUMPAD 7"},  {105, u"NUMPAD 9"},  {106, u"NUMPAD *"},
      {107, u"NUMPAD +"},   {108, u"SEPARATOR"}, {109, u"NUMPAD -"}, {110, u"NUMPAD ."},  {111, u"NUMPAD /"},
      {112, u"F1"},         {116, u"F5"},       {121, u"F10"},       {135, u"F24"},       {144, u"NUM LOCK"},
      {145, u"SCROLL LOCK"}, {186, u";"},       {187, u"="},         {188, u","},         {189, u"-"},
      {190, u"."},          {191, u"/"},        {192, u"`"},         {219, u"["},         {220, u"\\"},
      {221, u"]"},          {222, u"'"},
      // No name: the modifiers themselves and the codes between the listed ones.
      {0, u""}, {12, u""}, {16, u""}, {17, u""}, {18, u""}, {41, u""}, {47, u""}, {58, u""}, {64, u""}, {94, u""},
      {95, u""}, {136, u""}, {143, u""}, {146, u""}, {160, u""}, {185, u""}, {193, u""}, {218, u""}, {223, u""},
      {255, u""}, {256 + 65, u""},
  };
  for (const auto& [vk, name] : cases) EXPECT_EQ(KeyName(vk), name) << "vk " << vk;
}

// One key-down as the field receives it. `shift` already includes the modifier being pressed, so
// Ctrl itself arrives as code 17 with the Ctrl flag set.
struct Press {
  uint16_t vk;
  ui::ShiftState shift;
  char16_t ch = 0;  // the character the system would type for the key, if not consumed
};

struct CaptureCase {
  const char* what;
  std::vector<Press> presses;
  const char16_t* text;  // what the field shows after the last press
  // The low byte holds the key's code and the bits above it the modifiers: 0x100 Ctrl, 0x200
  // Shift, 0x400 Alt. Ctrl+Shift+F5 is 0x100 + 0x200 + 0x74 = 0x374. A modifier held alone leaves
  // the low byte zero.
  uint16_t flags;
};

class KeyCaptureTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
  }
};

// The cases run one after another in the same field with no reset, so each also proves that a new
// press replaces the combination before it. A key without a name still records its code: 12 gives
// an empty text but the flags 0x0C.
TEST_F(KeyCaptureTest, RecordsTheCombinationUnderTheKeyKind) {
  const CaptureCase cases[] = {
      {"Ctrl held alone", {{17, kCtrl}}, u"Ctrl ", 0x100},
      {"Ctrl+A", {{17, kCtrl}, {65, kCtrl, 1}}, u"Ctrl A", 0x141},
      {"Ctrl+Shift+F5", {{17, kCtrl}, {16, kCtrlShift}, {116, kCtrlShift}}, u"Ctrl Shift F5", 0x374},
      {"Shift+Ctrl+F5", {{16, kShift}, {17, kCtrlShift}, {116, kCtrlShift}}, u"Ctrl Shift F5", 0x374},
      {"Shift alone", {{16, kShift}}, u"Shift ", 0x200},
      {"Alt alone", {{18, kAlt}}, u"Alt ", 0x400},
      {"A, then B", {{65, kNone, u'a'}, {66, kNone, u'b'}}, u"B", 0x42},
      {"keypad 7", {{103, kNone, u'7'}}, u"NUMPAD 7", 0x67},
      {"F24", {{135, kNone}}, u"F24", 0x87},
      {"Space", {{32, kNone, u' '}}, u" ", 0x20},
      {"Ctrl+Tab", {{17, kCtrl}, {9, kCtrl}}, u"Ctrl TAB", 0x109},
      {"Enter", {{13, kNone, u'\r'}}, u"ENTER", 0x0D},
      {"Escape", {{27, kNone}}, u"ESC", 0x1B},
      {"Ctrl+Break", {{17, kCtrl}, {3, kCtrl}}, u"Ctrl BREAK", 0x103},
      {"Backspace", {{8, kNone, u'\b'}}, u"BACKSPACE", 0x08},
      {"a key without a name", {{12, kNone}}, u"", 0x0C},
      {"Alt and a key without a name", {{18, kAlt}, {12, kAlt}}, u"Alt ", 0x40C},
  };
  w.lstAllEvents.ClickRow(ecKeys);
  for (const auto& c : cases) {
    for (const Press& p : c.presses) {
      // The handler takes the key by reference and sets it to zero to consume it, so it gets a
      // copy and the case's own data stays intact.
      uint16_t key = p.vk;
      w.txtKeybd.OnKeyDown(&w.txtKeybd, key, p.shift);
      EXPECT_EQ(key, 0) << c.what << ": the key is consumed";
      // Plays the system's part: a key that was not consumed would also type its character, and
      // the text check below would then fail as well.
      if (key != 0 && p.ch) w.txtKeybd.SetText(w.txtKeybd.Text() + p.ch);
    }
    EXPECT_EQ(Narrow(w.txtKeybd.Text()), Narrow(c.text)) << c.what;
    EXPECT_EQ(Narrow(values.KeyComboText), Narrow(c.text)) << c.what;
    EXPECT_EQ(values.KeyComboFlags, c.flags) << c.what;
  }
}

TEST_F(KeyCaptureTest, TheFieldShowsOnlyTheCombinationUnderTheKeyKind) {
  w.lstAllEvents.ClickRow(ecKeys);
  w.txtKeybd.PressKey(65, kCtrl, 1);
  // A character the system still delivers, a paste, a typed letter: each is undone at once.
  for (const char16_t* typed : {u"Ctrl Aa", u"pasted text", u""}) {
    // Setting the text directly bypasses the key handler, so the field has to restore the
    // combination from its own reaction to the change.
    w.txtKeybd.SetText(typed);
    EXPECT_EQ(Narrow(w.txtKeybd.Text()), "Ctrl A") << Narrow(typed);
  }
  w.txtKeybd.PressKey(66, kNone, u'b');
  EXPECT_EQ(Narrow(w.txtKeybd.Text()), "B");
  EXPECT_EQ(values.KeyComboFlags, 0x42);
}

// The field is shared by both kinds, while the combination lives in `values`. Choosing the text
// kind empties the field without touching the stored combination.
TEST_F(KeyCaptureTest, TypingTextLeavesTheCombinationAlone) {
  w.lstAllEvents.ClickRow(ecKeys);
  w.txtKeybd.PressKey(116, kCtrlShift);
  w.lstAllEvents.ClickRow(ecTypeText);
  EXPECT_EQ(w.txtKeybd.Text(), u"");
  // Backspace carries no character here, so the loop only checks that it passes through
  // unconsumed; the text grows to "hi 1" from the other four keys.
  for (auto [vk, ch] : {std::pair<uint16_t, char16_t>{72, u'h'}, {73, u'i'}, {32, u' '}, {8, 0}, {49, u'1'}}) {
    uint16_t key = vk;
    w.txtKeybd.OnKeyDown(&w.txtKeybd, key, kNone);
    EXPECT_EQ(key, vk) << "the key reaches the field unchanged";
    if (ch) w.txtKeybd.SetText(w.txtKeybd.Text() + ch);
  }
  EXPECT_EQ(w.txtKeybd.Text(), u"hi 1");
  EXPECT_EQ(Narrow(values.KeyComboText), "Ctrl Shift F5");
  EXPECT_EQ(values.KeyComboFlags, 0x374);
  // Back under the key kind the combination shows again; choosing kinds never changes it.
  for (int kind : {ecPause, ecMove, ecKeys}) w.lstAllEvents.ClickRow(kind);
  EXPECT_EQ(Narrow(w.txtKeybd.Text()), "Ctrl Shift F5");
  EXPECT_EQ(values.KeyComboFlags, 0x374);
}

TEST_F(KeyCaptureTest, TheKeyKindShowsTheCombinationAgainAfterAnEmptyTextField) {
  w.lstAllEvents.ClickRow(ecKeys);
  w.txtKeybd.PressKey(65, kCtrl, 1);
  w.lstAllEvents.ClickRow(ecTypeText);  // nothing typed: the field stays empty
  ASSERT_EQ(w.txtKeybd.Text(), u"");
  w.lstAllEvents.ClickRow(ecKeys);
  EXPECT_EQ(Narrow(w.txtKeybd.Text()), "Ctrl A");
  // The stored step must carry the restored combination, not the empty text that the field held
  // under the other kind.
  w.btnAddEvent.Click();
  EXPECT_EQ(w.lstQueue.Texts().back(), u" Нажать клавишу/комбинацию: Ctrl A");
}

// The field takes no more than the chosen kind's caption holds behind its name: typed
// characters past it are not taken, and a longer paste is refused whole with a message that
// names the room. What fits is stored whole by "Добавить".
TEST_F(KeyCaptureTest, TheTextFieldTakesNoMoreThanTheEventHolds) {
  w.lstAllEvents.ClickRow(ecKeys);
  EXPECT_EQ(w.txtKeybd.MaxLength(), CaptionRoom(ecKeys));
  w.txtKeybd.PressKey(65, kCtrl, 1);
  w.txtKeybd.Paste(std::u16string(40, u'я'));  // the field shows the combination, whatever is pasted
  EXPECT_EQ(Narrow(w.txtKeybd.Text()), "Ctrl A");
  EXPECT_TRUE(dialogs.calls.empty());
  w.lstAllEvents.ClickRow(ecTypeText);
  // A caption holds 60 characters; the blank, the name and the colon with its blank take 16 of
  // them, which leaves 44.
  ASSERT_EQ(w.txtKeybd.MaxLength(), 44);
  ASSERT_EQ(CaptionRoom(ecTypeText), 44);
  const std::u16string typed = u"Пятьдесят два знака: абвгдеёжзийклмнопрстуфхцчшщъыэю";
  ASSERT_EQ(typed.size(), 52u);
  // Only the character matters here, so one key code serves for all of them. The first 44 are
  // taken and the last 8 dropped.
  for (char16_t c : typed) w.txtKeybd.PressKey(65, kNone, c);
  EXPECT_EQ(w.txtKeybd.Text(), typed.substr(0, 44));
  w.btnAddEvent.Click();
  EXPECT_EQ(w.lstQueue.Texts().back(), u" Набрать текст: " + typed.substr(0, 44));

  // `before` is the field's text ahead of the paste and `after` the text expected behind it. With
  // 40 characters present, pasting 5 would make 45, so none of them go in, not even the 4 that
  // would fit. Only the first line of a clip counts, so a long second line causes no refusal.
  struct Case {
    const char* what;
    std::u16string before, clip, after;
    bool refused;
  } cases[] = {
      {"fills the field", u"", std::u16string(44, u'я'), std::u16string(44, u'я'), false},
      {"one too many", u"", std::u16string(45, u'я'), u"", true},
      {"too many behind a text", std::u16string(40, u'a'), u"bcdef", std::u16string(40, u'a'), true},
      {"its first line fits", u"", std::u16string(44, u'я') + u"\r\nдальше", std::u16string(44, u'я'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.txtKeybd.SetText(c.before);
    // Cleared after the starting text is set, so that only dialogs raised by the paste are
    // counted.
    dialogs.calls.clear();
    w.txtKeybd.Paste(c.clip);
    EXPECT_EQ(w.txtKeybd.Text(), c.after);
    if (c.refused) {
      ASSERT_EQ(dialogs.calls.size(), 1u);
      EXPECT_EQ(dialogs.calls[0].text, u"\n\rТекст не вставлен: событие «Набрать текст» вмещает не больше 44 знаков.");
    } else {
      EXPECT_TRUE(dialogs.calls.empty());
    }
  }
}

}  // namespace
}  // namespace mavek::test

// The conversion of what the hooks saw into queue events: clicks against drags, double
// clicks, rests, notches, text runs, combinations, pauses and what has no kind.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "recording/convert.h"

namespace mavek::recording {
namespace {

using Events = std::vector<HookEvent>;
using Labels = std::vector<std::string>;

constexpr MouseButton L = MouseButton::Left, R = MouseButton::Right, X1 = MouseButton::Side;

HookEvent Pointer(HookKind kind, uint32_t t, int x, int y, MouseButton b = MouseButton::None, int delta = 0) {
  HookEvent h;
  h.kind = kind;
  h.time = t;
  h.x = x;
  h.y = y;
  h.button = b;
  h.wheelDelta = delta;
  return h;
}
HookEvent Move(uint32_t t, int x, int y) { return Pointer(HookKind::Move, t, x, y); }
HookEvent Down(uint32_t t, int x, int y, MouseButton b = L) { return Pointer(HookKind::ButtonDown, t, x, y, b); }
HookEvent Up(uint32_t t, int x, int y, MouseButton b = L) { return Pointer(HookKind::ButtonUp, t, x, y, b); }
HookEvent Wheel(uint32_t t, int x, int y, int delta) { return Pointer(HookKind::Wheel, t, x, y, L, delta); }
HookEvent HWheel(uint32_t t, int x, int y) { return Pointer(HookKind::HorizontalWheel, t, x, y, L, 120); }
HookEvent Key(uint32_t t, uint16_t vk, std::u16string chars = {}) {
  HookEvent h;
  h.kind = HookKind::KeyDown;
  h.time = t;
  h.vk = vk;
  h.chars = std::move(chars);
  return h;
}
HookEvent KeyUp(uint32_t t, uint16_t vk) {
  HookEvent h;
  h.kind = HookKind::KeyUp;
  h.time = t;
  h.vk = vk;
  return h;
}
constexpr uint16_t kLCtrl = 0xA2, kLShift = 0xA0, kLAlt = 0xA4, kLWin = 0x5B;

// Each character typed by its own key press and release, `step` ms apart from `t`.
void Typed(Events& e, uint32_t t, const std::u16string& text, uint32_t step = 50) {
  for (char16_t c : text) {
    e.push_back(Key(t, 0x41, std::u16string(1, c)));
    e.push_back(KeyUp(t + 10, 0x41));
    t += step;
  }
}

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

SystemMetrics Metrics() {
  SystemMetrics m;
  m.dragWidth = m.dragHeight = 4;
  m.doubleClickTime = 500;
  m.doubleClickWidth = m.doubleClickHeight = 4;
  m.monitors = {{0, 0, 1280, 1024, true}};
  return m;
}

Recording Record(const Events& events, int32_t pause = 100, RecordingEnd end = RecordingEnd::EndKey) {
  RecordedInput in{events, Metrics(), end, 0, 0};
  return Convert(in, RecordingSettings{pause, 0x0141});
}

Labels LabelsOf(const Recording& r) {
  Labels out;
  for (const TQueueEvent& e : r.events) out.push_back(Utf8(Cp1251ToUtf16(EventLabel(e))));
  return out;
}

struct Case {
  const char* what;
  Events events;
  Labels labels;
  int32_t pause = 100;
};

void Check(const Case& c) {
  const Recording r = Record(c.events, c.pause);
  EXPECT_EQ(LabelsOf(r), c.labels) << c.what;
  EXPECT_EQ(r.DroppedTotal(), 0u) << c.what;
}

TEST(RecordingConvert, ClicksAgainstDrags) {
  const Case cases[] = {
      {"a press and release within the drag rectangle is a click at the press point",
       {Down(0, 100, 100), Move(20, 102, 98), Up(80, 102, 102)},
       {" Щелчок левой кнопкой: X=100; Y=100"}},
      {"the right button's click",
       {Down(0, 50, 60, R), Up(40, 50, 60, R)},
       {" Щелчок правой кнопкой: X=50; Y=60"}},
      {"a release outside the rectangle with no move seen between is a press and a release",
       {Down(0, 100, 100), Up(80, 103, 100)},
       {" Нажать левую кнопку: X=100; Y=100", " Отпустить левую кнопку: X=103; Y=100"}},
      {"a drag: the press, the path once per queue pause on a grid from the press, the release",
       {Down(0, 100, 100), Move(10, 103, 100), Move(50, 120, 105), Move(110, 130, 110), Move(150, 140, 115),
        Move(210, 150, 120), Up(230, 150, 120)},
       {" Нажать левую кнопку: X=100; Y=100", " Переместить указатель: X=130; Y=110",
        " Переместить указатель: X=150; Y=120", " Отпустить левую кнопку: X=150; Y=120"}},
      {"with a queue pause under 20 ms the path is sampled every 20 ms, the rest of it paused",
       {Down(0, 100, 100), Move(5, 110, 100), Move(21, 120, 100), Move(30, 130, 100), Move(41, 140, 100),
        Up(45, 140, 100)},
       {" Нажать левую кнопку: X=100; Y=100", " Пауза: 10", " Переместить указатель: X=120; Y=100", " Пауза: 10",
        " Переместить указатель: X=140; Y=100", " Отпустить левую кнопку: X=140; Y=100"},
       5},
      {"a key while a button is down makes the press one of its own",
       {Down(0, 100, 100), Key(30, 0x0D, u"\r"), Up(60, 100, 100)},
       {" Нажать левую кнопку: X=100; Y=100", " Нажать клавишу/комбинацию: ENTER",
        " Отпустить левую кнопку: X=100; Y=100"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RecordingConvert, DoubleClicks) {
  const Case cases[] = {
      {"two left clicks within the time and the rectangle",
       {Down(0, 100, 100), Up(50, 100, 100), Down(300, 102, 98), Up(350, 102, 98)},
       {" Двойной щелчок левой кнопкой: X=100; Y=100"}},
      {"the second press too late: two clicks and the pause between them",
       {Down(0, 100, 100), Up(50, 100, 100), Down(501, 100, 100), Up(550, 100, 100)},
       {" Щелчок левой кнопкой: X=100; Y=100", " Пауза: 301", " Щелчок левой кнопкой: X=100; Y=100"}},
      {"the second press too far",
       {Down(0, 100, 100), Up(50, 100, 100), Down(300, 103, 100), Up(350, 103, 100)},
       {" Щелчок левой кнопкой: X=100; Y=100", " Пауза: 100", " Щелчок левой кнопкой: X=103; Y=100"}},
      {"a third click starts anew",
       {Down(0, 100, 100), Up(20, 100, 100), Down(40, 100, 100), Up(60, 100, 100), Down(80, 100, 100),
        Up(100, 100, 100)},
       {" Двойной щелчок левой кнопкой: X=100; Y=100", " Щелчок левой кнопкой: X=100; Y=100"}},
      {"right clicks stay two",
       {Down(0, 100, 100, R), Up(20, 100, 100, R), Down(40, 100, 100, R), Up(60, 100, 100, R)},
       {" Щелчок правой кнопкой: X=100; Y=100", " Щелчок правой кнопкой: X=100; Y=100"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RecordingConvert, RestsAndTheWheel) {
  const Case cases[] = {
      {"the path between clicks is left out; a rest over half a second is a move",
       {Move(0, 10, 10), Move(100, 200, 200), Down(900, 300, 300), Up(950, 300, 300)},
       {" Переместить указатель: X=200; Y=200", " Пауза: 600", " Щелчок левой кнопкой: X=300; Y=300"}},
      {"half a second is no rest",
       {Move(0, 10, 10), Move(100, 200, 200), Down(600, 300, 300), Up(650, 300, 300)},
       {" Щелчок левой кнопкой: X=300; Y=300"}},
      {"a rest where the last click was adds nothing",
       {Down(0, 50, 50), Up(10, 50, 50), Move(20, 60, 60), Move(30, 50, 50), Key(1000, 0x0D, u"\r")},
       {" Щелчок левой кнопкой: X=50; Y=50", " Пауза: 800", " Нажать клавишу/комбинацию: ENTER"}},
      {"close notches merge; the wheel follows a move to its point",
       {Wheel(0, 400, 300, 120), Wheel(100, 400, 300, 120), Wheel(350, 400, 300, 120)},
       {" Переместить указатель: X=400; Y=300", " Прокрутить ролик: 3"}},
      {"down notches count negative; a change of direction or a gap starts another",
       {Wheel(0, 400, 300, -120), Wheel(50, 400, 300, -120), Wheel(100, 400, 300, 120), Wheel(1000, 400, 300, 120)},
       {" Переместить указатель: X=400; Y=300", " Прокрутить ролик: -2", " Прокрутить ролик: 1", " Пауза: 700",
        " Прокрутить ролик: 1"}},
      {"no move where the wheel turns at the last recorded point; partial notches add up",
       {Down(0, 400, 300), Up(10, 400, 300), Wheel(600, 400, 300, 60), Wheel(620, 400, 300, 60)},
       {" Щелчок левой кнопкой: X=400; Y=300", " Пауза: 420", " Прокрутить ролик: 1"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RecordingConvert, KeysAndTexts) {
  Events hello{Key(0, kLShift), Key(10, 0x48, u"H"), KeyUp(20, 0x48), KeyUp(25, kLShift)};
  Typed(hello, 60, u"ello");
  Events russian;
  Typed(russian, 0, u"Привет, мир");
  Events long50;
  Typed(long50, 0, std::u16string(50, u'x'), 10);
  Events slow;
  Typed(slow, 0, u"ab");
  Typed(slow, 800, u"cd");
  const Case cases[] = {
      {"Ctrl+A: the value and label the key field records",
       {Key(0, kLCtrl), Key(50, 0x41, u"\x01"), KeyUp(80, 0x41), KeyUp(90, kLCtrl)},
       {" Нажать клавишу/комбинацию: Ctrl A"}},
      {"modifiers in their order, whatever order they came in; Alt+F4",
       {Key(0, kLShift), Key(5, 0xA3), Key(10, 0x74), KeyUp(20, 0x74), KeyUp(20, 0xA3), KeyUp(20, kLShift),
        Key(30, kLAlt), Key(40, 0x73), KeyUp(50, 0x73), KeyUp(60, kLAlt)},
       {" Нажать клавишу/комбинацию: Ctrl Shift F5", " Нажать клавишу/комбинацию: Alt F4"}},
      {"keys that type nothing; Shift+Tab; modifiers alone not at all",
       {Key(0, 0x0D, u"\r"), Key(10, 0x27), Key(20, kLShift), Key(30, 0x09, u"\t"), KeyUp(40, kLShift), Key(50, kLCtrl),
        KeyUp(60, kLCtrl)},
       {" Нажать клавишу/комбинацию: ENTER", " Нажать клавишу/комбинацию: RIGHT",
        " Нажать клавишу/комбинацию: Shift TAB"}},
      {"the characters the layout produced, Shift held or not", hello, {" Набрать текст: Hello"}},
      {"AltGr arrives as left Ctrl and right Alt: a key that gives a character so is text, one that gives none a "
       "combination",
       {Key(0, kLCtrl), Key(0, 0xA5), Key(10, 0x51, u"@"), KeyUp(20, 0x51), Key(30, 0x45, u"€"), KeyUp(40, 0x45),
        Key(50, 0x54), KeyUp(60, 0x54), KeyUp(70, 0xA5), KeyUp(70, kLCtrl)},
       {" Набрать текст: @€", " Нажать клавишу/комбинацию: Ctrl Alt T"}},
      {"Cyrillic and punctuation, as characters", russian, {" Набрать текст: Привет, мир"}},
      {"a run split where the caption's room ends",
       long50,
       {" Набрать текст: " + std::string(44, 'x'), " Набрать текст: xxxxxx"}},
      {"a run split where the typist rested",
       slow,
       {" Набрать текст: ab", " Пауза: 450", " Набрать текст: cd"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RecordingConvert, KeysKeepTheirValues) {
  const Recording r = Record({Key(0, kLCtrl), Key(0, kLShift), Key(1, 0x74), Key(2, 0xA5), Key(3, 0x73), Key(4, 0x67)});
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_EQ(r.events[0].Param, 0x374);  // Ctrl Shift F5
  EXPECT_EQ(r.events[1].Param, 0x773);  // Ctrl Shift Alt F4
  EXPECT_EQ(r.events[2].Param, 0x767);  // NUMPAD 7
  Events typed;
  Typed(typed, 0, u"ab");
  const Recording t = Record(typed);
  ASSERT_EQ(t.events.size(), 1u);
  EXPECT_EQ(t.events[0].EventCode, ecTypeText);
  EXPECT_EQ(t.events[0].Param, 0x0141);  // the key field's value, as Add gives it
}

TEST(RecordingConvert, PausesAreTheGapLessTheWaitsOfPlayback) {
  Events e;
  Typed(e, 0, u"Hi");                        // last character at 50
  e.push_back(Key(650, 0x0D, u"\r"));         // 600 ms later: three waits of 100 lie between
  e.push_back(Down(850, 10, 10));             // 200 ms: the two waits cover it
  e.push_back(Up(860, 10, 10));
  e.push_back(Down(1061, 300, 10));           // 211 ms: 11 beyond the waits
  e.push_back(Up(1070, 300, 10));
  EXPECT_EQ(LabelsOf(Record(e)), (Labels{" Набрать текст: Hi", " Пауза: 300", " Нажать клавишу/комбинацию: ENTER",
                                      " Щелчок левой кнопкой: X=10; Y=10", " Пауза: 11",
                                      " Щелчок левой кнопкой: X=300; Y=10"}));
  // With no queue pause the gap is the pause; the hooks' clock may wrap meanwhile.
  EXPECT_EQ(LabelsOf(Record({Key(0xFFFFFF00u, 0x0D, u"\r"), Key(0x100, 0x1B, u"\x1b")}, 0)),
            (Labels{" Нажать клавишу/комбинацию: ENTER", " Пауза: 512", " Нажать клавишу/комбинацию: ESC"}));
}

TEST(RecordingConvert, WhatHasNoKindIsCountedByReason) {
  Events e{Key(0, kLWin),      Key(10, 0x45, u"e"), KeyUp(20, 0x45), KeyUp(30, kLWin),  // Win+E
           Down(40, 10, 10, X1), Up(50, 10, 10, X1), HWheel(60, 10, 10),
           Down(70, -5, 10),   Up(80, -5, 10),      Wheel(90, 10, 2000, 120),
           Move(100, 1300, 10), Key(700, 0x41, u"中"), Key(710, 0x42, u"b")};
  RecordedInput in{e, Metrics(), RecordingEnd::EndKey, 7, 0};
  const Recording r = Convert(in, {});
  EXPECT_EQ(LabelsOf(r), (Labels{" Набрать текст: b"}));
  EXPECT_EQ(r.dropped[kWinCombination], 1u);
  EXPECT_EQ(r.dropped[kSideButton], 1u);
  EXPECT_EQ(r.dropped[kHorizontalWheel], 1u);
  EXPECT_EQ(r.dropped[kOffScreen], 3u);  // the press, the notch and the rest
  EXPECT_EQ(r.dropped[kOutsideCodePage], 1u);
  EXPECT_EQ(r.dropped[kLost], 7u);
  EXPECT_EQ(r.DroppedTotal(), 14u);
}

// Caps Lock is left out and counted, once a press: the letters after it are recorded in
// the case they were typed in, which playback keeps whatever Caps Lock is then.
TEST(RecordingConvert, CapsLockIsLeftOutAndCounted) {
  Events e{Key(0, 0x14), KeyUp(10, 0x14), Key(20, 0x41, u"A"), KeyUp(25, 0x41), Key(30, 0x14), Key(35, 0x14), KeyUp(40, 0x14)};
  const Recording r = Record(e);
  EXPECT_EQ(LabelsOf(r), (Labels{" Набрать текст: A"}));
  EXPECT_EQ(r.dropped[kCapsLock], 2u);
  EXPECT_EQ(r.DroppedTotal(), 2u);
}

TEST(RecordingConvert, TheEndingLeavesNothingHeldAndNothingOfBringingBack) {
  // The click or key that brought the window back is not recorded, nor what followed it.
  const Events clicks{Down(0, 10, 10), Up(10, 10, 10), Move(100, 600, 1000), Down(200, 600, 1000),
                      Up(210, 600, 1000), Move(220, 300, 300)};
  EXPECT_EQ(LabelsOf(Record(clicks, 100, RecordingEnd::WindowBroughtBack)),
            (Labels{" Щелчок левой кнопкой: X=10; Y=10"}));
  const Events altTab{Key(0, 0x41, u"a"), Key(500, kLAlt), Key(520, 0x09, u"\t"), KeyUp(530, 0x09)};
  EXPECT_EQ(LabelsOf(Record(altTab, 100, RecordingEnd::WindowBroughtBack)), (Labels{" Набрать текст: a"}));
  EXPECT_EQ(LabelsOf(Record(altTab)), (Labels{" Набрать текст: a", " Пауза: 220", " Нажать клавишу/комбинацию: Alt TAB"}));
  // Reaching the window takes Alt and several Tabs: everything from the press of the
  // modifier still held is dropped. One released before counts for nothing.
  Events altTabs{Key(0, 0x41, u"a"), KeyUp(10, 0x41), Key(100, kLShift), KeyUp(110, kLShift), Key(500, kLAlt)};
  for (uint32_t t : {520u, 600u, 680u}) {
    altTabs.push_back(Key(t, 0x09, u"\t"));
    altTabs.push_back(KeyUp(t + 10, 0x09));
  }
  altTabs.push_back(Key(700, kLAlt));  // the held key's repeat
  EXPECT_EQ(LabelsOf(Record(altTabs, 100, RecordingEnd::WindowBroughtBack)), (Labels{" Набрать текст: a"}));
  altTabs.push_back(KeyUp(750, kLAlt));  // let go before the window was back: the last press was it
  EXPECT_EQ(LabelsOf(Record(altTabs, 100, RecordingEnd::WindowBroughtBack)),
            (Labels{" Набрать текст: a", " Пауза: 220", " Нажать клавишу/комбинацию: Alt TAB", " Нажать клавишу/комбинацию: Alt TAB"}));
  // A drag still held is let go where the pointer is; a press that is still a click is left out.
  EXPECT_EQ(LabelsOf(Record({Down(0, 10, 10), Move(10, 50, 50)})),
            (Labels{" Нажать левую кнопку: X=10; Y=10", " Отпустить левую кнопку: X=50; Y=50"}));
  EXPECT_EQ(LabelsOf(Record({Down(0, 10, 10, R)})), Labels{});
  // A release whose press came before the recording is nothing.
  EXPECT_EQ(LabelsOf(Record({Up(0, 10, 10)})), Labels{});
}

// A rest just before the end is kept, whichever way the recording ended: the end key's press,
// or the first press that brought the window back, tells when that was.
TEST(RecordingConvert, ARestBeforeTheEndIsKept) {
  const Events rested{Down(0, 10, 10), Up(10, 10, 10), Move(100, 600, 500)};
  const Labels expected{" Щелчок левой кнопкой: X=10; Y=10", " Переместить указатель: X=600; Y=500"};
  RecordedInput byPause{rested, Metrics(), RecordingEnd::EndKey, 0, 2100};
  EXPECT_EQ(LabelsOf(Convert(byPause, {100, 0})), expected);
  Events byCtrlBreak = rested;
  byCtrlBreak.push_back(Key(2100, kLCtrl));
  EXPECT_EQ(LabelsOf(Convert({byCtrlBreak, Metrics(), RecordingEnd::EndKey, 0, 2110}, {100, 0})), expected);
  Events byClick = rested;
  byClick.push_back(Down(2100, 700, 0));
  byClick.push_back(Up(2110, 700, 0));
  EXPECT_EQ(LabelsOf(Record(byClick, 100, RecordingEnd::WindowBroughtBack)), expected);
  // Ended within half a second of the move: no rest.
  byPause.endTime = 600;
  EXPECT_EQ(LabelsOf(Convert(byPause, {100, 0})), (Labels{" Щелчок левой кнопкой: X=10; Y=10"}));
}

// The hooks' times are 32 bits: a gap of 25 days is a long pause, clamped to what a pause
// holds, and the pauses after it are kept.
TEST(RecordingConvert, AGapOfWeeksIsTheLongestPause) {
  constexpr uint32_t k25Days = 25u * 24 * 3600 * 1000;
  const Recording r = Record({Key(1000, 0x0D, u"\r"), Key(1000 + k25Days, 0x0D, u"\r"), Key(1000 + k25Days + 1000, 0x0D, u"\r")});
  EXPECT_EQ(LabelsOf(r), (Labels{" Нажать клавишу/комбинацию: ENTER", " Пауза: 2147483647", " Нажать клавишу/комбинацию: ENTER",
                              " Пауза: 800", " Нажать клавишу/комбинацию: ENTER"}));
  // Times that cross a little, as two hooks' may, are no gap at all.
  EXPECT_EQ(LabelsOf(Record({Key(1000, 0x0D, u"\r"), Key(999, 0x0D, u"\r")})),
            (Labels{" Нажать клавишу/комбинацию: ENTER", " Нажать клавишу/комбинацию: ENTER"}));
}

}  // namespace
}  // namespace mavek::recording

namespace mavek::recording {
namespace {

InputWindow Window(uint64_t id, std::u16string title, int x = 100, int y = 50) { return {id, std::move(title), x, y}; }
HookEvent In(HookEvent h, const InputWindow& w) {
  h.window = w;
  return h;
}

// Before the first input into another top-level window, a wait for it: "appears" before a
// press, "in front" before a key or text; once per window until input goes to another.
TEST(RecordingConvert, InputIntoAnotherWindowWaitsForItFirst) {
  const InputWindow a = Window(1, u"Блокнот"), b = Window(2, u"Сохранить как"), untitled = Window(3, u"");
  const Case cases[] = {
      {"a click: the window appears; a second click in it waits no more",
       {In(Down(0, 110, 60), a), Up(10, 110, 60), In(Down(300, 120, 60), a), Up(310, 120, 60)},
       {" Ждать окно: Блокнот (появится, 10 с)", " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 100",
        " Щелчок левой кнопкой: X=120; Y=60"}},
      {"a drag waits at its press, a double click once",
       {In(Down(0, 110, 60), a), Move(20, 150, 90), Up(40, 150, 90), In(Down(300, 200, 60), b), Up(310, 200, 60),
        In(Down(400, 200, 60), b), Up(410, 200, 60)},
       {" Ждать окно: Блокнот (появится, 10 с)", " Нажать левую кнопку: X=110; Y=60",
        " Отпустить левую кнопку: X=150; Y=90", " Ждать окно: Сохранить как (появится, 10 с)",
        " Двойной щелчок левой кнопкой: X=200; Y=60"}},
      {"keys into a window that came to the front: it is in front; text in it after that waits no more",
       {In(Down(0, 110, 60), a), Up(10, 110, 60), In(Key(300, 0x0D, u"\r"), a), In(Key(400, 0x41, u"x"), b),
        In(Key(450, 0x42, u"y"), b)},
       {" Ждать окно: Блокнот (появится, 10 с)", " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 100",
        " Нажать клавишу/комбинацию: ENTER", " Ждать окно: Сохранить как (впереди, 10 с)", " Набрать текст: xy"}},
      {"back into the first window after another: it is waited for again",
       {In(Down(0, 110, 60), a), Up(10, 110, 60), In(Key(300, 0x0D, u"\r"), b), In(Down(600, 120, 60), a),
        Up(610, 120, 60)},
       {" Ждать окно: Блокнот (появится, 10 с)", " Щелчок левой кнопкой: X=110; Y=60",
        " Ждать окно: Сохранить как (впереди, 10 с)", " Нажать клавишу/комбинацию: ENTER",
        " Ждать окно: Блокнот (появится, 10 с)", " Щелчок левой кнопкой: X=120; Y=60"}},
      {"a window with no title gets no wait, and the last wait's window stays the last",
       {In(Down(0, 110, 60), a), Up(10, 110, 60), In(Down(300, 20, 20), untitled), Up(310, 20, 20),
        In(Key(400, 0x0D, u"\r"), a)},
       {" Ждать окно: Блокнот (появится, 10 с)", " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 100",
        " Щелчок левой кнопкой: X=20; Y=20", " Нажать клавишу/комбинацию: ENTER"}},
      {"input of no window known (the program's own, or none) gets none",
       {Down(0, 110, 60), Up(10, 110, 60), Key(300, 0x0D, u"\r")},
       {" Щелчок левой кнопкой: X=110; Y=60", " Пауза: 100", " Нажать клавишу/комбинацию: ENTER"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RecordingConvert, AWaitHoldsItsWindowAndKeepsThePace) {
  // 1000 ms between the clicks: without the wait a pause of 800 lies between them (the
  // pauses after the click and after the pause event); the wait takes its own pause's
  // worth from it, so the second click plays at the same time.
  const std::u16string longTitle(70, u'Я');
  const Recording r = Record({In(Down(0, 110, 60), Window(1, u"Блокнот", -300, 40)), Up(10, 110, 60),
                              In(Down(1000, 400, 300), Window(7, longTitle, 350, 250)), Up(1010, 400, 300)});
  ASSERT_EQ(r.events.size(), 5u) << ::testing::PrintToString(LabelsOf(r));
  EXPECT_EQ(r.events[2].EventCode, ecPause);
  EXPECT_EQ(r.events[2].Param, 700);

  const TQueueEvent& first = r.events[0];
  EXPECT_EQ(first.EventCode, ecWaitWindow);
  EXPECT_EQ(std::make_pair(first.X, first.Y), std::make_pair(-300, 40)) << "the client area's origin";
  EXPECT_EQ(first.Param, kNewWaitLimitMs);
  EXPECT_EQ(WaitedState(first), WindowState::Appears);
  EXPECT_TRUE(PointsFollowWindow(first));
  EXPECT_EQ(first.Extra[1], kRelativePoints) << "no other flag";

  // A title longer than the caption's room keeps its start and ends in `*`.
  const TQueueEvent& second = r.events[3];
  const std::string pattern(CaptionText(second));
  EXPECT_EQ(pattern.size(), static_cast<size_t>(CaptionRoom(ecWaitWindow)));
  EXPECT_EQ(pattern, Utf16ToCp1251(longTitle.substr(0, pattern.size() - 1)) + "*");
  EXPECT_LE(second.Caption.size(), static_cast<size_t>(kCaptionMax));
}

// An element under a press, as the reader found it.
PressedElement Control(std::u16string cls, int32_t id, std::u16string text, int32_t left = 100, int32_t top = 50) {
  PressedElement p;
  p.element.control = {std::move(cls), id, std::move(text), 1};
  p.element.width = 80;
  p.element.height = 24;
  p.element.offsetX = left - 4;
  p.element.offsetY = top - 30;
  p.left = left;
  p.top = top;
  return p;
}
PressedElement Drawn(uint32_t role, std::u16string name) {
  PressedElement p = Control(u"MavekElements", 104, u"");
  p.element.windowless = true;
  p.element.role = role;
  p.element.name = std::move(name);
  p.element.index = 1;
  return p;
}
// A press into `w` whose element the reader found in the window `readIn`.
HookEvent ReadIn(HookEvent h, const InputWindow& w, PressedElement e, uint64_t readIn) {
  h.window = w;
  e.window = readIn;
  h.element = e;
  return h;
}
HookEvent On(HookEvent h, const InputWindow& w, const PressedElement& e) { return ReadIn(h, w, e, w.id); }

// Before a press on an element that can be found again, a wait for it after the window's:
// for it to be enabled when a person acts on it, to appear otherwise; not again before a
// second press on it; none for a press on the window's own area or on nothing found.
TEST(RecordingConvert, APressOnAnElementWaitsForItFirst) {
  const InputWindow a = Window(1, u"Диалог"), b = Window(2, u"Другой");
  const PressedElement ok = Control(u"Button", 1, u"ОК"), cancel = Control(u"Button", 2, u"Отмена", 200);
  const Case cases[] = {
      {"a click on a button: the window, the button enabled, the click",
       {On(Down(0, 110, 60), a, ok), Up(10, 110, 60)},
       {" Ждать окно: Диалог (появится, 10 с)", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Щелчок левой кнопкой: X=110; Y=60"}},
      {"a second click on it waits no more; one on another button, then on the first again, waits for each",
       {On(Down(0, 110, 60), a, ok), Up(10, 110, 60), On(Down(1000, 112, 60), a, ok), Up(1010, 112, 60),
        On(Down(2000, 210, 60), a, cancel), Up(2010, 210, 60), On(Down(3000, 110, 60), a, ok), Up(3010, 110, 60)},
       {" Ждать окно: Диалог (появится, 10 с)", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 800", " Щелчок левой кнопкой: X=112; Y=60", " Пауза: 700",
        " Ждать элемент: Button «Отмена» (доступен, 10 с)", " Щелчок левой кнопкой: X=210; Y=60", " Пауза: 700",
        " Ждать элемент: Button «ОК» (доступен, 10 с)", " Щелчок левой кнопкой: X=110; Y=60"}},
      {"a double click waits once",
       {On(Down(0, 110, 60), a, ok), Up(10, 110, 60), On(Down(100, 110, 60), a, ok), Up(110, 110, 60)},
       {" Ждать окно: Диалог (появится, 10 с)", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Двойной щелчок левой кнопкой: X=110; Y=60"}},
      {"a label appears; a drawn button is enabled, drawn text appears",
       {On(Down(0, 110, 60), a, Control(u"Static", -1, u"Имя:")), Up(10, 110, 60),
        On(Down(1000, 50, 150), a, Drawn(43, u"Альфа")), Up(1010, 50, 150),
        On(Down(2000, 150, 150), a, Drawn(41, u"Подпись")), Up(2010, 150, 150)},
       {" Ждать окно: Диалог (появится, 10 с)", " Ждать элемент: Static «Имя:» (появится, 10 с)",
        " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 700", " Ждать элемент: кнопка «Альфа» (доступен, 10 с)",
        " Щелчок левой кнопкой: X=50; Y=150", " Пауза: 700", " Ждать элемент: текст «Подпись» (появится, 10 с)",
        " Щелчок левой кнопкой: X=150; Y=150"}},
      {"a press on the window's own area, or where nothing is found, or what was read in another window, gets none",
       {In(Down(0, 110, 60), a), Up(10, 110, 60), ReadIn(Down(600, 110, 60), a, ok, 99), Up(610, 110, 60),
        On(Down(1000, 116, 60), a, ok), Up(1010, 116, 60), In(Down(2000, 300, 200), a), Up(2010, 300, 200),
        On(Down(3000, 110, 60), a, ok), Up(3010, 110, 60)},
       {" Ждать окно: Диалог (появится, 10 с)", " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 400",
        " Щелчок левой кнопкой: X=110; Y=60", " Пауза: 100", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Щелчок левой кнопкой: X=116; Y=60", " Пауза: 800",
        " Щелчок левой кнопкой: X=300; Y=200", " Пауза: 700", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Щелчок левой кнопкой: X=110; Y=60"}},
      {"a drag waits for its element before its press; the same element in another window is waited for again",
       {On(Down(0, 110, 60), a, ok), Move(20, 150, 90), Up(40, 150, 90), On(Down(1000, 110, 60), b, ok),
        Up(1010, 110, 60)},
       {" Ждать окно: Диалог (появится, 10 с)", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Нажать левую кнопку: X=110; Y=60", " Отпустить левую кнопку: X=150; Y=90", " Пауза: 560",
        " Ждать окно: Другой (появится, 10 с)", " Ждать элемент: Button «ОК» (доступен, 10 с)",
        " Щелчок левой кнопкой: X=110; Y=60"}},
  };
  for (const Case& c : cases) Check(c);
}

// The step names the element as the reader found it, where it was, and its points follow it.
TEST(RecordingConvert, AnElementsWaitHoldsTheElementAndItsPlace) {
  const InputWindow a = Window(1, u"Диалог");
  PressedElement drawn = Drawn(43, u"Альфа");
  drawn.left = -250;
  drawn.top = 70;
  const Recording r = Record({On(Down(0, 110, 60), a, Control(u"Button", 101, u"Первая", 90, 40)), Up(10, 110, 60),
                              On(Down(1000, 30, 80), a, drawn), Up(1010, 30, 80)});
  ASSERT_EQ(r.events.size(), 6u) << ::testing::PrintToString(LabelsOf(r));
  const TQueueEvent& control = r.events[1];
  EXPECT_EQ(control.EventCode, ecWaitElement);
  EXPECT_EQ(std::make_pair(control.X, control.Y), std::make_pair(90, 40));
  EXPECT_EQ(control.Param, kNewWaitLimitMs);
  EXPECT_EQ(WaitedElementState(control), ElementState::Enabled);
  EXPECT_EQ(control.Extra[1], kFollowElement);
  EXPECT_EQ(ElementOf(control), Control(u"Button", 101, u"Первая", 90, 40).element);
  const TQueueEvent& element = r.events[4];
  EXPECT_EQ(std::make_pair(element.X, element.Y), std::make_pair(-250, 70));
  EXPECT_EQ(element.Extra[1], kFollowElement | kWindowless);
  EXPECT_EQ(ElementOf(element), drawn.element);
}

// The waits before a press keep the person's pace: the clicks play as far apart with the
// elements' waits as without them, each wait taking its own pause's worth from the pause
// before it.
TEST(RecordingConvert, AnElementsWaitKeepsThePace) {
  const InputWindow a = Window(1, u"Диалог"), b = Window(2, u"Другой");
  // When each click plays, from the queue's start: the pauses, and the pause after every event.
  const auto clickTimes = [](const Recording& r) {
    std::vector<int64_t> out;
    int64_t t = 0;
    for (const TQueueEvent& e : r.events) {
      if (e.EventCode == ecLeftClick) out.push_back(t);
      t += (e.EventCode == ecPause ? e.Param : 0) + 100;
    }
    return out;
  };
  const auto gaps = [](const std::vector<int64_t>& t) {
    std::vector<int64_t> out;
    for (size_t i = 1; i < t.size(); ++i) out.push_back(t[i] - t[i - 1]);
    return out;
  };
  const Recording plain = Record({In(Down(0, 110, 60), a), Up(10, 110, 60), In(Down(1000, 400, 300), b),
                                  Up(1010, 400, 300), In(Down(3000, 410, 300), b), Up(3010, 410, 300)});
  const Recording withElements =
      Record({On(Down(0, 110, 60), a, Control(u"Button", 1, u"ОК")), Up(10, 110, 60),
              On(Down(1000, 400, 300), b, Control(u"Button", 2, u"Да")), Up(1010, 400, 300),
              On(Down(3000, 410, 300), b, Control(u"Button", 3, u"Нет")), Up(3010, 410, 300)});
  EXPECT_EQ(withElements.events.size(), plain.events.size() + 3) << ::testing::PrintToString(LabelsOf(withElements));
  EXPECT_EQ(gaps(clickTimes(withElements)), gaps(clickTimes(plain)))
      << ::testing::PrintToString(LabelsOf(plain)) << ::testing::PrintToString(LabelsOf(withElements));
  EXPECT_EQ(gaps(clickTimes(plain)), (std::vector<int64_t>{1000, 2000}));
}

}  // namespace
}  // namespace mavek::recording

// The kinds of events: one row per code, read by every layer that asks what a kind is.
// Adding a kind: its code in EventCode, its row in kKinds, its playback in playback/engine.cpp,
// and its panel if none of the existing ones fits (see the README).
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace mavek {

// The codes stored in a record's byte 8; a stored code keeps its meaning for good.
enum EventCode : uint8_t {
  ecMove = 0, ecLeftClick, ecRightClick, ecMiddleClick, ecLeftDblClick,
  ecLeftDown, ecLeftUp, ecRightDown, ecRightUp, ecMiddleDown, ecMiddleUp,
  ecWheel, ecKeys, ecTypeText, ecPause, ecCloseApp, ecMinimizeApp, ecRestoreApp,
  ecWaitWindow, ecWaitColour, ecWaitElement,
  ecLabel, ecJump, ecWaitPicture,
  ecFirstUnknown,  // one past the last kind: the first code a reader refuses
};
constexpr int kEventCount = ecFirstUnknown;

// What a kind is, for the engine, the labels and the window's checks.
// Label and Jump play as nothing: no input, and no pause after them.
enum class KindClass : uint8_t { Pointer, Wheel, Keys, Text, Pause, Window, Wait, Label, Jump };

// The words of the text form after the verb.
enum class Words : uint8_t { Point, ButtonPoint, Number, Combo, Text, Window, WaitWindow, WaitColour, WaitElement, Label, Jump, WaitPicture };

// A pointer kind's button, and what it does with it after moving the pointer.
enum class Button : uint8_t { None, Left, Right, Middle };
enum class Stroke : uint8_t { None, Click, DoubleClick, Press, Release };

// What Param holds.
enum class ParamUse : uint8_t { None, Lines, Combo, Milliseconds, WindowHandle, TimeLimit, Count };

// What a step waits by itself, beside the pause after every step, as its playback waits it and
// the plan of a run counts it: nothing; Param's milliseconds (their magnitude) divided by the
// run's speed, a pause; the queue's pause after each character it types; or until its
// condition holds, a wait, whose length the plan takes as it was measured.
enum class OwnWait : uint8_t { None, ParamAtSpeed, PausePerCharacter, UntilItHolds };

// The parameter panel the editor shows for the kind; None is a row left unfilled.
enum class ParamPanel : uint8_t { None, Mouse, Scroll, Keys, Pause, Apps, WaitWindow, WaitColour, WaitElement, Label, Jump, WaitPicture };
constexpr int kPanelCount = static_cast<int>(ParamPanel::WaitPicture) + 1;

// A wait's bit of byte 78: when its limit passes, the run goes on and the wait counts as missed.
constexpr uint8_t kMayMissBit = 0x01;

// What a window's wait waits for, in its record's byte 9.
enum class WindowState : uint8_t { Appears = 0, InFront = 1, Closes = 2 };
constexpr int kWindowStates = 3;
// The most states a wait's byte 9 names.
constexpr int kMaxStates = 3;

struct TQueueEvent;

// When a jump is taken, in its record's byte 9: always, or by how the wait played last in the
// pass went.
enum class JumpCondition : uint8_t { Always = 0, IfHeld = 1, IfMissed = 2 };
constexpr int kJumpConditions = 3;

// The bytes 9..11 and 77 that a kind keeps in its record; the others read as zero.
struct KeptBytes {
  uint8_t states = 0;               // byte 9 is a state below this (one past it reads as 0); 0: byte 9 by mask[0]
  std::array<uint8_t, 4> mask{};    // the bits kept of bytes 9, 10, 11 and 77
};


struct Kind {
  EventCode code;
  const char16_t* name;    // the catalogue's name; captions start with it
  std::string_view verb;   // the text form's first word
  Words words;
  KindClass cls;
  ParamPanel panel;
  ParamUse param = ParamUse::None;
  bool captionText = false;  // the caption carries a text behind the name (its room follows from the name)
  Button button = Button::None;
  Stroke stroke = Stroke::None;
  // Ctrl+Q takes what its panel reads under the pointer while the kind is chosen; the
  // hot key is then let go while a queue presses Ctrl+Q itself, and while recording.
  bool takesCtrlQ = false;
  KeptBytes keeps{};
  // For a step that carries extra data beyond its record, in the records of code 254 behind
  // it: whether a step read holds data of its kind (a load stops at one that does not).
  bool (*extraData)(const TQueueEvent& step) = nullptr;
  OwnWait ownWait = OwnWait::None;
  // A wait that may be told to go on when its limit passes ("Не останавливать, если не
  // дождались"): bit 0 of the record's byte 78, which every other kind keeps zero.
  bool mayMiss = false;
  // A wait's own texts, where {point}, {colour}, {tolerance}, {state}, {title}, {element},
  // {class}, {size}, {where} and {limit} stand for what the step holds (core/record/waits.cpp): what the
  // progress in the title says it waits for, what its label adds to the caption, and the
  // message when its time limit passed, by the state waited for (one message serves every
  // state of a kind that has none).
  const char16_t* waiting = nullptr;
  const char16_t* label = nullptr;
  std::array<const char16_t*, kMaxStates> missed{};
  // The words of the states that byte 9 names ({state}), for a wait that has states; a jump's
  // conditions.
  std::array<const char16_t*, kMaxStates> states{};
};

// A "Ждать элемент" step's data names an element (core/record/element_identity.h).
bool HoldsElement(const TQueueEvent& e);
// A "Ждать картинку" step's data is a picture (core/record/picture_step.h).
bool HoldsPicture(const TQueueEvent& e);

inline constexpr Kind kKinds[] = {
    {.code = ecMove, .name = u"Переместить указатель", .verb = "move", .words = Words::Point,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .takesCtrlQ = true},
    {.code = ecLeftClick, .name = u"Щелчок левой кнопкой", .verb = "click", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Left, .stroke = Stroke::Click, .takesCtrlQ = true},
    {.code = ecRightClick, .name = u"Щелчок правой кнопкой", .verb = "click", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Right, .stroke = Stroke::Click, .takesCtrlQ = true},
    {.code = ecMiddleClick, .name = u"Щелчок средней кнопкой", .verb = "click", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Middle, .stroke = Stroke::Click, .takesCtrlQ = true},
    {.code = ecLeftDblClick, .name = u"Двойной щелчок левой кнопкой", .verb = "double-click", .words = Words::Point,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Left, .stroke = Stroke::DoubleClick, .takesCtrlQ = true},
    {.code = ecLeftDown, .name = u"Нажать левую кнопку", .verb = "press", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Left, .stroke = Stroke::Press, .takesCtrlQ = true},
    {.code = ecLeftUp, .name = u"Отпустить левую кнопку", .verb = "release", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Left, .stroke = Stroke::Release, .takesCtrlQ = true},
    {.code = ecRightDown, .name = u"Нажать правую кнопку", .verb = "press", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Right, .stroke = Stroke::Press, .takesCtrlQ = true},
    {.code = ecRightUp, .name = u"Отпустить правую кнопку", .verb = "release", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Right, .stroke = Stroke::Release, .takesCtrlQ = true},
    {.code = ecMiddleDown, .name = u"Нажать среднюю кнопку", .verb = "press", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Middle, .stroke = Stroke::Press, .takesCtrlQ = true},
    {.code = ecMiddleUp, .name = u"Отпустить среднюю кнопку", .verb = "release", .words = Words::ButtonPoint,
     .cls = KindClass::Pointer, .panel = ParamPanel::Mouse, .button = Button::Middle, .stroke = Stroke::Release, .takesCtrlQ = true},
    {.code = ecWheel, .name = u"Прокрутить ролик", .verb = "wheel", .words = Words::Number, .cls = KindClass::Wheel,
     .panel = ParamPanel::Scroll, .param = ParamUse::Lines},
    {.code = ecKeys, .name = u"Нажать клавишу/комбинацию", .verb = "keys", .words = Words::Combo,
     .cls = KindClass::Keys, .panel = ParamPanel::Keys, .param = ParamUse::Combo, .captionText = true},
    {.code = ecTypeText, .name = u"Набрать текст", .verb = "type", .words = Words::Text, .cls = KindClass::Text,
     .panel = ParamPanel::Keys, .captionText = true, .ownWait = OwnWait::PausePerCharacter},
    {.code = ecPause, .name = u"Пауза", .verb = "pause", .words = Words::Number, .cls = KindClass::Pause,
     .panel = ParamPanel::Pause, .param = ParamUse::Milliseconds, .ownWait = OwnWait::ParamAtSpeed},
    {.code = ecCloseApp, .name = u"Закрыть программу", .verb = "close-window", .words = Words::Window,
     .cls = KindClass::Window, .panel = ParamPanel::Apps, .param = ParamUse::WindowHandle, .captionText = true},
    {.code = ecMinimizeApp, .name = u"Свернуть  программу", .verb = "minimize-window", .words = Words::Window,
     .cls = KindClass::Window, .panel = ParamPanel::Apps, .param = ParamUse::WindowHandle, .captionText = true},
    {.code = ecRestoreApp, .name = u"Восстановить программу", .verb = "restore-window", .words = Words::Window,
     .cls = KindClass::Window, .panel = ParamPanel::Apps, .param = ParamUse::WindowHandle, .captionText = true},
    {.code = ecWaitWindow, .name = u"Ждать окно", .verb = "wait-window", .words = Words::WaitWindow,
     .cls = KindClass::Wait, .panel = ParamPanel::WaitWindow, .param = ParamUse::TimeLimit, .captionText = true,
     .keeps = {.states = kWindowStates, .mask = {0, 0x01, 0, 0}},  // the state; bit 0: the points follow the window
     .ownWait = OwnWait::UntilItHolds, .mayMiss = true,
     .waiting = u"окно", .label = u" ({state}, {limit})",
     .missed = {u"Не дождались окна {title} ({limit})", u"Не дождались окна {title} впереди ({limit})",
                u"Не дождались, пока закроется окно {title} ({limit})"},
     .states = {u"появится", u"впереди", u"закроется"}},
    {.code = ecWaitColour, .name = u"Ждать цвет", .verb = "wait-colour", .words = Words::WaitColour,
     .cls = KindClass::Wait, .panel = ParamPanel::WaitColour, .param = ParamUse::TimeLimit, .takesCtrlQ = true,
     .keeps = {.mask = {0xFF, 0xFF, 0xFF, 0xFF}},  // red, green, blue; the tolerance
     .ownWait = OwnWait::UntilItHolds, .mayMiss = true,
     .waiting = u"цвет", .label = u": {point}, {colour}{tolerance} ({limit})",
     .missed = {u"Не дождались цвета {colour} ({point}) ({limit})"}},
    {.code = ecWaitElement, .name = u"Ждать элемент", .verb = "wait-element", .words = Words::WaitElement,
     .cls = KindClass::Wait, .panel = ParamPanel::WaitElement, .param = ParamUse::TimeLimit, .takesCtrlQ = true,
     // the state; bit 0: the points follow the element, bit 1: it has no window of its own
     .keeps = {.states = 3, .mask = {0, 0x03, 0, 0}}, .extraData = HoldsElement,
     .ownWait = OwnWait::UntilItHolds, .mayMiss = true,
     .waiting = u"элемент", .label = u": {class} {element} ({state}, {limit})",
     .missed = {u"Не дождались элемента {element} ({class}, {limit})",
                u"Не дождались, пока станет доступен элемент {element} ({class}, {limit})",
                u"Не дождались, пока исчезнет элемент {element} ({class}, {limit})"},
     .states = {u"появится", u"доступен", u"исчезнет"}},
    {.code = ecLabel, .name = u"Метка", .verb = "label", .words = Words::Label, .cls = KindClass::Label,
     .panel = ParamPanel::Label, .captionText = true},
    {.code = ecJump, .name = u"Перейти к метке", .verb = "goto", .words = Words::Jump, .cls = KindClass::Jump,
     .panel = ParamPanel::Jump, .param = ParamUse::Count, .captionText = true,
     .keeps = {.states = kJumpConditions},  // the condition
     .states = {u"всегда", u"если дождались", u"если не дождались"}},
    {.code = ecWaitPicture, .name = u"Ждать картинку", .verb = "wait-picture", .words = Words::WaitPicture,
     .cls = KindClass::Wait, .panel = ParamPanel::WaitPicture, .param = ParamUse::TimeLimit, .takesCtrlQ = true,
     .keeps = {.mask = {0, 0x03, 0, 0xFF}},  // bit 0: the points follow the picture, bit 1: only in the window; the tolerance
     .extraData = HoldsPicture, .ownWait = OwnWait::UntilItHolds, .mayMiss = true,
     .waiting = u"картинку", .label = u": {size}{where} ({limit})",
     .missed = {u"Не дождались картинки {size} ({limit})"}},
};

static_assert(std::size(kKinds) == kEventCount, "one row per event code");
static_assert(
    [] {
      for (int c = 0; c < kEventCount; ++c)
        if (kKinds[c].code != c) return false;
      return true;
    }(),
    "rows in the order of their codes");
static_assert(
    [] {
      for (const Kind& k : kKinds) {
        if (!k.name || k.verb.empty() || k.panel == ParamPanel::None) return false;
        if ((k.cls == KindClass::Wait) != (k.param == ParamUse::TimeLimit)) return false;
        if (k.cls == KindClass::Wait && !(k.waiting && k.label && k.missed[0])) return false;
        if ((k.cls == KindClass::Wait) != k.mayMiss) return false;  // every wait, and nothing else
        // A wait's own length is measured, and only a Param of milliseconds is waited.
        if ((k.cls == KindClass::Wait) != (k.ownWait == OwnWait::UntilItHolds)) return false;
        if (k.ownWait == OwnWait::ParamAtSpeed && k.param != ParamUse::Milliseconds) return false;
        for (int s = 0; s < k.keeps.states; ++s)
          if (s >= kMaxStates || !k.states[s] || (k.cls == KindClass::Wait && !k.missed[s])) return false;
        if ((k.states[0] != nullptr) != (k.keeps.states > 0)) return false;  // words for states byte 9 keeps
      }
      return true;
    }(),
    "every row filled: its name, verb and panel, a wait's texts, its states' words, its leave to miss and its own wait");
// The text form's reader of a shape sets the same bytes for every kind of it: a kind that kept
// fewer would lose its words in the file.
static_assert(
    [] {
      for (const Kind& a : kKinds)
        for (const Kind& b : kKinds)
          if (a.words == b.words && (a.keeps.states != b.keeps.states || a.keeps.mask != b.keeps.mask)) return false;
      return true;
    }(),
    "every row of one shape of words keeps the same bytes of its record");

// What a reader and playback say of a code that has no row.
inline constexpr char16_t kUnknownCodeText[] = u"Неверное значение кода события";

inline bool IsKnownCode(int code) { return code >= 0 && code < kEventCount; }
// The row of a known code.
inline const Kind& KindOf(int code) { return kKinds[code]; }

inline bool IsPointerEvent(int code) { return IsKnownCode(code) && KindOf(code).cls == KindClass::Pointer; }
inline bool TakesExtraData(int code) { return IsKnownCode(code) && KindOf(code).extraData != nullptr; }
inline bool CanMiss(int code) { return IsKnownCode(code) && KindOf(code).mayMiss; }
inline bool IsWindowEvent(int code) { return IsKnownCode(code) && KindOf(code).cls == KindClass::Window; }
// Whether the catalogue's entry holds Ctrl+Q while it is chosen.
inline bool TakesCtrlQ(int code) { return IsKnownCode(code) && KindOf(code).takesCtrlQ; }

constexpr int kCaptionMax = 60;

// The names in cp1251, indexed by code.
const std::array<std::string, kEventCount>& EventNames();

// Entry i of the catalogue list: one blank and the name (cp1251).
std::string CatalogueEntry(int code);

// The bytes a caption that carries a text has for it behind the entry and ": ".
int CaptionRoom(int code);

}  // namespace mavek

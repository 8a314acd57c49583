// The values that the editor's handlers share, and the start values of its fields.
#pragma once
#include <cstdint>
#include <string>

#include "core/record/event.h"

namespace mavek {

// The fields' texts when the window opens, and the settings of a run from the command line.
inline constexpr int32_t kStartRepeatCount = 1;
inline constexpr int32_t kStartAnywayPause = 100;
inline constexpr int32_t kStartSpeedPercent = 100;  // plays as recorded
inline constexpr int32_t kStartUserPause = 1000;   // also set by the creation sequence
inline constexpr int32_t kStartScrollLines = -3;   // also set by the creation sequence

// One per main window (Program owns it). Each value is named for the field or step it mirrors;
// its comment says who writes it and who reads it. The handlers run one at a time on the
// window's thread (the recording's end and the hot keys' messages arrive there too, and a run
// copies its settings as it starts), so no value is shared with another thread and none needs
// a lock.
struct ProgramValues {
  // The record that the command in progress works on; it owns nothing and means nothing
  // between commands. Written by a load or a recording (AppendRecord), Add, "Очистить", every
  // change through the undo history (ShowChange), the playback report (the entry playing) and
  // the destroy sequence, each dropping it when it frees that record. Nothing in the program
  // reads it, so a record gone never is through it; the tests read it to see what a command
  // reached.
  const TQueueEvent* CurrentEvent = nullptr;
  // "Повторить", "Пауза между событиями" and "Скорость, %": written by the parameter check
  // (txtXCoordExit, and every command that checks the fields first) and the creation
  // sequence; read by Start, the pause also by Record (as recording starts), and the count and
  // the speed by the parameter check's limits.
  int32_t RepeatCount = 0;
  // "до остановки": written by its check box (TakeRepeatUntilStopped); read by Start and by the
  // parameter check, which then neither reads nor checks "Повторить" (greyed).
  bool RepeatUntilStopped = false;
  int32_t AnywayPause = 0;  // ms after every event and every typed character
  int32_t SpeedPercent = kStartSpeedPercent;  // "Скорость, %", 10..1000: every wait of a run is divided by it
  // The kinds' own fields: written by the parameter check, the creation sequence and
  // "Изменить" (ShowEntryInPanel, an entry's values); read by their panels when shown
  // (FillShownPanel) and by Add and Replace (FillFromPanel).
  int32_t UserPause = 0;    // ms of a new pause event
  int32_t ScrollLines = 0;  // wheel lines of a new wheel event
  // The last parameter check refused a value. Written by the parameter check alone
  // (CheckParams); read by Add and Replace, Record, and the commands of a key, a global key or
  // a drop (ActiveFieldAccepted), none of which goes on while it stands.
  bool ParamError = false;
  // Nothing changed since the last save or load. Written by Add, "Очистить", a recording, Load,
  // Save and every change through the undo history (ShowChange, MarkSaved); read by the title
  // (" *" while it is clear), the close question, which asks nothing while it stands, and the
  // start-up's load, which keeps it as the history starts afresh.
  bool QueueSaved = false;
  // The atom of Ctrl+Q's hot key, registered while a kind that takes it is chosen. Written by
  // RegisterCursorHotKey; read by UnregisterCursorHotKey and by the destroy sequence, which
  // lets go only of a key once registered.
  uint32_t HotKeyAtom = 0;
  // The combination the key field recorded: its text for the field, its flags for the step.
  // Written by the key field (txtKeybdKeyDown) and "Изменить"; read by the key field
  // (txtKeybdChange), Add and Replace, and the flags by a recording (a typed text's Param).
  std::u16string KeyComboText;
  uint16_t KeyComboFlags = 0;
};

}  // namespace mavek

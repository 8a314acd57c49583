// The values that the editor's handlers share, and the start values of its fields.
#pragma once
#include <cstdint>
#include <string>

#include "core/event.h"

namespace mavek {

// The fields' texts when the window opens, and the settings of a run from the command line.
inline constexpr int32_t kStartRepeatCount = 1;
inline constexpr int32_t kStartAnywayPause = 100;
inline constexpr int32_t kStartSpeedPercent = 100;  // plays as recorded
inline constexpr int32_t kStartUserPause = 1000;   // also set by the creation sequence
inline constexpr int32_t kStartScrollLines = -3;   // also set by the creation sequence

// One per main window (Program owns it). Each value is named for the field or step it mirrors.
struct ProgramValues {
  // The record that the command in progress works on: Add, a load, Delete and the playback
  // report point it there, and drop it when that record goes away.
  const TQueueEvent* CurrentEvent = nullptr;
  // "Повторить" and "Пауза между событиями": the parameter check stores them, Start and
  // Record play and record with them.
  int32_t RepeatCount = 0;
  bool RepeatUntilStopped = false;  // "до остановки": RepeatCount is then neither read nor checked
  int32_t AnywayPause = 0;  // ms after every event and every typed character
  int32_t SpeedPercent = kStartSpeedPercent;  // "Скорость, %", 10..1000: every wait of a run is divided by it
  // The kinds' own fields: the parameter check stores them, their panels show them, Add reads them.
  int32_t UserPause = 0;    // ms of a new pause event
  int32_t ScrollLines = 0;  // wheel lines of a new wheel event
  // The last parameter check refused a value: Add, Record and a drop do not run.
  bool ParamError = false;
  // Nothing changed since the last save or load: closing the window asks nothing then.
  bool QueueSaved = false;
  // The atom of Ctrl+Q's hot key, registered while a pointer kind is chosen.
  uint32_t HotKeyAtom = 0;
  // The combination the key field recorded: its text for the field, its flags for Add.
  std::u16string KeyComboText;
  uint16_t KeyComboFlags = 0;
};

}  // namespace mavek

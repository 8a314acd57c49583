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
// window's thread, so no value is shared with another thread.
struct ProgramValues {
  // The record that the command in progress works on. Written by Add, a load or a recording
  // (AppendRecord), Delete, the playback report and the creation sequence, each dropping it
  // when that record goes away; read by Add's and Delete's messages and the error handler's.
  const TQueueEvent* CurrentEvent = nullptr;
  // "Повторить", "Пауза между событиями" and "Скорость, %": written by the parameter check
  // (txtXCoordExit) and the creation sequence; read by Start, and the pause by Record.
  int32_t RepeatCount = 0;
  bool RepeatUntilStopped = false;  // "до остановки": RepeatCount is then neither read nor checked
  int32_t AnywayPause = 0;  // ms after every event and every typed character
  int32_t SpeedPercent = kStartSpeedPercent;  // "Скорость, %", 10..1000: every wait of a run is divided by it
  // The kinds' own fields: written by the parameter check, the creation sequence and
  // "Изменить" (an entry's values); read by their panels when shown and by Add and Replace.
  int32_t UserPause = 0;    // ms of a new pause event
  int32_t ScrollLines = 0;  // wheel lines of a new wheel event
  // The last parameter check refused a value. Written by the parameter check alone; read by
  // Add, Record and a drop, which do not run while it stands.
  bool ParamError = false;
  // Nothing changed since the last save or load. Written by every change of the queue, by
  // Save, Load and undo (ShowChange, MarkSaved); read by the close question, which asks
  // nothing while it stands.
  bool QueueSaved = false;
  // The atom of Ctrl+Q's hot key, registered while a pointer kind is chosen. Written by
  // RegisterCursorHotKey; read by its unregistering, and by the destroy sequence.
  uint32_t HotKeyAtom = 0;
  // The combination the key field recorded: its text for the field, its flags for Add.
  // Written by the key field's handlers and "Изменить"; read by the key field, Add and Replace.
  std::u16string KeyComboText;
  uint16_t KeyComboFlags = 0;
};

}  // namespace mavek

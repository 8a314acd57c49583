// The values that the editor's handlers and the playback share, with their start values.
#pragma once
#include <cstdint>
#include <string>

#include "core/event.h"

namespace mavek {

struct ProgramValues {
  const TQueueEvent* CurrentEvent = nullptr;  // the record the command in progress works on
  int32_t RepeatCount = 0;
  int32_t AnywayPause = 0;  // ms after every event and every typed character
  int32_t SpeedPercent = 100;  // playback speed, 10..1000 % (every wait divided by it); 100 plays as always
  int32_t UserPause = 0;    // ms of a new pause event
  int32_t ScrollLines = 0;  // wheel lines of a new wheel event
  bool ParamError = false;
  bool QueueSaved = false;
  uint32_t HotKeyAtom = 0;
  std::u16string KeyComboText;
  uint16_t KeyComboFlags = 0;
};

}  // namespace mavek

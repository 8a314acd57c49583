// How the recorder reads what lies under a press: the element there, named as a step that
// waits for it names it, read through a desktop of the reader's own thread.
#pragma once
#include "platform/win32/input_recorder_win32.h"

namespace mavek::win32 {

Win32InputRecorder::ReadPress PressedElementReader();

}  // namespace mavek::win32

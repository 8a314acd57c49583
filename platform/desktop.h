// The whole desktop: every role at once, for the program that wires them up and for the
// parts that hand the desktop on (the editor to its playback). Code that uses the desktop
// takes the roles it calls, so that a test fakes only those. platform/win32 implements
// them all; the tests' recording desktop too.
#pragma once
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/hot_keys.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/top_windows.h"
#include "platform/window_commands.h"

namespace mavek {

class Desktop : public Input,
                public DesktopClock,
                public TopWindows,
                public WindowCommands,
                public Screen,
                public HotKeys,
                public Shell,
                public Controls {};

}  // namespace mavek

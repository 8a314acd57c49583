// Milestones of the start-up, for the start-up breakdown of the benches: while the
// environment variable MAVEK_STARTUP_TRACE names a file, each milestone appends a line
// "name<TAB>performance counter" to it. Without it a milestone tests a handle read once.
#pragma once

namespace mavek::win32 {

bool StartupTracing();
void StartupMilestone(const char* name);

}  // namespace mavek::win32

// COM for the few commands that need it, with ole32 loaded on first use rather than imported.
#pragma once
#include <windows.h>

namespace mavek::win32 {

// COM on this thread for as long as the thread lives, in a single-threaded apartment as
// the program's window thread has it (its own controls answer the accessibility clients
// there); false when COM cannot be had.
bool ComReady();

}  // namespace mavek::win32

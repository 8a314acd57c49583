// The system constants that the desktop's roles in platform/ copy for the portable code, each checked
// against <windows.h> here: a wrong copy stops the build.
#include <windows.h>

#include "platform/desktop.h"

namespace mavek {

// The trailing underscore keeps each copy apart from the system's macro: with <windows.h> included
// first, the preprocessor would replace an identically named constant in its own declaration.
// Win32Desktop::mouse_event passes these flags on unchanged, so the bits must match exactly.
static_assert(MOUSEEVENTF_MOVE_ == MOUSEEVENTF_MOVE);
static_assert(MOUSEEVENTF_LEFTDOWN_ == MOUSEEVENTF_LEFTDOWN);
static_assert(MOUSEEVENTF_LEFTUP_ == MOUSEEVENTF_LEFTUP);
static_assert(MOUSEEVENTF_RIGHTDOWN_ == MOUSEEVENTF_RIGHTDOWN);
static_assert(MOUSEEVENTF_RIGHTUP_ == MOUSEEVENTF_RIGHTUP);
static_assert(MOUSEEVENTF_MIDDLEDOWN_ == MOUSEEVENTF_MIDDLEDOWN);
static_assert(MOUSEEVENTF_MIDDLEUP_ == MOUSEEVENTF_MIDDLEUP);
static_assert(MOUSEEVENTF_WHEEL_ == MOUSEEVENTF_WHEEL);
static_assert(MOUSEEVENTF_ABSOLUTE_ == MOUSEEVENTF_ABSOLUTE);
static_assert(KEYEVENTF_EXTENDEDKEY_ == KEYEVENTF_EXTENDEDKEY);
static_assert(KEYEVENTF_KEYUP_ == KEYEVENTF_KEYUP);
static_assert(WM_SYSCOMMAND_ == WM_SYSCOMMAND);
static_assert(WM_HOTKEY_ == WM_HOTKEY);
static_assert(SC_CLOSE_ == SC_CLOSE);
static_assert(SC_MINIMIZE_ == SC_MINIMIZE);
static_assert(SC_RESTORE_ == SC_RESTORE);
// Win32Desktop::GetWindow hands its cmd straight to the system, with no translation in between.
static_assert(GW_HWNDFIRST_ == GW_HWNDFIRST);
static_assert(GW_HWNDNEXT_ == GW_HWNDNEXT);
static_assert(GW_OWNER_ == GW_OWNER);
static_assert(MOD_CONTROL_ == MOD_CONTROL);
// Likewise these indexes reach the system's GetSystemMetrics as they are.
static_assert(SM_CXSCREEN_ == SM_CXSCREEN);
static_assert(SM_CYSCREEN_ == SM_CYSCREEN);

}  // namespace mavek

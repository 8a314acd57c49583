// Program entry: DLLs only from the system folder, the common controls, then the program.
#include <windows.h>
#include <commctrl.h>

#include "core/command_line.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/dialogs_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/stop_key_win32.h"
#include "program/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&icc);
  using namespace mavek;
  win32::Win32Desktop desktop;
  win32::Win32Dialogs dialogs;
  win32::Win32FileSystem files;
  win32::Win32StopKey stopKey(desktop);
  stopKey.SetOnStop([&dialogs] { dialogs.CloseMessage(); });
  dialogs.SetStopSignal(&stopKey);
  // Messages of the creation sequence (a command-line run) come before the main window
  // is shown and stand by themselves; later ones belong to the main window.
  win32::Program program({desktop, dialogs, files, &stopKey},
                         FirstArgument(reinterpret_cast<const char16_t*>(GetCommandLineW())));
  dialogs.SetOwner(program.Main().hwnd());
  return program.Run(show);
}

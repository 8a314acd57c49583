// Program entry: DLLs only from the system folder, the common controls, then the program,
// or, with options, the command line for scripts. mavek.exe is built for the window
// subsystem, mavekc.exe from the same source for the console.
#include <windows.h>
#include <commctrl.h>

#include "app/command_line_run.h"
#include "core/command_line.h"
#include "platform/win32/console_win32.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/option_arguments.h"
#include "platform/win32/picture_files_win32.h"
#include "platform/win32/settings_win32.h"
#include "platform/win32/startup_trace.h"
#include "platform/win32/stop_key_win32.h"
#include "platform/win32/wide.h"
#include "program/dialogs_win32.h"
#include "program/program.h"

namespace {

using namespace mavek;

#ifdef MAVEK_CONSOLE
constexpr const ProgramIdentity& kThisProgram = kConsoleProgram;
#else
constexpr const ProgramIdentity& kThisProgram = kWindowProgram;
#endif

bool FileExists(const std::u16string& path) {
  return GetFileAttributesW(win32::W(path)) != INVALID_FILE_ATTRIBUTES;
}

int Main(int show) {
  win32::StartupMilestone("entry");
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&icc);
  win32::Win32Desktop desktop;
  win32::Win32FileSystem files;
  win32::Win32StopKey stopKey(desktop);
  win32::Win32PictureFiles pictures;
  const std::u16string commandLine = win32::U16(GetCommandLineW());
  const std::vector<std::u16string> args = win32::OptionArguments(commandLine);
  const bool options = IsOptionRun(args, FileExists, kThisProgram);
  const std::optional<std::u16string> open = options ? OpenArgument(args) : std::nullopt;
  if (options && !open) {
    win32::Win32Console console;
    CommandLineServices services{files, desktop, console, &stopKey, kThisProgram, &pictures};
    return RunOptions(args, services);
  }
  win32::Win32Dialogs dialogs;
  stopKey.SetOnStop([&dialogs] { dialogs.CloseMessage(); });
  dialogs.SetStopSignal(&stopKey);
  // Messages of the creation sequence (a command-line run) come before the main window
  // is shown and stand by themselves; later ones belong to the main window.
  win32::Win32Settings settings;
  win32::Program program({desktop, dialogs, files, &stopKey, &settings, &pictures},
                         options ? std::nullopt : QueueFileArgument(commandLine));
  dialogs.SetOwner(program.Main().hwnd());
  if (open) {
    program.Main().Handlers().RunOpenQueue(*open);  // shown, not played, as "Загрузить" loads it
  }
  return program.Run(show);
}

}  // namespace

#ifdef MAVEK_CONSOLE
int wmain() { return Main(SW_SHOWDEFAULT); }
#else
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) { return Main(show); }
#endif

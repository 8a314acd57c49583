// Program entry: DLLs only from the system folder, the common controls, then the program,
// or, with options, the command line for scripts. mavek.exe is built for the window
// subsystem, mavekc.exe from the same source for the console.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "app/command_line_run.h"
#include "core/command_line.h"
#include "platform/win32/console_win32.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/dialogs_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/stop_key_win32.h"
#include "platform/win32/wide.h"
#include "platform/win32/system_function.h"
#include "program/program.h"

namespace {

using namespace mavek;

// The arguments behind the program name, as the system splits them. The usual start, with
// the program name alone, needs no shell32 to tell.
std::vector<std::u16string> Arguments() {
  std::vector<std::u16string> out;
  const wchar_t* rest = GetCommandLineW();
  // The program name runs to its closing quote when quoted, else to a blank or a tab.
  if (*rest == L'"') {
    for (++rest; *rest && *rest != L'"';) ++rest;
    if (*rest) ++rest;
  } else {
    while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
  }
  while (*rest == L' ' || *rest == L'\t') ++rest;
  if (!*rest) return out;
  static auto* const split = win32::SystemFunction<decltype(::CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
  int n = 0;
  if (LPWSTR* v = split ? split(GetCommandLineW(), &n) : nullptr) {
    for (int i = 1; i < n; ++i) out.push_back(win32::U16(v[i]));
    LocalFree(v);
  }
  return out;
}

bool FileExists(const std::u16string& path) {
  return GetFileAttributesW(win32::W(path)) != INVALID_FILE_ATTRIBUTES;
}

int Main(int show) {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&icc);
  win32::Win32Desktop desktop;
  win32::Win32FileSystem files;
  win32::Win32StopKey stopKey(desktop);
  const std::vector<std::u16string> args = Arguments();
  const bool options = IsOptionRun(args, FileExists);
  const std::optional<std::u16string> open = options ? OpenArgument(args) : std::nullopt;
  if (options && !open) {
    win32::Win32Console console;
    CommandLineServices services{files, desktop, console, &stopKey};
    return RunOptions(args, services);
  }
  win32::Win32Dialogs dialogs;
  stopKey.SetOnStop([&dialogs] { dialogs.CloseMessage(); });
  dialogs.SetStopSignal(&stopKey);
  // Messages of the creation sequence (a command-line run) come before the main window
  // is shown and stand by themselves; later ones belong to the main window.
  win32::Program program({desktop, dialogs, files, &stopKey},
                         options ? std::nullopt : FirstArgument(win32::U16(GetCommandLineW())));
  dialogs.SetOwner(program.Main().hwnd());
  if (open) {
    // Shown, not played: as "Загрузить" loads it.
    try {
      program.Main().Handlers().LoadQueue(*open);
    } catch (const std::exception& e) {
      program.Main().Handlers().HandleException(e);
    }
  }
  return program.Run(show);
}

}  // namespace

#ifdef MAVEK_CONSOLE
int wmain() { return Main(SW_SHOWDEFAULT); }
#else
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) { return Main(show); }
#endif

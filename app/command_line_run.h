// The command line for scripts and schedulers: --export, --import, --play and --help run
// without a window and end with an exit status; --open names a file for the window. The
// commands are one table (command_line_run.cpp) and --play's options another (play_options.h):
// the usage, the checks of the arguments and the dispatch are made from them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/picture_files.h"
#include "platform/playback_guard.h"

namespace mavek {

// The exit statuses; what each means is said once, in the usage (command_line_run.cpp).
enum ExitStatus : int { kExitDone, kExitStopped, kExitBad, kExitNoWindow, kExitUnplayable };

// How a windowless run ended. When several apply, the stop key wins, then a step that
// could not be played, then a missing window.
struct PlayOutcome {
  bool stopped = false;
  bool unplayable = false;
  bool windowMissing = false;
};
int PlayExitStatus(const PlayOutcome& outcome);

// The program that runs: the window program or its console twin, built from the same source.
// Each names itself in its usage and hints, as the person typed it.
struct ProgramIdentity {
  std::u16string_view exe;
  bool console;  // started bare, it answers with its usage: a console has no use for a window
};
inline constexpr ProgramIdentity kWindowProgram{u"mavek.exe", false};
inline constexpr ProgramIdentity kConsoleProgram{u"mavekc.exe", true};

// Options only when the first argument starts with "--" and no file of that name exists, or
// when the console twin gets no argument at all; otherwise the run of a queue file (or the
// empty window) as it always was. `args` leaves out the program name.
bool IsOptionRun(const std::vector<std::u16string>& args, const std::function<bool(const std::u16string&)>& fileExists,
                 const ProgramIdentity& program);

// "--open FILE": the file to show in the window, without playing it.
std::optional<std::u16string> OpenArgument(const std::vector<std::u16string>& args);

struct CommandLineServices {
  FileSystem& files;
  Desktop& desktop;
  Console& console;
  PlaybackGuard* guard;  // the stop key, where the system has one
  const ProgramIdentity& program;
  PictureFiles* pictures = nullptr;  // the PNG of a stopped run beside its report, where the system makes one
};

// Every option but --open; no argument at all is answered with the usage on standard error
// and status 2. Messages go to standard error; nothing waits for a person.
int RunOptions(const std::vector<std::u16string>& args, CommandLineServices& services);

}  // namespace mavek

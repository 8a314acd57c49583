// The command line run against files, a desktop and a console in memory.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line_run.h"
#include "support/memory_fs.h"
#include "support/recording_console.h"
#include "support/recording_desktop.h"

namespace mavek::test {

class CommandLineFixture : public ::testing::Test {
 protected:
  int Run(std::vector<std::u16string> args) {
    CommandLineServices s{files, desktop, console, nullptr, program};
    return RunOptions(args, s);
  }
  MemoryFileSystem files;
  RecordingDesktop desktop;
  RecordingConsole console;
  ProgramIdentity program = kWindowProgram;
};

}  // namespace mavek::test

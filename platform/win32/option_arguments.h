// The options' rule of splitting a command line: the system's, as scripts quote for it.
// It differs on purpose from the queue file's rule (core/command_line.h) that a plain
// `mavek.exe queue.que` keeps: a backslash before a quote escapes it here, so `"C:\q\" x`
// is one option argument `C:\q" x`, but the queue file `C:\q\`.
#pragma once
#include <string>
#include <vector>

namespace mavek::win32 {

// The arguments behind the program name, as CommandLineToArgvW splits them.
std::vector<std::u16string> OptionArguments(const std::u16string& commandLine);

}  // namespace mavek::win32

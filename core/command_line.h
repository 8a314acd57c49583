// The queue file's rule of splitting a command line, for `mavek.exe queue.que` from
// shortcuts and schedulers. The options have the system's rule (platform/win32/option_arguments.h).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mavek {

// Arguments are separated by characters up to and including the blank (controls, tabs);
// a stretch in double quotes may hold blanks and the quotes are dropped. The program
// name comes first and is skipped. nullopt when there is no first argument.
std::optional<std::u16string> QueueFileArgument(std::u16string_view commandLine);

}  // namespace mavek

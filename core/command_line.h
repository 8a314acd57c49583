// The first argument of a command line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mavek {

// Arguments are separated by characters up to and including the blank (controls, tabs);
// a stretch in double quotes may hold blanks and the quotes are dropped. The program
// name comes first and is skipped. nullopt when there is no first argument.
std::optional<std::u16string> FirstArgument(std::u16string_view commandLine);

}  // namespace mavek

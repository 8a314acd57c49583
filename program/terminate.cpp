// An exception that escapes every handler ends the program at once. The library's own
// handler would first print the exception's demangled type to a console that a window
// program does not have, and its demangler is about 40 KB of each exe.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

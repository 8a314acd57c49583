#include "platform/win32/option_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"

namespace mavek::win32 {

std::vector<std::u16string> OptionArguments(const std::u16string& commandLine) {
  std::vector<std::u16string> out;
  // The usual start, with the program name alone, needs no shell32 to tell.
  // The program name runs to its closing quote when quoted, else to a blank or a tab.
  const char16_t* rest = commandLine.c_str();
  if (*rest == u'"') {
    for (++rest; *rest && *rest != u'"';) ++rest;
    if (*rest) ++rest;
  } else {
    while (*rest && *rest != u' ' && *rest != u'\t') ++rest;
  }
  while (*rest == u' ' || *rest == u'\t') ++rest;
  if (!*rest) return out;
  static auto* const split = SystemFunction<decltype(::CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
  int n = 0;
  if (const ScopedLocal<LPWSTR> v(split ? split(W(commandLine), &n) : nullptr); v)
    for (int i = 1; i < n; ++i) out.push_back(U16(v.get()[i]));
  return out;
}

}  // namespace mavek::win32

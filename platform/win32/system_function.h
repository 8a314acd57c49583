// A function of a system DLL that only some commands need, loaded from the system folder on
// its first call: a DLL the program imports is loaded, with all it imports in turn, before
// the program starts, and the start-up would wait for the file dialogs, the shell and COM.
#pragma once
#include <windows.h>

namespace mavek::win32 {

// The function, or null when the DLL or the function is missing. Declared as the system's
// header declares it: SystemFunction<decltype(::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW").
template <class F>
F* SystemFunction(const wchar_t* dll, const char* name) {
  const HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module ? reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace mavek::win32

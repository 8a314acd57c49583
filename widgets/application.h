// The application object: its title, the message loop (with the keyboard navigation of
// forms), modal runs, and the standard error handler for errors no handler caught.
#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace mavek::win32 {

class Application {
 public:
  static void SetTitle(const std::u16string& title);
  static const std::u16string& Title();

  // Runs the message loop until WM_QUIT; answers its exit code.
  static int Run();
  // Takes one message (waiting for it) and handles it; false on WM_QUIT, which is put back
  // for the outer loop.
  static bool HandleMessage();
  // Handles what is queued without waiting.
  static void ProcessMessages();

  // The standard error handler; shows a plain message box until the program sets one.
  static void SetErrorHandler(std::function<void(const std::exception&)> handler);
  static void ShowException(const std::exception& e);

 private:
  static void Dispatch(MSG& msg);
};

// Runs f; an error it raises goes to the standard error handler. For window procedures,
// which no error may leave.
template <class F>
LRESULT Guarded(F&& f) noexcept {
  try {
    return f();
  } catch (const std::exception& e) {
    Application::ShowException(e);
  } catch (...) {
  }
  return 0;
}

}  // namespace mavek::win32

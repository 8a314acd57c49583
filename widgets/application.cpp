#include "widgets/application.h"

#include "core/errors.h"
#include "core/program_name.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "widgets/form.h"

namespace mavek::win32 {
namespace {

// Built on first use, so static initialisers elsewhere may already call it.
std::u16string& TitleRef() {
  static std::u16string title = kProgramName;
  return title;
}

std::function<void(const std::exception&)>& HandlerRef() {
  static std::function<void(const std::exception&)> handler;
  return handler;
}

bool Held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

void Application::SetTitle(const std::u16string& title) { TitleRef() = title; }
const std::u16string& Application::Title() { return TitleRef(); }

void Application::SetErrorHandler(std::function<void(const std::exception&)> handler) {
  HandlerRef() = std::move(handler);
}

void Application::ShowException(const std::exception& e) {
  // Guarded calls this from a noexcept function, where an error leaving the handler would end the
  // program; such an error is dropped.
  try {
    if (HandlerRef()) return HandlerRef()(e);
    MessageBoxW(nullptr, W(ErrorText(e)), W(Title()), MB_OK | MB_ICONERROR);
  } catch (...) {
  }
}

void Application::Dispatch(MSG& msg) {
  // Tab and Shift+Tab move the focus through the form, before any control sees the key;
  // Ctrl+Tab and Alt+Tab are keys like any other.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !Held(VK_CONTROL) && !Held(VK_MENU)) {
    if (Form* form = Form::Of(msg.hwnd)) {
      form->SelectNext(!Held(VK_SHIFT));
      return;
    }
  }
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    if (Form* form = Form::Of(msg.hwnd); form && form->PreviewKey(msg.wParam)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

bool Application::HandleMessage() {
  MSG msg;
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  Dispatch(msg);
  return true;
}

void Application::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Put back so that the loop further out ends too, with the same exit code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

int Application::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  return static_cast<int>(msg.wParam);
}

}  // namespace mavek::win32

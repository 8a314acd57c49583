#include "ui/step_aside.h"

namespace mavek {

WindowHandle ActiveBefore(Desktop& d, WindowHandle own) {
  const uint32_t ours = d.GetCurrentProcessId();
  for (WindowHandle w = d.GetWindow(own, GW_HWNDNEXT_); w != 0; w = d.GetWindow(w, GW_HWNDNEXT_))
    if (d.IsWindowVisible(w) && !d.IsIconic(w) && d.GetWindowThreadProcessId(w) != ours && !d.GetWindowTextA(w).empty())
      return w;
  return 0;
}

StepAside::StepAside(PlaybackReport& report, Desktop& desktop, WindowHandle own)
    : report_(report), desktop_(desktop), own_(own) {
  GoAside(ActiveBefore(desktop, own));
}

void StepAside::ShowMessage(const std::u16string& text, MessageKind kind) {
  const WindowHandle front = desktop_.GetForegroundWindow();
  const bool broughtBack = !desktop_.IsIconic(own_);
  ComeBack();
  report_.ShowMessage(text, kind);
  if (!broughtBack) GoAside(front);
}

void StepAside::GoAside(WindowHandle front) {
  aside_ = true;
  desktop_.SendMessageA(own_, WM_SYSCOMMAND_, SC_MINIMIZE_, 0);
  if (front != 0) desktop_.SetForegroundWindow(front);
}

void StepAside::ComeBack() {
  if (!aside_) return;
  aside_ = false;
  if (desktop_.IsIconic(own_)) desktop_.SendMessageA(own_, WM_SYSCOMMAND_, SC_RESTORE_, 0);
  desktop_.SetForegroundWindow(own_);
}

}  // namespace mavek

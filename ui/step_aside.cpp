#include "ui/step_aside.h"

namespace mavek {

WindowHandle ActiveBefore(TopWindows& d, WindowHandle own) {
  const uint32_t ours = d.GetCurrentProcessId();
  for (WindowHandle w = d.GetWindow(own, GW_HWNDNEXT_); w != 0; w = d.GetWindow(w, GW_HWNDNEXT_))
    if (d.IsWindowVisible(w) && !d.IsMinimizedOrCloaked(w) && d.GetWindowThreadProcessId(w) != ours && !d.GetWindowTextA(w).empty())
      return w;
  return 0;
}

StepAside::StepAside(PlaybackReport& report, TopWindows& windows, WindowCommands& commands, DesktopClock& clock,
                     WindowHandle own)
    : report_(report), windows_(windows), commands_(commands), clock_(clock), own_(own) {
  GoAside(ActiveBefore(windows, own));
}

void StepAside::ShowMessage(const std::u16string& text, MessageKind kind) {
  const WindowHandle front = windows_.GetForegroundWindow();
  const bool broughtBack = !windows_.IsIconic(own_);
  ComeBack();
  report_.ShowMessage(text, kind);
  if (!broughtBack) GoAside(front);
}

// The system may take the front from the window given it as this one went down, leaving
// none in front or this one, still minimized: an event's keys would then be lost or reach
// the editor. A window the person brought to the front meanwhile keeps it, this one too.
void StepAside::EventStarting(const PlaybackStep& step, const TQueueEvent& event) {
  if (aside_ && given_ != 0) {
    const WindowHandle front = windows_.GetForegroundWindow();
    if (front == 0 || (front == own_ && windows_.IsIconic(own_))) GiveFront();
  }
  report_.EventStarting(step, event);
}

void StepAside::GoAside(WindowHandle front) {
  aside_ = true;
  given_ = front;
  commands_.SendMessageA(own_, WM_SYSCOMMAND_, SC_MINIMIZE_, 0);
  if (front != 0) GiveFront();
}

void StepAside::GiveFront() {
  const WindowHandle front = given_;
  commands_.SetForegroundWindow(front);
  // The window takes the keyboard once its own thread has handled the activation: the
  // queue's first key waits for that, for a second at most, asking again meanwhile in case
  // the system gave the front to another window as this one went down.
  constexpr int kLooks = 100;
  constexpr uint32_t kLookMs = 10;
  for (int look = 0; look < kLooks; ++look) {
    if (windows_.GetForegroundWindow() == front && windows_.ThreadHasFocus(front)) return;
    clock_.SleepCoarse(kLookMs);
    if (windows_.GetForegroundWindow() != front) commands_.SetForegroundWindow(front);
  }
}

void StepAside::ComeBack() {
  if (!aside_) return;
  aside_ = false;
  if (windows_.IsIconic(own_)) commands_.SendMessageA(own_, WM_SYSCOMMAND_, SC_RESTORE_, 0);
  commands_.SetForegroundWindow(own_);
}

}  // namespace mavek

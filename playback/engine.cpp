#include "playback/engine.h"

#include <string>

#include "playback/coords.h"
#include "playback/keystrokes.h"

namespace mavek {
namespace {

constexpr uint32_t kAbs = MOUSEEVENTF_ABSOLUTE_;
constexpr uint32_t kMove = kAbs | MOUSEEVENTF_MOVE_;

// The button calls after the move, by code 0..10 (none for a plain move); 0 ends a list.
constexpr uint32_t kButtonCalls[11][4] = {
    {},
    {kAbs | MOUSEEVENTF_LEFTDOWN_, kAbs | MOUSEEVENTF_LEFTUP_},
    {kAbs | MOUSEEVENTF_RIGHTDOWN_, kAbs | MOUSEEVENTF_RIGHTUP_},
    {kAbs | MOUSEEVENTF_MIDDLEDOWN_, kAbs | MOUSEEVENTF_MIDDLEUP_},
    {kAbs | MOUSEEVENTF_LEFTDOWN_, kAbs | MOUSEEVENTF_LEFTUP_, kAbs | MOUSEEVENTF_LEFTDOWN_, kAbs | MOUSEEVENTF_LEFTUP_},
    {kAbs | MOUSEEVENTF_LEFTDOWN_},
    {kAbs | MOUSEEVENTF_LEFTUP_},
    {kAbs | MOUSEEVENTF_RIGHTDOWN_},
    {kAbs | MOUSEEVENTF_RIGHTUP_},
    {kAbs | MOUSEEVENTF_MIDDLEDOWN_},
    {kAbs | MOUSEEVENTF_MIDDLEUP_},
};

void ShowOk(PlaybackContext& ctx, const std::u16string& text, MessageKind kind) {
  ctx.dialogs.ShowFlatDialog(text, kind, Buttons({btnOK}));  // the answer changes nothing
}

void WindowCommand(PlaybackContext& ctx, const TQueueEvent& e, uint32_t command) {
  const WindowHandle w = ParamToHandle(e.Param);
  if (!ctx.desktop.IsWindow(w)) {
    const std::string n = std::to_string(e.Param);
    ShowOk(ctx, u"\n\rНе найдено окно [" + std::u16string(n.begin(), n.end()) + u"]", mkError);
    return;
  }
  ctx.desktop.SendMessageA(w, WM_SYSCOMMAND_, command, 0);
  if (command == SC_RESTORE_) ctx.desktop.SetForegroundWindow(w);
}

void PlayEvent(PlaybackContext& ctx, const TQueueEvent& e) {
  Desktop& d = ctx.desktop;
  const int32_t dx = AbsoluteCoord(e.X, d.GetSystemMetrics(SM_CXSCREEN_));
  const int32_t dy = AbsoluteCoord(e.Y, d.GetSystemMetrics(SM_CYSCREEN_));
  const uint8_t code = e.EventCode;
  if (code <= ecMiddleUp) {
    d.mouse_event(kMove, dx, dy, 0, 0);  // the move itself for code 0, before the buttons otherwise
    for (uint32_t flags : kButtonCalls[code]) {
      if (flags == 0) break;
      d.mouse_event(flags, dx, dy, 0, 0);
    }
    return;
  }
  switch (code) {
    case ecWheel:
      d.mouse_event(kAbs | MOUSEEVENTF_WHEEL_, dx, dy, static_cast<int32_t>(static_cast<uint32_t>(e.Param) * 120u), 0);
      break;
    case ecKeys:
      PressKeyCombo(d, e.Param);
      break;
    case ecTypeText:
      TypeText(d, ctx.values, GetTypedText(e));
      break;
    case ecPause:
      // The magnitude, as unsigned: -2147483648 waits 2147483648 ms.
      d.Sleep(e.Param < 0 ? 0u - static_cast<uint32_t>(e.Param) : static_cast<uint32_t>(e.Param));
      break;
    case ecCloseApp:
      WindowCommand(ctx, e, SC_CLOSE_);
      break;
    case ecMinimizeApp:
      WindowCommand(ctx, e, SC_MINIMIZE_);
      break;
    case ecRestoreApp:
      WindowCommand(ctx, e, SC_RESTORE_);
      break;
    default:
      ShowOk(ctx, u"\n\rНеверное значение кода события", mkWarning);
      break;
  }
}

}  // namespace

void PlayQueue(PlaybackContext& ctx) {
  if (ctx.queueIsEmpty()) return;
  const int32_t passes = ctx.values.RepeatCount;
  for (int32_t pass = 0; pass < passes; ++pass) {
    const int n = ctx.queue.Count();
    for (int i = 0; i < n; ++i) {
      ctx.lstQueue.SetItemIndex(i);
      const TQueueEvent& e = ctx.queue.At(i);
      ctx.values.CurrentEvent = &e;
      PlayEvent(ctx, e);
      ctx.desktop.Sleep(PauseMs(ctx.values.AnywayPause));
    }
  }
}

}  // namespace mavek

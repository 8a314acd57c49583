#include "playback/engine.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/jumps.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "core/record/element_identity.h"
#include "core/record/picture_step.h"
#include "playback/coords.h"
#include "playback/element_finder.h"
#include "playback/input_target.h"
#include "playback/jumps.h"
#include "playback/keystrokes.h"
#include "playback/played_input.h"
#include "playback/picture_wait.h"
#include "playback/point_moves.h"
#include "playback/waiting.h"
#include "playback/window_finder.h"

namespace mavek {
namespace {

constexpr uint32_t kAbs = MOUSEEVENTF_ABSOLUTE_;
constexpr uint32_t kMove = kAbs | MOUSEEVENTF_MOVE_;

// The button calls of a pointer kind after the move; 0 ends the list (a plain move has none).
struct ButtonCalls {
  uint32_t flags[4] = {};
};

constexpr ButtonCalls CallsOf(const Kind& k) {
  uint32_t down = 0, up = 0;
  switch (k.button) {
    case Button::Left: down = MOUSEEVENTF_LEFTDOWN_, up = MOUSEEVENTF_LEFTUP_; break;
    case Button::Right: down = MOUSEEVENTF_RIGHTDOWN_, up = MOUSEEVENTF_RIGHTUP_; break;
    case Button::Middle: down = MOUSEEVENTF_MIDDLEDOWN_, up = MOUSEEVENTF_MIDDLEUP_; break;
    case Button::None: return {};
  }
  down |= kAbs;
  up |= kAbs;
  switch (k.stroke) {
    case Stroke::Click: return {{down, up}};
    case Stroke::DoubleClick: return {{down, up, down, up}};
    case Stroke::Press: return {{down}};
    case Stroke::Release: return {{up}};
    case Stroke::None: break;
  }
  return {};
}

constexpr auto kButtonCalls = [] {
  std::array<ButtonCalls, kEventCount> calls{};
  for (const Kind& k : kKinds) calls[k.code] = CallsOf(k);
  return calls;
}();

// One run: the context, with the desktop's input, waits and window commands seen through
// the stop and the held input.
struct Run {
  explicit Run(PlaybackContext& c)
      : ctx(c), checkStop(c.stop), input(c.desktop.input, checkStop), clock(c.desktop.clock, checkStop),
        commands(c.desktop.commands, checkStop), windows(c.desktop.windows), display(c.desktop.screen),
        controls(c.desktop.controls),
        monitors(display.EnumDisplayMonitors()), screen(VirtualScreen(monitors)),
        pauseUs(c.settings.speed.WaitUs(PauseMs(c.settings.AnywayPause))), targets(windows, input) {}

  PlaybackContext& ctx;
  const StopCheck checkStop;
  PlayedInput input;
  PlayedClock clock;
  PlayedWindowCommands commands;
  TopWindows& windows;
  Screen& display;
  Controls& controls;
  const MonitorLayout monitors;  // as the run found them
  const MonitorRect screen;      // the virtual screen that holds them
  const uint64_t pauseUs;        // the queue's pause at the run's speed: after every event and typed character
  InputTargets targets;
  PlaybackStep step;
  PointMoves moves;  // set by the waits, cleared at each pass
  // The window the last window's wait of the pass found (0: none, or it waited for one to close).
  WindowHandle waitedWindow = 0;
  // The state of a pass beyond where it is: how the wait played last went, and how many times
  // each jump was taken since it last fell through. Both start afresh at each pass.
  WaitOutcome lastWait = WaitOutcome::None;
  JumpPlan jumps;
  int64_t startUs = 0;  // the run's start by the desktop's clock
  int64_t pauseFromUs = 0;  // from the run's start: the pause after the event counts from it

  // Waits until dueUs after the start, and at most nominalUs: the time an event's own work
  // took is not added to the pace. Where the clock moves only by the waits (the tests'
  // desktop) this is a wait of nominalUs, the very call of before.
  void WaitUntilDue(int64_t dueUs, uint64_t nominalUs) {
    const int64_t left = dueUs - (clock.SteadyMicroseconds() - startUs);
    WaitMicroseconds(clock, static_cast<uint64_t>(std::clamp<int64_t>(left, 0, static_cast<int64_t>(nominalUs))));
  }

  // A stop closes the message; playback then ends. The pause after the event counts from
  // the message's close, so the time a person takes to read it does not use it up; and the
  // events after it are not late by it, as after a wait.
  void ShowMessage(const std::u16string& text, MessageKind kind) {
    checkStop();
    const int64_t shownUs = clock.SteadyMicroseconds();
    ctx.report.ShowMessage(text, kind);
    const int64_t closedUs = clock.SteadyMicroseconds();
    step.scheduledUs += closedUs - shownUs;
    pauseFromUs = closedUs - startUs;
    checkStop();
  }
};

void WindowCommand(Run& run, const TQueueEvent& e, uint32_t command) {
  const WindowHandle w = WindowEventTarget(run.windows, e);
  if (w == 0) {
    const std::string n = std::to_string(e.Param);
    run.ShowMessage(u"\n\rНе найдено окно [" + std::u16string(n.begin(), n.end()) + u"]", mkError);
    return;
  }
  run.targets.Check(w);
  run.commands.SendMessageA(w, WM_SYSCOMMAND_, command, 0);
  if (command == SC_RESTORE_) run.commands.SetForegroundWindow(w);
}

// Where the pointer calls of an event go: on the primary monitor the primary screen's
// scale (dx, dy), elsewhere the virtual screen's.
struct PointerPoint {
  uint32_t flags;
  int32_t dx, dy;
};

// The end of a run before a step that cannot be played: what is wrong, with the step named.
UnplayableStep Unplayable(const PlaybackStep& s, const std::u16string& what) {
  return {u"\n\rШаг " + ToDecimal16(s.index + 1) + u", проход " + ToDecimal16(s.pass + 1) + u": " + what +
          u" Воспроизведение остановлено."};
}

// The monitor that holds the point a step acts or looks at; a point on none ends the run
// before the step.
const MonitorRect& MonitorOf(const Run& run, ScreenPoint at) {
  const MonitorRect* monitor = MonitorAt(run.monitors, at.x, at.y);
  if (!monitor)
    throw Unplayable(run.step, u"точка (" + ToDecimal16(at.x) + u", " + ToDecimal16(at.y) +
                                   u") не лежит ни на одном мониторе.");
  return *monitor;
}

PointerPoint PointerTarget(const Run& run, ScreenPoint at, int32_t dx, int32_t dy) {
  if (MonitorOf(run, at).primary) return {0, dx, dy};
  const MonitorRect& v = run.screen;
  return {MOUSEEVENTF_VIRTUALDESK_, VirtualDeskCoord(at.x, v.left, v.width), VirtualDeskCoord(at.y, v.top, v.height)};
}

// Waits for the step's condition with the step's limit. A limit that passes ends the run,
// unless the step may miss: then the run goes on with the next step, the wait missed.
bool WaitFor(Run& run, const TQueueEvent& e, const std::function<bool()>& holds,
             const std::function<uint32_t()>& everyMs) {
  const int64_t start = run.clock.SteadyMicroseconds();
  const bool held = WaitUntil(run.clock, PauseMs(e.Param), everyMs, holds,
                              [&](int64_t elapsedUs) { run.ctx.report.Waiting(run.step, e, elapsedUs); });
  if (!held && !MayMiss(e)) throw UnplayableStep{WaitFailedText(e)};
  run.lastWait = held ? WaitOutcome::Held : WaitOutcome::Missed;
  run.step.scheduledUs += run.clock.SteadyMicroseconds() - start;  // the next event is not late by the wait, held or missed
  return held;
}
bool WaitFor(Run& run, const TQueueEvent& e, const std::function<bool()>& holds, uint32_t everyMs = kWaitEveryMs) {
  return WaitFor(run, e, holds, [everyMs] { return everyMs; });
}

void WaitForWindow(Run& run, const TQueueEvent& e) {
  TopWindows& d = run.windows;
  const std::string pattern(CaptionText(e));
  // Any window would do, and for "закроется" none ever would: such a step is no wait.
  if (WaitsForAnyWindow(e))
    throw Unplayable(run.step, u"окно «" + Cp1251ToUtf16(pattern) + u"» не ждём: " + kAnyTitleReason + u".");
  WindowHandle found = 0;
  const bool held = WaitFor(run, e, [&] { return WindowStateHolds(d, pattern, WaitedState(e), found); });
  run.moves.Clear();  // held or missed, the moves of the waits before end here
  run.waitedWindow = held ? found : 0;
  if (held && PointsFollowWindow(e) && found != 0)
    run.moves.Window().Follow({e.X, e.Y}, d.ClientToScreen(found, {0, 0}), d.GetWindowRect(found));
}

// The window an element's wait looks in, and a picture's wait "in the window": the one the
// last window's wait found, else the one in front; never one of this program's own.
WindowHandle ElementWindow(Run& run) {
  if (run.waitedWindow != 0) return run.waitedWindow;
  TopWindows& d = run.windows;
  const WindowHandle front = d.GetForegroundWindow();
  return front != 0 && d.GetWindowThreadProcessId(front) != d.GetCurrentProcessId() ? front : 0;
}

// A rectangle of the screen as a placed one, its extents cut to 32 bits.
PlacedRect Placed(const ScreenRect& r) {
  const auto extent = [](int64_t from, int64_t to) { return static_cast<int32_t>(std::clamp<int64_t>(to - from, 0, INT32_MAX)); };
  return {r.left, r.top, extent(r.left, r.right), extent(r.top, r.bottom)};
}

void WaitForElement(Run& run, const TQueueEvent& e) {
  const ElementIdentity element = ElementOf(e);
  if (!IdentifiesSomething(element))
    throw Unplayable(run.step, u"шаг не называет элемент: нужен класс и ID, текст или номер элемента, или роль и имя или номер.");
  const ElementState state = WaitedElementState(e);
  ElementFinder finder(run.controls, run.windows, element);
  ElementSeen seen;
  const bool held = WaitFor(run, e, [&] {
    seen = finder.Look(ElementWindow(run));
    const bool shown = seen.found && seen.visible;
    switch (state) {
      case ElementState::Appears: return shown;
      case ElementState::Enabled: return shown && seen.enabled;
      case ElementState::Gone: return !shown;
    }
    return false;
  }, [&] { return finder.NextLookWalks() ? kElementWalkEveryMs : kWaitEveryMs; });
  // The step replaces the element's mapping only: with the option off, the element gone or
  // the wait missed, by none.
  run.moves.EndElement();
  if (held && PointsFollowElement(e) && state != ElementState::Gone)
    run.moves.MapElement({e.X, e.Y, element.width, element.height}, Placed(seen.rect));
}

// Where a picture's wait looks: the whole desktop, or the window's rectangle on it (all of the
// desktop when there is no window to look in).
ScreenRect PictureArea(Run& run, const TQueueEvent& e) {
  const MonitorRect& v = run.screen;
  const ScreenRect desktop{v.left, v.top, v.left + v.width, v.top + v.height};
  const WindowHandle w = LooksInWindow(e) ? ElementWindow(run) : 0;
  if (w == 0) return desktop;
  const ScreenRect r = run.windows.GetWindowRect(w);
  return {std::max(r.left, desktop.left), std::max(r.top, desktop.top), std::min(r.right, desktop.right),
          std::min(r.bottom, desktop.bottom)};
}

void WaitForPicture(Run& run, const TQueueEvent& e) {
  const std::optional<StepPicture> picture = PictureOf(e);
  if (!picture) throw Unplayable(run.step, u"шаг не держит картинки.");
  PictureLook look(run.display, picture->image, picture->dpi, e.Tolerance);
  // Of several places the nearest to where it was taken, moved as the window's wait moved the points.
  const ScreenPoint near = run.moves.Window().Apply({e.X, e.Y});
  ScreenPoint found;
  const bool held = WaitFor(run, e, [&] { return look.Look(PictureArea(run, e), near, found); }, kPictureEveryMs);
  // The step replaces the picture's shift only: with the option off or the wait missed, by none.
  run.moves.ShiftPicture(std::nullopt);
  if (held && PointsFollowPicture(e))
    run.moves.ShiftPicture(PictureShift{{e.X, e.Y, picture->image.width, picture->image.height}, found});
}

void WaitForColour(Run& run, const TQueueEvent& e, ScreenPoint at) {
  MonitorOf(run, at);  // off every monitor the colour is never there, and a limit of 0 would wait for good
  WaitFor(run, e, [&] { return ColourNear(run.display.GetPixel(at.x, at.y), WaitedColour(e), e.Tolerance); });
}

// What a step of a known code waits by itself at the run's speed, as its row says; for a
// wait, nothing planned.
uint64_t OwnWaitUs(const Run& run, const TQueueEvent& e) {
  switch (KindOf(e.EventCode).ownWait) {
    case OwnWait::ParamAtSpeed: return run.ctx.settings.speed.WaitUs(PauseEventMs(e.Param));
    case OwnWait::PausePerCharacter: return run.pauseUs * static_cast<uint64_t>(TypedCharacters(GetTypedText(e)));
    case OwnWait::None:
    case OwnWait::UntilItHolds: break;
  }
  return 0;
}

void PlayEvent(Run& run, const TQueueEvent& e) {
  Input& d = run.input;
  const ScreenPoint at = run.moves.Apply({e.X, e.Y});
  const int32_t dx = AbsoluteCoord(at.x, run.display.GetSystemMetrics(SM_CXSCREEN_));
  const int32_t dy = AbsoluteCoord(at.y, run.display.GetSystemMetrics(SM_CYSCREEN_));
  const uint8_t code = e.EventCode;
  // Both checks come before the event's first input.
  const bool pointer = IsPointerEvent(code);
  const PointerPoint to = pointer ? PointerTarget(run, at, dx, dy) : PointerPoint{0, dx, dy};
  run.targets.Check(run.targets.TargetOf(e, at));
  if (pointer) {
    d.mouse_event(kMove | to.flags, to.dx, to.dy, 0, 0);  // the move itself for code 0, before the buttons otherwise
    for (uint32_t flags : kButtonCalls[code].flags) {
      if (flags == 0) break;
      d.mouse_event(flags | to.flags, to.dx, to.dy, 0, 0);
    }
    return;
  }
  // Every kind has its case, and no default: a kind without one does not build.
  switch (IsKnownCode(code) ? static_cast<EventCode>(code) : ecFirstUnknown) {
    case ecMove: case ecLeftClick: case ecRightClick: case ecMiddleClick: case ecLeftDblClick:
    case ecLeftDown: case ecLeftUp: case ecRightDown: case ecRightUp: case ecMiddleDown: case ecMiddleUp:
      break;  // played above
    case ecWheel:
      d.mouse_event(kAbs | MOUSEEVENTF_WHEEL_, dx, dy, static_cast<int32_t>(static_cast<uint32_t>(e.Param) * 120u), 0);
      break;
    case ecKeys:
      PressKeyCombo(d, e.Param);
      break;
    case ecTypeText:
      TypeText(d, run.clock, run.pauseUs, GetTypedText(e));
      break;
    case ecPause: {
      const uint64_t us = OwnWaitUs(run, e);
      run.WaitUntilDue(run.step.startedUs + static_cast<int64_t>(us), us);
      break;
    }
    case ecCloseApp:
      WindowCommand(run, e, SC_CLOSE_);
      break;
    case ecMinimizeApp:
      WindowCommand(run, e, SC_MINIMIZE_);
      break;
    case ecRestoreApp:
      WindowCommand(run, e, SC_RESTORE_);
      break;
    case ecWaitWindow:
      WaitForWindow(run, e);
      break;
    case ecWaitColour:
      WaitForColour(run, e, at);
      break;
    case ecWaitElement:
      WaitForElement(run, e);
      break;
    case ecLabel:
    case ecJump:
      break;  // no input: a jump is taken before the step starts (TakeJump)
    case ecWaitPicture:
      WaitForPicture(run, e);
      break;
    case ecFirstUnknown:
      run.ShowMessage(u"\n\r" + std::u16string(kUnknownCodeText), mkWarning);
      break;
  }
}

// The waits an event asks for at the run's speed, the pause after it included; a wait's own
// length is added as it was measured (WaitFor).
int64_t NominalWaitUs(const Run& run, const TQueueEvent& e) {
  const auto pause = static_cast<int64_t>(run.pauseUs);
  return IsKnownCode(e.EventCode) ? pause + static_cast<int64_t>(OwnWaitUs(run, e)) : pause;
}

// Where a jump goes on: its label when it is taken, else -1. A jump not taken (its
// condition fails, or its count is used up) starts its count again.
int TakeJump(Run& run, int index, const TQueueEvent& e) {
  int64_t& taken = run.jumps.Taken(index);
  const JumpCondition c = ConditionOf(e);
  const bool holds = c == JumpCondition::Always || (c == JumpCondition::IfHeld && run.lastWait == WaitOutcome::Held) ||
                     (c == JumpCondition::IfMissed && run.lastWait == WaitOutcome::Missed);
  if (holds && (e.Param == 0 || taken < e.Param)) {
    ++taken;
    return run.jumps.Target(index);
  }
  taken = 0;
  return -1;
}

// A step that plays as nothing: no input, and no pause after it.
bool PlaysAsNothing(const TQueueEvent& e) {
  return IsKnownCode(e.EventCode) && (KindOf(e.EventCode).cls == KindClass::Label || KindOf(e.EventCode).cls == KindClass::Jump);
}

}  // namespace

bool PlayQueue(PlaybackContext& ctx) {
  Run run(ctx);
  const bool untilStopped = ctx.settings.UntilStopped;
  const int32_t passes = untilStopped ? 0 : ctx.settings.RepeatCount;
  PlaybackStep& step = run.step;
  step.passes = passes;
  // Without an event no pass would look at the stop key, and a run until stopped would never end.
  if (ctx.queue.Count() == 0) return false;
  const int64_t start = run.startUs = ctx.desktop.clock.SteadyMicroseconds();
  try {
    // Before any input: a jump that has no label to go to, or that would loop with nothing in between.
    if (const auto fault = run.jumps.Plan(ctx.queue)) {
      step.index = fault->index;
      step.count = ctx.queue.Count();
      throw UnplayableStep{fault->text};
    }
    for (int64_t pass = 0; untilStopped || pass < passes; ++pass) {
      run.moves.Clear();  // each pass starts where the queue was made
      run.waitedWindow = 0;
      run.lastWait = WaitOutcome::None;
      run.jumps.StartPass();
      const int n = ctx.queue.Count();
      for (int i = 0; i < n;) {
        run.checkStop();  // the current entry stays at the event that was playing
        const TQueueEvent& e = ctx.queue.At(i);
        step.pass = pass;
        step.index = i;
        step.count = n;
        step.startedUs = ctx.desktop.clock.SteadyMicroseconds() - start;
        step.jumpedTo = e.EventCode == ecJump ? TakeJump(run, i, e) : -1;
        ctx.report.EventStarting(step, e);
        const int next = step.jumpedTo >= 0 ? step.jumpedTo : i + 1;
        if (PlaysAsNothing(e)) {
          i = next;
          continue;
        }
        const int64_t planned = step.scheduledUs;
        run.pauseFromUs = step.startedUs;
        PlayEvent(run, e);
        step.scheduledUs += NominalWaitUs(run, e);
        // The next event is due when this one began, plus its waits and a wait's real length,
        // and no sooner than the pause after a message it showed.
        run.WaitUntilDue(std::max(step.startedUs + (step.scheduledUs - planned),
                                  run.pauseFromUs + static_cast<int64_t>(run.pauseUs)),
                         run.pauseUs);
        i = next;
      }
    }
  } catch (const PlaybackStopped&) {
    run.input.ReleaseHeld();
    return true;
  } catch (const UnplayableStep& unplayable) {
    // The screen as the stop found it, before the held input is let go and any window comes back.
    if (ctx.witness) ctx.witness->Capture(step, ctx.queue.At(step.index));
    run.input.ReleaseHeld();
    ctx.report.StepUnplayable(step, unplayable.text);
  }
  return false;
}

}  // namespace mavek

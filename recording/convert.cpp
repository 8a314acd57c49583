#include "recording/convert.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "core/encoding/cp1251.h"
#include "core/record/key_names.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/waits.h"

namespace mavek::recording {
namespace {

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A queue event with the times of its first and last action, on one clock that does not wrap.
struct Timed {
  TQueueEvent e;
  int64_t start = 0, end = 0;
};

// The codes of a button's click, press and release.
struct ButtonCodes {
  uint8_t click, down, up;
};
constexpr ButtonCodes kCodes[] = {
    {ecLeftClick, ecLeftDown, ecLeftUp}, {ecRightClick, ecRightDown, ecRightUp}, {ecMiddleClick, ecMiddleDown, ecMiddleUp}};

int ButtonIndex(MouseButton b) { return b == MouseButton::Left ? 0 : b == MouseButton::Right ? 1 : 2; }

bool IsModifier(uint16_t vk) {
  return vk == 0x10 || vk == 0x11 || vk == 0x12 || (vk >= 0xA0 && vk <= 0xA5) || vk == 0x5B || vk == 0x5C;
}

bool Printable(const std::u16string& chars) {
  if (chars.empty()) return false;
  for (char16_t c : chars)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Where what went to bringing the program's window back begins; it and everything after it
// are dropped. A modifier still held then (Alt of Alt+Tab, however many Tabs) was part of
// it from its press; with none held, the last press of a button or of another key was.
size_t BroughtBackAt(const std::vector<HookEvent>& events) {
  std::optional<size_t> heldSince[256];
  for (size_t i = 0; i < events.size(); ++i) {
    const HookEvent& h = events[i];
    if (!IsModifier(h.vk) || (h.kind != HookKind::KeyDown && h.kind != HookKind::KeyUp)) continue;
    std::optional<size_t>& since = heldSince[h.vk & 0xFF];
    if (h.kind == HookKind::KeyUp) since.reset();
    else if (!since) since = i;  // the first press, not its repeats
  }
  size_t held = events.size();
  for (const auto& since : heldSince)
    if (since) held = std::min(held, *since);
  if (held < events.size()) return held;
  for (size_t i = events.size(); i-- > 0;) {
    const HookEvent& h = events[i];
    if (h.kind == HookKind::ButtonDown || (h.kind == HookKind::KeyDown && !IsModifier(h.vk))) return i;
  }
  return events.size();
}

constexpr uint32_t kStepBackMs = 3600 * 1000;

// Whether a person acts on the element, so that a program can disable it: a control other
// than a label ("Static", "TLabel", "WindowsForms10.STATIC.app.0.1"), a drawn element of a
// role that takes input (the accessibility interface's buttons, check and radio buttons,
// menu and list items, tabs, links, fields, cells, sliders).
bool TakesInput(const ElementIdentity& e) {
  if (!e.windowless) {
    std::u16string folded = e.control.className;
    for (char16_t& c : folded)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return folded.find(u"static") == std::u16string::npos && folded.find(u"label") == std::u16string::npos;
  }
  constexpr uint32_t kActedOn[] = {0x0C, 0x1D, 0x1E, 0x21, 0x22, 0x23, 0x24, 0x25, 0x2A, 0x2B, 0x2C,
                                   0x2D, 0x2E, 0x33, 0x34, 0x38, 0x39, 0x3E};
  return std::find(std::begin(kActedOn), std::end(kActedOn), e.role) != std::end(kActedOn);
}

// The step that waits for a pressed element before the press: for it to be enabled when
// it takes input (a person acts on it, so a program greys it while it does not), for it to
// appear otherwise; the points after it move with it.
TQueueEvent ElementWait(const PressedElement& pressed) {
  TQueueEvent e{pressed.left, pressed.top, ecWaitElement, kNewWaitLimitMs, MakeCaption(ecWaitElement, "")};
  e.Extra[0] = static_cast<uint8_t>(TakesInput(pressed.element) ? ElementState::Enabled : ElementState::Appears);
  e.Extra[1] = kFollowElement;
  SetElement(e, pressed.element);
  return e;
}
constexpr uint8_t kCapsLockKey = 0x14;

class Converter {
 public:
  Converter(const SystemMetrics& m, const RecordingSettings& s)
      : m_(m), s_(s), pause_(std::max<int64_t>(s.anywayPause, 0)), sample_(std::max(pause_, kMinSampleMs)) {}

  void Take(const HookEvent& h) {
    const int64_t t = Clock(h.time);
    CheckRest(t);
    const Point p{h.x, h.y};
    switch (h.kind) {
      case HookKind::Move: Moved(t, p); break;
      case HookKind::ButtonDown: ButtonDown(t, p, h); break;
      case HookKind::ButtonUp: ButtonUp(t, p, h.button); break;
      case HookKind::Wheel: Wheel(t, p, h.wheelDelta); break;
      case HookKind::HorizontalWheel: ++r_.dropped[kHorizontalWheel]; break;
      case HookKind::KeyDown: KeyDown(t, h); break;
      case HookKind::KeyUp: held_[h.vk & 0xFF] = false; break;
    }
  }

  // The recording ended at `time`: a pointer that had come to rest by then is recorded.
  void End(uint32_t time) { CheckRest(Clock(time)); }

  Recording Finish(uint32_t lost) {
    // A button still held is let go where the pointer is, so the queue holds nothing down;
    // a press that had not become a drag is left out.
    for (auto& press : presses_) {
      if (press && press->dragging) Add(kCodes[ButtonIndex(press->button)].up, OnScreen(pointer_), last_);
      press.reset();
    }
    r_.dropped[kLost] += lost;
    for (size_t i = 0; i < out_.size(); ++i) {
      if (i > 0) {
        // The waits playback puts there: the pause after the event, after a text's last
        // character too, and after the pause event itself.
        const Timed& prev = out_[i - 1];
        const int64_t waits = pause_ + (prev.e.EventCode == ecTypeText ? pause_ : 0) + pause_;
        const int64_t rest = out_[i].start - prev.end - waits;
        if (rest > 0) {
          const int32_t ms = static_cast<int32_t>(std::min<int64_t>(rest, std::numeric_limits<int32_t>::max()));
          r_.events.push_back(TQueueEvent{0, 0, ecPause, ms, MakeCaption(ecPause, "")});
        }
      }
      r_.events.push_back(out_[i].e);
    }
    return std::move(r_);
  }

 private:
  struct Press {
    MouseButton button;
    Point at;
    int64_t time;
    InputWindow window;
    std::optional<PressedElement> element;
    bool dragging = false;
  };

  int64_t Clock(uint32_t time) {
    if (!started_) {
      started_ = true;
      lastRaw_ = time;
    }
    // The hooks' clock wraps after 49 days, so the difference is taken unsigned: a gap of
    // 25 days is no step back. A step back by less than an hour (the two hooks' times may
    // cross a little) counts as none.
    const uint32_t step = time - lastRaw_;
    now_ += step > UINT32_MAX - kStepBackMs ? 0 : step;
    lastRaw_ = time;
    return now_;
  }

  bool OffScreen(Point p) const { return !MonitorAt(m_.monitors, p.x, p.y); }
  // The nearest point on a monitor.
  Point OnScreen(Point p) const {
    Point best = p;
    int64_t bestDistance = INT64_MAX;
    for (const MonitorRect& m : m_.monitors) {
      const Point q{std::clamp(p.x, m.left, m.left + std::max(m.width - 1, 0)),
                    std::clamp(p.y, m.top, m.top + std::max(m.height - 1, 0))};
      const int64_t ddx = int64_t{q.x} - p.x, ddy = int64_t{q.y} - p.y, distance = ddx * ddx + ddy * ddy;
      if (distance < bestDistance) best = q, bestDistance = distance;
    }
    return best;
  }

  Timed& Add(uint8_t code, Point p, int64_t time) {
    Timed t{TQueueEvent{IsPointerEvent(code) ? p.x : 0, IsPointerEvent(code) ? p.y : 0, code, 0, MakeCaption(code, "")},
            std::max(time, last_), std::max(time, last_)};
    last_ = t.end;
    if (IsPointerEvent(code)) {
      recorded_ = p;
      hasRecorded_ = true;
    }
    out_.push_back(std::move(t));
    return out_.back();
  }
  bool IsLast(std::optional<size_t> index) const { return index && *index + 1 == out_.size(); }

  // A pointer that stood still for more than the rest time after it moved.
  void CheckRest(int64_t t) {
    if (!moved_ || Pressed() || t - lastMove_ <= kRestMs) return;
    moved_ = false;
    if (hasRecorded_ && pointer_ == recorded_) return;
    if (OffScreen(pointer_)) {
      ++r_.dropped[kOffScreen];
      return;
    }
    Add(ecMove, pointer_, lastMove_);
  }

  bool Pressed() const {
    return std::any_of(std::begin(presses_), std::end(presses_), [](const auto& p) { return p.has_value(); });
  }

  void Moved(int64_t t, Point p) {
    pointer_ = p;
    lastMove_ = t;
    if (!Pressed()) {
      moved_ = !hasRecorded_ || p != recorded_;
      return;
    }
    for (auto& press : presses_)
      if (press && !press->dragging && !WithinDrag(press->at, p)) StartDrag(*press);
    if (!Dragging() || t < nextSample_) return;
    // Sampled on a grid of the sample spacing from the press, so that the pauses between
    // samples are those that playback waits anyway.
    const int64_t tick = nextSample_ + (t - nextSample_) / sample_ * sample_;
    nextSample_ = tick + sample_;
    if (p == recorded_) return;
    if (OffScreen(p)) {
      ++r_.dropped[kOffScreen];
      return;
    }
    Add(ecMove, p, tick);
  }

  bool WithinDrag(Point a, Point b) const {
    return std::abs(b.x - a.x) <= m_.dragWidth / 2 && std::abs(b.y - a.y) <= m_.dragHeight / 2;
  }
  bool Dragging() const {
    return std::any_of(std::begin(presses_), std::end(presses_), [](const auto& p) { return p && p->dragging; });
  }
  void StartDrag(Press& press) {
    if (!Dragging()) nextSample_ = press.time + sample_;
    press.dragging = true;
    WaitForTarget(press);
    Add(kCodes[ButtonIndex(press.button)].down, press.at, press.time);
  }
  // Anything but a move while a button is down makes its press a press of its own.
  void PressesStand() {
    for (auto& press : presses_)
      if (press && !press->dragging) StartDrag(*press);
  }

  void ButtonDown(int64_t t, Point p, const HookEvent& h) {
    const MouseButton b = h.button;
    if (b == MouseButton::Side) {
      ++r_.dropped[kSideButton];
      return;
    }
    PressesStand();
    const int i = ButtonIndex(b);
    if (OffScreen(p)) {
      ++r_.dropped[kOffScreen];
      return;
    }
    presses_[i] = Press{b, p, t, h.window, h.element};
    pointer_ = p;
  }

  void ButtonUp(int64_t t, Point p, MouseButton b) {
    if (b == MouseButton::Side) return;  // counted at its press
    const int i = ButtonIndex(b);
    if (!presses_[i]) return;  // pressed before recording began, or off the screen
    pointer_ = p;
    if (!presses_[i]->dragging && WithinDrag(presses_[i]->at, p)) {
      const Press press = *presses_[i];
      presses_[i].reset();
      Click(press);
      return;
    }
    if (!presses_[i]->dragging) StartDrag(*presses_[i]);  // moved with no move seen between
    presses_[i].reset();
    Add(kCodes[i].up, OnScreen(p), t);
  }

  void Click(const Press& press) {
    const bool left = press.button == MouseButton::Left;
    if (left && IsLast(lastClick_) && press.time - lastClickTime_ <= static_cast<int64_t>(m_.doubleClickTime) &&
        std::abs(press.at.x - recorded_.x) <= m_.doubleClickWidth / 2 &&
        std::abs(press.at.y - recorded_.y) <= m_.doubleClickHeight / 2) {
      out_.back().e.EventCode = ecLeftDblClick;
      out_.back().e.Caption = MakeCaption(ecLeftDblClick, "");
      lastClick_.reset();  // a third click starts anew
      return;
    }
    WaitForTarget(press);
    Add(kCodes[ButtonIndex(press.button)].click, press.at, press.time);
    if (left) {
      lastClick_ = out_.size() - 1;
      lastClickTime_ = press.time;
    }
  }

  void Wheel(int64_t t, Point p, int32_t delta) {
    PressesStand();
    if (OffScreen(p)) {
      ++r_.dropped[kOffScreen];
      return;
    }
    // Close notches in one direction at one point, with nothing recorded since.
    const bool merges = wheelRun_ && p == wheelAt_ && (delta > 0) == wheelUp_ && t - lastNotch_ <= kWheelMergeMs &&
                        out_.size() == wheelOutSize_;
    if (!merges) {
      wheelAdded_ = false;
      wheelRemainder_ = wheelDone_ = 0;
    }
    wheelRun_ = true;
    wheelUp_ = delta > 0;
    wheelAt_ = p;
    lastNotch_ = t;
    wheelRemainder_ += delta;
    const int32_t notches = wheelRemainder_ / 120;  // a partial notch waits for the rest of it
    if (notches == 0) {
      wheelOutSize_ = out_.size();
      return;
    }
    wheelRemainder_ -= notches * 120;
    wheelDone_ += notches;
    if (!wheelAdded_) {
      // Playback turns the wheel where the pointer is.
      if (!hasRecorded_ || p != recorded_) Add(ecMove, p, t);
      Add(ecWheel, p, t);
      wheelAdded_ = true;
    }
    out_.back().e.Param = wheelDone_;
    wheelOutSize_ = out_.size();
  }

  void KeyDown(int64_t t, const HookEvent& h) {
    const uint8_t vk = static_cast<uint8_t>(h.vk);
    if (IsModifier(vk)) {
      held_[vk] = true;
      return;
    }
    if (vk == kCapsLockKey) {
      // The characters typed meanwhile carry its effect, and playback types them whatever
      // Caps Lock is then: pressed again, it would invert them.
      if (!held_[vk]) ++r_.dropped[kCapsLock];  // not its repeats
      held_[vk] = true;
      return;
    }
    const bool ctrl = held_[0x11] || held_[0xA2] || held_[0xA3];
    const bool shift = held_[0x10] || held_[0xA0] || held_[0xA1];
    const bool alt = held_[0x12] || held_[0xA4] || held_[0xA5];
    if (s_.ownKey != 0 && CombineKey(vk, ctrl, shift, alt).flags == s_.ownKey) return;
    PressesStand();
    if (held_[0x5B] || held_[0x5C]) {
      ++r_.dropped[kWinCombination];
      return;
    }
    // Ctrl with Alt is also how AltGr arrives: a key that gives a character so ("@" of a
    // German layout, Polish letters) is typed text.
    WaitFor(h.window, WindowState::InFront, t);
    if (ctrl == alt && Printable(h.chars)) {
      Type(t, h.chars);
      return;
    }
    const KeyCombination combo = CombineKey(vk, ctrl, shift, alt);
    Timed& e = Add(ecKeys, {}, t);
    e.e.Param = combo.flags;
    e.e.Caption = MakeCaption(ecKeys, Utf16ToCp1251(combo.text));
  }

  // Before a press, the waits for its window and for the element pressed: the element's
  // before a press on an element that can be found again, unless the press before it was
  // on the same one (the second click of two, a double click).
  void WaitForTarget(const Press& press) {
    // Read in the press's own window, or it is not what was pressed.
    const std::optional<PressedElement> pressed =
        press.element && press.element->window == press.window.id ? press.element : std::nullopt;
    const bool again = pressed && lastPressed_ && lastPressedWindow_ == press.window.id &&
                       lastPressed_->element == pressed->element;
    const bool step = pressed && !again && press.window.id != 0;
    lastPressed_ = pressed;
    lastPressedWindow_ = press.window.id;
    WaitFor(press.window, WindowState::Appears, press.time, step ? 2 : 1);
    if (!step) return;
    const int64_t at = std::max(press.time - pause_, last_);
    out_.push_back(Timed{ElementWait(*pressed), at, at});
    last_ = at;
  }

  // Before the first input into a top-level window other than the last wait's, a wait for
  // that window, whose points the replay moves with it: the replay then finds a window that
  // opens late or elsewhere. It ends by the input's time less the pauses that playback puts
  // after it and after the `before` - 1 steps that follow it before the input, so that the
  // replay keeps the person's pace.
  void WaitFor(const InputWindow& w, WindowState state, int64_t t, int before = 1) {
    if (w.id == 0 || w.title.empty() || w.id == waited_) return;
    waited_ = w.id;
    const int64_t at = std::max(t - before * pause_, last_);
    out_.push_back(Timed{WindowWait(Utf16ToCp1251(w.title), state, w.clientX, w.clientY, true), at, at});
    last_ = at;
  }

  void Type(int64_t t, const std::u16string& chars) {
    static const size_t kRoom = kCaptionMax - MakeCaption(ecTypeText, "").size();
    for (char16_t c : chars) {
      const int byte = Cp1251Byte(c);
      if (byte < 0) {
        ++r_.dropped[kOutsideCodePage];
        continue;
      }
      // A run ends where the caption's room ends, and where the typist stopped for longer
      // than a rest beyond the wait that playback puts between the characters.
      const bool continues = IsLast(text_) && typed_.size() < kRoom && t - out_.back().end <= pause_ + kRestMs;
      if (!continues) {
        typed_.clear();
        Timed& e = Add(ecTypeText, {}, t);
        e.e.Param = s_.keyComboFlags;
        text_ = out_.size() - 1;
      }
      typed_ += static_cast<char>(byte);
      out_.back().e.Caption = MakeCaption(ecTypeText, typed_);
      out_.back().end = last_ = t;
    }
  }

  const SystemMetrics m_;
  const RecordingSettings s_;
  const int64_t pause_, sample_;
  Recording r_;
  std::vector<Timed> out_;
  int64_t last_ = 0;  // the time of the latest recorded action

  bool started_ = false;
  uint32_t lastRaw_ = 0;
  int64_t now_ = 0;

  Point pointer_;
  int64_t lastMove_ = 0;
  bool moved_ = false;        // the pointer left the last recorded point and may come to rest
  Point recorded_;            // the last recorded point
  bool hasRecorded_ = false;
  std::optional<Press> presses_[3];
  int64_t nextSample_ = 0;

  std::optional<size_t> lastClick_;  // a left click that a second one may make double
  int64_t lastClickTime_ = 0;

  bool wheelAdded_ = false;  // the last event is the wheel event that notches merge into
  bool wheelRun_ = false, wheelUp_ = false;
  size_t wheelOutSize_ = 0;  // the events recorded when the last notch came
  Point wheelAt_;
  int64_t lastNotch_ = 0;
  int32_t wheelRemainder_ = 0, wheelDone_ = 0;

  std::optional<size_t> text_;  // the typed text that characters join
  std::string typed_;           // its text, cp1251

  bool held_[256] = {};
  uint64_t waited_ = 0;  // the window of the last wait
  std::optional<PressedElement> lastPressed_;  // the element of the last press, if one could be found again
  uint64_t lastPressedWindow_ = 0;
};

}  // namespace

uint32_t Recording::DroppedTotal() const {
  uint32_t n = 0;
  for (uint32_t d : dropped) n += d;
  return n;
}

Recording Convert(const RecordedInput& input, const RecordingSettings& settings) {
  Converter c(input.metrics, settings);
  const bool back = input.end == RecordingEnd::WindowBroughtBack;
  const size_t n = back ? BroughtBackAt(input.events) : input.events.size();
  for (size_t i = 0; i < n; ++i) c.Take(input.events[i]);
  if (!back) c.End(input.endTime);
  else if (n < input.events.size()) c.End(input.events[n].time);  // the first press that brought it back
  return c.Finish(input.lost);
}

}  // namespace mavek::recording

/*
 * Plays the system's desktop for tests: many calls append their name and arguments to `calls`, and
 * the answers come from public fields that a test fills in beforehand or changes as it goes.
 * Queries about a handle look it up in `windows`, and an unlisted one gets a neutral answer
 * instead of an error. The three sleeps move a simulated clock through Advance, which then lets
 * `afterWait` change the world. Screen reads combine `pictures`, `pixels` and the monitor layout.
 * Hit tests build on each other: WindowFromPoint finds the window, ControlAt a control in it,
 * AccessibleAt an element inside either.
 */
#include "support/recording_desktop.h"

#include <cstdio>

namespace mavek::test {
namespace {

// Upper case without padding: 10 gives "0xA". A negative int is widened with its sign first, so -1
// prints sixteen F digits.
std::string Hex(uint64_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "0x%llX", static_cast<unsigned long long>(v));
  return b;
}

}  // namespace

RecordingDesktop::RecordingDesktop() {
  // US layout: letters (capitals with Shift), digits, space.
  for (char c = 'a'; c <= 'z'; ++c) vkScan[static_cast<unsigned char>(c)] = static_cast<int16_t>(c - 'a' + 0x41);
  // The high byte is the shift state and the low byte the virtual key, as VkKeyScan packs them:
  // 'A' gives 0x141, while 'a' above gives 0x41.
  for (char c = 'A'; c <= 'Z'; ++c) vkScan[static_cast<unsigned char>(c)] = static_cast<int16_t>(0x100 | c);
  for (char c = '0'; c <= '9'; ++c) vkScan[static_cast<unsigned char>(c)] = static_cast<int16_t>(c);
  vkScan[' '] = 0x20;
}

// Matches at the start of the entry only. "Sleep" also picks up SleepMicroseconds and SleepCoarse;
// "Sleep(" picks out the plain one.
std::vector<std::string> RecordingDesktop::OnlyCalls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

void RecordingDesktop::mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) {
  Log("mouse_event(" + Hex(flags) + "," + std::to_string(dx) + "," + std::to_string(dy) + "," +
      std::to_string(data) + "," + std::to_string(extra) + ")");
}
void RecordingDesktop::keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) {
  Log("keybd_event(" + Hex(vk) + "," + Hex(scan) + "," + std::to_string(flags) + "," + std::to_string(extra) + ")");
}
void RecordingDesktop::SendUnicodeChar(char16_t c) { Log("SendUnicodeChar(" + Hex(c) + ")"); }
// `mapType` is logged but does not change the answer: virtual key 0x41 gives 0x100 - 0x41 = 0xBF
// for any type.
uint32_t RecordingDesktop::MapVirtualKeyA(uint32_t code, uint32_t mapType) {
  Log("MapVirtualKeyA(" + Hex(code) + "," + std::to_string(mapType) + ")");
  return FakeScan(code);
}
int16_t RecordingDesktop::VkKeyScanA(char c) {
  // Through unsigned char, so that a byte above 0x7F is logged and looked up as 0x80..0xFF even
  // where char is signed.
  Log("VkKeyScanA(" + Hex(static_cast<unsigned char>(c)) + ")");
  auto it = vkScan.find(static_cast<unsigned char>(c));
  return it == vkScan.end() ? int16_t(-1) : it->second;
}
void RecordingDesktop::Sleep(uint32_t ms) {
  Log("Sleep(" + std::to_string(ms) + ")");
  // Widened before the multiplication: in 32 bits, anything above 4294967 ms would wrap.
  Advance(static_cast<int64_t>(ms) * 1000);
}
void RecordingDesktop::SleepMicroseconds(uint64_t us) {
  Log("SleepMicroseconds(" + std::to_string(us) + ")");
  Advance(static_cast<int64_t>(us));
}
void RecordingDesktop::Advance(int64_t us) {
  const int64_t end = nowUs + us;
  // From 0, a wait of 100000 with a stop at 30000 ends at 30000. Later waits then start on the
  // stop and do not move the clock until a test changes `interruptAtUs`. The default of -1 lies
  // before any clock that starts at 0, so it cuts nothing.
  nowUs = interruptAtUs >= nowUs && interruptAtUs < end ? interruptAtUs : end;
  // Runs after waits of zero length and interrupted ones too, and sees the new time in `nowUs`.
  if (afterWait) afterWait();
}
void RecordingDesktop::SleepCoarse(uint32_t ms) {
  Log("SleepCoarse(" + std::to_string(ms) + ")");
  Advance(static_cast<int64_t>(ms) * 1000);
}
bool RecordingDesktop::IsWindow(WindowHandle w) {
  Log("IsWindow(" + std::to_string(w) + ")");
  return Find(w) != nullptr;
}
intptr_t RecordingDesktop::SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  Log("SendMessageA(" + std::to_string(w) + "," + Hex(msg) + "," + Hex(wParam) + "," + std::to_string(lParam) + ")");
  FakeWindow* fw = Window(w);
  // Other messages are only logged. Restoring clears the flag but does not bring the window to the
  // front.
  if (msg == WM_SYSCOMMAND_ && (wParam == SC_MINIMIZE_ || wParam == SC_RESTORE_)) {
    if (fw) fw->minimized = wParam == SC_MINIMIZE_;
    if (wParam == SC_MINIMIZE_ && foreground == w) foreground = 0;  // the window in front goes down
  }
  return 0;
}
// Takes any handle, listed or not, and leaves the order of `windows` alone, so WindowFromPoint
// still finds what it found before.
bool RecordingDesktop::SetForegroundWindow(WindowHandle w) {
  Log("SetForegroundWindow(" + std::to_string(w) + ")");
  foreground = w;
  return true;
}
// The pointer leads into `windows`: adding or removing windows can invalidate it.
FakeWindow* RecordingDesktop::Window(WindowHandle w) { return const_cast<FakeWindow*>(Find(w)); }
uint32_t RecordingDesktop::GetWindowThreadProcessId(WindowHandle w) {
  auto* fw = Find(w);
  return fw ? fw->pid : 0;
}
ScreenPoint RecordingDesktop::ClientToScreen(WindowHandle w, ScreenPoint p) {
  auto* fw = Find(w);
  return fw ? ScreenPoint{fw->client.x + p.x, fw->client.y + p.y} : p;
}
ScreenRect RecordingDesktop::GetWindowRect(WindowHandle w) {
  auto* fw = Find(w);
  return fw ? fw->rect : ScreenRect{};
}
uint32_t RecordingDesktop::GetPixel(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return CLR_INVALID_;
  if (auto it = pixels.find({x, y}); it != pixels.end()) return it->second;
  // Backwards, because a later picture lies over the earlier ones; CaptureScreen gets the same
  // result by painting forwards. Pictures hold RGB and are converted here, while `pixels` already
  // hold the colour order this call returns.
  for (auto p = pictures.rbegin(); p != pictures.rend(); ++p) {
    const auto& [at, image] = *p;
    if (ScreenRect{at.x, at.y, at.x + image.width, at.y + image.height}.Contains({x, y}))
      return ColorRefOf(image.At(x - at.x, y - at.y));
  }
  return 0;
}
bool RecordingDesktop::CaptureScreen(const ScreenRect& area, PixelImage& into) {
  Log("CaptureScreen(" + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
      std::to_string(area.right) + "," + std::to_string(area.bottom) + ")");
  // Emptied before the area is checked, so a refused capture leaves no old image behind.
  into = {};
  if (area.right <= area.left || area.bottom <= area.top) return false;
  into = PixelImage(area.right - area.left, area.bottom - area.top);
  // Takes screen coordinates and drops what lies outside the area. With area.left at -50, screen x
  // -20 lands in column 30.
  const auto paint = [&](int32_t x, int32_t y, uint32_t rgb) {
    if (area.Contains({x, y})) into.At(x - area.left, y - area.top) = rgb;
  };
  for (const auto& [at, image] : pictures)
    for (int32_t y = 0; y < image.height; ++y)
      for (int32_t x = 0; x < image.width; ++x) paint(at.x + x, at.y + y, image.At(x, y));
  for (const auto& [point, colour] : pixels) paint(point.first, point.second, RgbOf(colour));
  const MonitorLayout shown = EnumDisplayMonitors();
  // Last, because it must also blacken pictures and pixels that were painted where no monitor is.
  for (int32_t y = 0; y < into.height; ++y)
    for (int32_t x = 0; x < into.width; ++x)
      if (!MonitorAt(shown, area.left + x, area.top + y)) into.At(x, y) = 0;
  return true;
}
const FakeWindow* RecordingDesktop::Find(WindowHandle w) const {
  for (auto& fw : windows)
    if (fw.handle == w) return &fw;
  return nullptr;
}
WindowHandle RecordingDesktop::GetWindow(WindowHandle w, uint32_t cmd) {
  if (cmd == GW_HWNDFIRST_) return windows.empty() ? 0 : windows.front().handle;
  if (cmd == GW_OWNER_) {
    auto* fw = Find(w);
    return fw ? fw->owner : 0;
  }
  // Any other command is taken as "next in the list". Writing i + 1 < size keeps an empty list
  // from wrapping below zero, and the last window falls through to 0.
  for (size_t i = 0; i + 1 < windows.size(); ++i)
    if (windows[i].handle == w) return windows[i + 1].handle;
  return 0;
}
bool RecordingDesktop::IsWindowVisible(WindowHandle w) {
  auto* fw = Find(w);
  return fw && fw->visible;
}
bool RecordingDesktop::ThreadHasFocus(WindowHandle w) {
  // A look at any window uses up one of the count: with 2, two looks fail and the third compares
  // with `foreground`.
  if (focusLooks > 0) {
    --focusLooks;
    return false;
  }
  return w == foreground;
}
bool RecordingDesktop::IsIconic(WindowHandle w) {
  auto* fw = Find(w);
  return fw && fw->minimized;
}
std::string RecordingDesktop::GetWindowTextA(WindowHandle w) {
  auto* fw = Find(w);
  // Cut to 127 bytes, and FindOtherWindow hands its callback this cut title too.
  return fw ? fw->title.substr(0, 127) : std::string();
}
std::u16string RecordingDesktop::GetClassNameW(WindowHandle w) {
  auto* fw = Find(w);
  return fw ? fw->className : std::u16string();
}
WindowHandle RecordingDesktop::FindOtherWindow(const std::function<bool(WindowHandle, const std::string&)>& accepted) {
  // The callback is asked last, so it sees only visible windows of other processes, and the first
  // one it accepts ends the search.
  for (auto& fw : windows)
    if (fw.visible && fw.pid != ownPid && accepted(fw.handle, GetWindowTextA(fw.handle))) return fw.handle;
  return 0;
}
bool RecordingDesktop::IsMinimizedOrCloaked(WindowHandle w) {
  auto* fw = Find(w);
  return fw && (fw->minimized || fw->cloaked);
}
uint16_t RecordingDesktop::GlobalAddAtomA(const std::string& name) {
  Log("GlobalAddAtomA(" + name + ")");
  // One atom for every name, so `atomRefs` counts all names together.
  const uint16_t atom = 0xC123;
  ++atomRefs[atom];
  return atom;
}
uint16_t RecordingDesktop::GlobalDeleteAtom(uint16_t atom) {
  Log("GlobalDeleteAtom(" + Hex(atom) + ")");
  // The count stops at zero, however often the atom is deleted.
  if (atomRefs[atom] > 0) --atomRefs[atom];
  return 0;
}
bool RecordingDesktop::RegisterHotKey(WindowHandle w, int id, uint32_t modifiers, uint32_t vk) {
  Log("RegisterHotKey(" + std::to_string(w) + "," + Hex(id) + "," + std::to_string(modifiers) + "," + Hex(vk) + ")");
  // The key for `keysHeldElsewhere` leaves MOD_NOREPEAT_ out: modifiers 2 with vk 0x70 look up
  // 0x20070 with or without it. Reading hotKeys[id] adds a false entry, so a test should check the
  // value, not whether the id is present.
  if (hotKeys[id] || keysHeldElsewhere.count(vk | (modifiers & ~MOD_NOREPEAT_) << 16)) return false;
  hotKeys[id] = true;
  return true;
}
bool RecordingDesktop::UnregisterHotKey(WindowHandle w, int id) {
  Log("UnregisterHotKey(" + std::to_string(w) + "," + Hex(id) + ")");
  const bool was = hotKeys[id];
  hotKeys[id] = false;
  return was;
}
ScreenPoint RecordingDesktop::GetCursorPos() { return cursor; }
void RecordingDesktop::ShellExecuteA(WindowHandle owner, const std::string& file) {
  Log("ShellExecuteA(" + std::to_string(owner) + "," + file + ")");
}
int RecordingDesktop::GetSystemMetrics(int index) {
  if (logMetrics) Log("GetSystemMetrics(" + std::to_string(index) + ")");
  return index == SM_CXSCREEN_ ? screenWidth : index == SM_CYSCREEN_ ? screenHeight : 0;
}

// Goes by list order, `visible` and `rect`; `minimized` and `cloaked` play no part.
WindowHandle RecordingDesktop::WindowFromPoint(ScreenPoint p) {
  for (auto& fw : windows)
    if (fw.visible && fw.rect.Contains(p)) return fw.handle;
  return 0;
}
bool RecordingDesktop::IntegrityAbove(WindowHandle w) {
  integrityAsked.push_back(w);
  auto* fw = Find(w);
  return !fw || fw->elevated;  // a window that is gone cannot be read
}
FakeChild* RecordingDesktop::Control(WindowHandle child) {
  for (auto& c : controls)
    if (c.facts.window == child) return &c;
  return nullptr;
}
std::vector<ControlFacts> RecordingDesktop::ChildControls(WindowHandle top, const ClassWanted& wanted) {
  Log("ChildControls(" + std::to_string(top) + ")");
  std::vector<ControlFacts> out;
  if (!Find(top)) return out;
  for (auto& c : controls)
    if (c.top == top && wanted(c.facts.className)) {
      ControlFacts& f = out.emplace_back();
      f.window = c.facts.window;
      f.className = c.facts.className;
    }
  return out;
}
void RecordingDesktop::ReadFacts(ControlFacts& control, unsigned facts) {
  Log("ReadFacts(" + std::to_string(control.window) + "," + std::to_string(facts) + ")");
  const FakeChild* c = Control(control.window);
  // A control is gone once its top-level window leaves `windows`, even if it is still in
  // `controls`. The caller's facts then stay as they were.
  if (!c || !Find(c->top)) return;
  if (facts & kControlId) control.id = c->facts.id;
  if (facts & kControlText) control.text = c->facts.text;
  if (facts & kControlRect) control.rect = c->facts.rect;
  if (facts & kControlState) control.visible = c->facts.visible, control.enabled = c->facts.enabled;
}
bool RecordingDesktop::ReadControl(WindowHandle child, ControlFacts& facts) {
  Log("ReadControl(" + std::to_string(child) + ")");
  const FakeChild* c = Control(child);
  if (!c || !Find(c->top)) return false;
  facts = c->facts;
  return true;
}
// Hidden elements are listed too, unlike in AccessibleAt.
std::vector<AccessibleFacts> RecordingDesktop::AccessibleElements(WindowHandle w) {
  Log("AccessibleElements(" + std::to_string(w) + ")");
  std::vector<AccessibleFacts> out;
  for (auto& e : elements)
    if (e.holder == w) out.push_back(e.facts);
  return out;
}
bool RecordingDesktop::ControlAt(ScreenPoint p, ControlFacts& facts) {
  Log("ControlAt(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
  const WindowHandle top = WindowFromPoint(p);
  const FakeChild* best = nullptr;
  // Multiplied in 64 bits, so large rectangles do not overflow.
  const auto area = [](const ScreenRect& r) { return int64_t{r.right - r.left} * (r.bottom - r.top); };
  // A 80x20 button (1600) wins over the 200x100 panel (20000) around it. Equal areas keep the one
  // listed first.
  for (auto& c : controls)
    if (top != 0 && c.top == top && c.facts.visible && c.facts.rect.Contains(p) &&
        (!best || area(c.facts.rect) < area(best->facts.rect)))
      best = &c;
  if (!best) return false;
  facts = best->facts;
  return true;
}
bool RecordingDesktop::AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) {
  Log("AccessibleAt(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
  const WindowHandle top = WindowFromPoint(p);
  if (top == 0) return false;
  ControlFacts control;
  const bool onControl = ControlAt(p, control);
  // Removes the entry ControlAt has just logged. This relies on ControlAt logging exactly one
  // line, and on nothing else being logged in between.
  calls.pop_back();  // the look inside is not the caller's
  // Over a control, only that control's elements count; those held by the top-level window are not
  // considered.
  const WindowHandle holder = onControl ? control.window : top;
  for (auto& e : elements)
    if (e.holder == holder && e.facts.visible && e.facts.rect.Contains(p)) {
      facts = e.facts;
      windowsOwnObject = false;
      return true;
    }
  facts = {};
  facts.role = ROLE_SYSTEM_CLIENT_;
  facts.visible = true;
  facts.enabled = onControl ? control.enabled : true;
  // Find cannot return null here, since `top` came from a window listed in `windows`.
  facts.rect = onControl ? control.rect : Find(top)->rect;
  if (onControl) facts.name = control.text;
  windowsOwnObject = true;
  return true;
}
MonitorLayout RecordingDesktop::EnumDisplayMonitors() {
  if (!monitors.empty()) return monitors;
  return {{0, 0, screenWidth, screenHeight, true}};
}

}  // namespace mavek::test

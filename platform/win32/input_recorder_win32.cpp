#include "platform/win32/input_recorder_win32.h"

#include "platform/win32/desktop_win32.h"

namespace mavek::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MavekRecorder";
constexpr UINT kTickMs = 10;
// How long the end waits for the reader to read the last presses: a reading takes tens
// of milliseconds, a program that does not answer may hold it up for good.
constexpr DWORD kReadWaitMs = 3000;

using recording::HookEvent;
using recording::HookKind;
using recording::MouseButton;

bool Ours(HWND w) {
  DWORD pid = 0;
  if (w) GetWindowThreadProcessId(w, &pid);
  return w && pid == GetCurrentProcessId();
}

// The pointer event a mouse hook message stands for; false for one it does not know.
bool PointerEvent(const RawInput& in, HookEvent& h) {
  switch (in.message) {
    case WM_MOUSEMOVE: h.kind = HookKind::Move; break;
    case WM_LBUTTONDOWN: h.kind = HookKind::ButtonDown, h.button = MouseButton::Left; break;
    case WM_LBUTTONUP: h.kind = HookKind::ButtonUp, h.button = MouseButton::Left; break;
    case WM_RBUTTONDOWN: h.kind = HookKind::ButtonDown, h.button = MouseButton::Right; break;
    case WM_RBUTTONUP: h.kind = HookKind::ButtonUp, h.button = MouseButton::Right; break;
    case WM_MBUTTONDOWN: h.kind = HookKind::ButtonDown, h.button = MouseButton::Middle; break;
    case WM_MBUTTONUP: h.kind = HookKind::ButtonUp, h.button = MouseButton::Middle; break;
    case WM_XBUTTONDOWN: h.kind = HookKind::ButtonDown, h.button = MouseButton::Side; break;
    case WM_XBUTTONUP: h.kind = HookKind::ButtonUp, h.button = MouseButton::Side; break;
    case WM_MOUSEWHEEL: h.kind = HookKind::Wheel; break;
    case WM_MOUSEHWHEEL: h.kind = HookKind::HorizontalWheel; break;
    default: return false;
  }
  h.time = in.time;
  h.x = in.pt.x;
  h.y = in.pt.y;
  h.wheelDelta = static_cast<SHORT>(HIWORD(in.mouseData));
  return true;
}

}  // namespace

Win32InputRecorder::Win32InputRecorder(HWND main, HooksFactory makeHooks, ReadPress readPress)
    : main_(main),
      makeHooks_(makeHooks ? std::move(makeHooks)
                           : [](PressAsk ask) { return std::make_unique<RecordingHooks>(std::move(ask)); }),
      readPress_(std::move(readPress)) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Win32InputRecorder::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // fails harmlessly when registered before
  timer_.reset(CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
  SetWindowLongPtrW(timer_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32InputRecorder::~Win32InputRecorder() {
  // The program may end right after a recording: the end key's release is waited for, a
  // while, so that it does not reach the program in front.
  constexpr DWORD kReleaseWaitMs = 5000;
  if (hooks_ && !recording_) hooks_->WaitForRelease(kReleaseWaitMs);
  hooks_.reset();
  timer_.reset();
}

LRESULT CALLBACK Win32InputRecorder::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Win32InputRecorder*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_TIMER && self) {
    self->Tick();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void Win32InputRecorder::Start(std::function<void(recording::RecordedInput)> ended) {
  if (recording_) return;
  hooks_.reset();  // those of the last recording, if its end key's release never came
  ended_ = std::move(ended);
  input_ = {};
  windows_.clear();
  for (BYTE& k : keys_) k = 0;
  for (int toggle : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}) keys_[toggle] = GetKeyState(toggle) & 1;
  pressNumbers_.clear();
  reader_.reset();
  PressAsk ask;
  if (readPress_) {
    reader_ = std::make_unique<PressReader<std::optional<recording::PressedElement>>>(
        [read = readPress_](POINT p) { return read(p); });
    ask = [reader = reader_.get()](POINT p) { return reader->Ask(p); };
  }
  hooks_ = makeHooks_(std::move(ask));  // in place before the window is down
  recording_ = true;
  // Started from a global key, the window is behind the program the person works in,
  // which keeps the front.
  ShowWindow(main_, GetForegroundWindow() == main_ ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
  SetTimer(timer_.get(), 1, kTickMs, nullptr);
}

void Win32InputRecorder::Tick() {
  if (!recording_) return;
  // The end is asked before the ring is emptied: whatever the hooks took before the end
  // key is in it by then, and a window brought back after this drain loses nothing either,
  // since Finish empties the ring once more after the hooks have stopped.
  const bool ended = hooks_->Ended();
  const bool broughtBack = !ended && !IsIconic(main_);
  Drain();
  if (ended) {
    Finish(recording::RecordingEnd::EndKey);
  } else if (broughtBack) {
    Finish(recording::RecordingEnd::WindowBroughtBack);
  }
}

Win32InputRecorder::Known Win32InputRecorder::WindowOf(const RawInput& in) {
  if (in.seen == 0) {
    const auto known = windows_.find(in.window);
    return known != windows_.end() ? known->second : Known{{}, Ours(in.window)};
  }
  const SeenWindow& w = seen_[in.seen - 1];
  Known& known = windows_[w.hwnd];
  known = {{}, w.ours};
  if (!w.ours) {
    known.window.id = reinterpret_cast<uintptr_t>(w.hwnd);
    known.window.title.assign(reinterpret_cast<const char16_t*>(w.title), static_cast<size_t>(w.titleLength));
    known.window.clientX = w.clientOrigin.x;
    known.window.clientY = w.clientOrigin.y;
  }
  return known;
}

void Win32InputRecorder::Drain() {
  raw_.clear();
  seen_.clear();
  hooks_->Take(raw_, seen_);
  for (const RawInput& in : raw_) {
    if (in.keyboard) {
      Key(in);
      continue;
    }
    HookEvent h;
    if (!PointerEvent(in, h)) continue;
    // A press went to the window that was under it then; a click may have closed it since.
    if (h.kind == HookKind::ButtonDown && in.window) {
      const Known known = WindowOf(in);
      if (known.ours) continue;
      h.window = known.window;
      if (in.press != 0) pressNumbers_.emplace_back(input_.events.size(), in.press);
    } else if (Ours(TopWindowAt(in.pt))) {
      continue;
    }
    input_.events.push_back(std::move(h));
  }
}

void Win32InputRecorder::Key(const RawInput& in) {
  const bool down = in.message == WM_KEYDOWN || in.message == WM_SYSKEYDOWN;
  const BYTE vk = static_cast<BYTE>(in.vk);
  // The keyboard state that the layout reads: the keys held, with the generic modifiers
  // standing for their left and right keys.
  const BYTE key = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : vk == VK_MENU ? VK_LMENU : vk;
  if (down && key == VK_CAPITAL && !(keys_[key] & 0x80)) keys_[key] ^= 1;
  keys_[key] = down ? (keys_[key] | 0x80) : (keys_[key] & ~0x80);
  keys_[VK_SHIFT] = (keys_[VK_LSHIFT] | keys_[VK_RSHIFT]) & 0x80;
  keys_[VK_CONTROL] = (keys_[VK_LCONTROL] | keys_[VK_RCONTROL]) & 0x80;
  keys_[VK_MENU] = (keys_[VK_LMENU] | keys_[VK_RMENU]) & 0x80;
  // The window in front when the key came, which the key may have closed since.
  const HWND foreground = in.window ? in.window : GetForegroundWindow();
  const Known known = in.window ? WindowOf(in) : Known{{}, Ours(foreground)};
  if (known.ours) return;
  HookEvent h;
  h.kind = down ? HookKind::KeyDown : HookKind::KeyUp;
  h.time = in.time;
  h.vk = in.vk;
  if (down) {
    h.window = known.window;
    if (vk == VK_PACKET) {
      h.chars = std::u16string(1, static_cast<char16_t>(in.scan));  // a character typed by its value
    } else if (((keys_[VK_CONTROL] & 0x80) != 0) == ((keys_[VK_MENU] & 0x80) != 0)) {
      // Neither Ctrl nor Alt, or both, as AltGr arrives: the layout may give a character.
      const HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(foreground, nullptr));
      wchar_t buffer[8] = {};
      const int n = ToUnicodeEx(vk, in.scan, keys_, buffer, 8, 0, layout);
      if (n < 0) return;  // a dead key: its character comes with the next key
      h.chars.assign(buffer, buffer + n);
    }
  }
  input_.events.push_back(std::move(h));
}

void Win32InputRecorder::Finish(recording::RecordingEnd end) {
  KillTimer(timer_.get(), 1);
  hooks_->Close();
  Drain();  // what came between the tick's drain and the close
  if (reader_) {
    reader_->WaitForAll(kReadWaitMs);
    for (const auto& [index, number] : pressNumbers_) input_.events[index].element = reader_->Of(number);
  }
  recording_ = false;
  input_.lost = hooks_->Lost();
  input_.end = end;
  input_.endTime = hooks_->EndTime();
  recording::SystemMetrics& m = input_.metrics;
  m.dragWidth = GetSystemMetrics(SM_CXDRAG);
  m.dragHeight = GetSystemMetrics(SM_CYDRAG);
  m.doubleClickTime = GetDoubleClickTime();
  m.doubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
  m.doubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);
  m.monitors = SystemMonitors();
  if (IsIconic(main_)) ShowWindow(main_, SW_RESTORE);
  SetForegroundWindow(main_);
  auto ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(std::move(input_));
}

}  // namespace mavek::win32

#include "playback/played_input.h"

#include <algorithm>

namespace mavek {
namespace {

// Each button's DOWN flag and its UP flag, the next bit.
constexpr uint32_t kButtonDowns[] = {MOUSEEVENTF_LEFTDOWN_, MOUSEEVENTF_RIGHTDOWN_, MOUSEEVENTF_MIDDLEDOWN_};

}  // namespace

void PlayedInput::mouse_event(uint32_t flags, int32_t dx, int32_t dy, int32_t data, uintptr_t extra) {
  checkStop_();
  d_.mouse_event(flags, dx, dy, data, extra);
  for (uint32_t down : kButtonDowns) {
    if (flags & down) heldButtons_ |= down;
    if (flags & (down << 1)) heldButtons_ &= ~down;
  }
}

void PlayedInput::keybd_event(uint8_t vk, uint8_t scan, uint32_t flags, uintptr_t extra) {
  checkStop_();
  d_.keybd_event(vk, scan, flags, extra);
  std::erase_if(heldKeys_, [vk](const HeldKey& k) { return k.vk == vk; });
  if (!(flags & KEYEVENTF_KEYUP_)) heldKeys_.push_back({vk, scan, flags});
}

void PlayedInput::SendUnicodeChar(char16_t c) {
  checkStop_();
  d_.SendUnicodeChar(c);  // its press and release in one call
}

void PlayedClock::Sleep(uint32_t ms) {
  checkStop_();
  d_.Sleep(ms);
  checkStop_();
}

void PlayedClock::SleepMicroseconds(uint64_t us) {
  checkStop_();
  d_.SleepMicroseconds(us);
  checkStop_();
}

void PlayedClock::SleepCoarse(uint32_t ms) {
  checkStop_();
  d_.SleepCoarse(ms);
  checkStop_();
}

intptr_t PlayedWindowCommands::SendMessageA(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  checkStop_();
  const intptr_t result = d_.SendMessageA(w, msg, wParam, lParam);
  checkStop_();  // a stop ends the wait for a hung window, which may still answer later
  return result;
}

bool PlayedWindowCommands::SetForegroundWindow(WindowHandle w) {
  checkStop_();
  return d_.SetForegroundWindow(w);
}

// The releases go where the pointer is, with no move, and are not themselves stopped.
void PlayedInput::ReleaseHeld() {
  for (auto k = heldKeys_.rbegin(); k != heldKeys_.rend(); ++k)
    d_.keybd_event(k->vk, k->scan, k->flags | KEYEVENTF_KEYUP_, 0);
  heldKeys_.clear();
  for (uint32_t down : kButtonDowns)
    if (heldButtons_ & down) d_.mouse_event(down << 1, 0, 0, 0, 0);
  heldButtons_ = 0;
}

}  // namespace mavek

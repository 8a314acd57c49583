// The dialogs the handlers open, as real windows: the message dialog, the error box, the
// about box (built elsewhere and handed in) and the queue file dialogs.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/playback_guard.h"

namespace mavek::win32 {

class Win32Dialogs : public Dialogs {
 public:
  // The window the dialogs belong to: the main window once it exists.
  void SetOwner(HWND owner) { owner_ = owner; }
  HWND Owner() const { return owner_; }
  void SetAboutHandler(std::function<void()> show) { about_ = std::move(show); }
  // A message that a playback shows is closed as if OK were pressed when it is stopped:
  // the stop calls CloseMessage (from any thread), and a message shown after the stop
  // closes at once.
  void SetStopSignal(const StopSignal* stop) { stop_ = stop; }
  void CloseMessage();

  int ShowFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons) override;
  void ShowErrorBox(const std::u16string& text) override;
  void ShowAbout() override;
  std::optional<std::u16string> RunOpenDialog() override;
  std::optional<std::u16string> RunSaveDialog() override;

 private:
  std::optional<std::u16string> RunFileDialog(bool save, std::u16string& lastName);

  HWND owner_ = nullptr;
  const StopSignal* stop_ = nullptr;
  std::atomic<HWND> message_{nullptr}, messageOk_{nullptr};  // the message dialog shown, its OK button
  std::function<void()> about_;
  std::u16string openName_, saveName_;  // each dialog opens with the name it last returned
};

}  // namespace mavek::win32

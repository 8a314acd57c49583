// The windows that the handlers open and wait for.
#pragma once
#include <optional>
#include <string>

#include "platform/dialog_types.h"

namespace mavek {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // CreateFlatDialog, shown modally; answers the pressed button's modal result (2 when closed).
  virtual int ShowFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons) = 0;
  // The application's standard error handler: the text in a box titled "Mavek".
  virtual void ShowErrorBox(const std::u16string& text) = 0;
  // The about box, modally.
  virtual void ShowAbout() = 0;
  // The file dialogs of the Load and Save commands; nullopt when canceled.
  virtual std::optional<std::u16string> RunOpenDialog() = 0;
  virtual std::optional<std::u16string> RunSaveDialog() = 0;
};

}  // namespace mavek

// Kinds, buttons and results of the message dialog.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace mavek {

enum MessageKind : uint8_t { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3, mkCustom = 4 };

using DialogButtons = uint16_t;  // bit i shows button i; bits 11..15 are ignored
enum DialogButtonBit : int {
  btnYes = 0, btnNo, btnOK, btnCancel, btnAbort, btnRetry, btnIgnore, btnAll, btnNoToAll, btnYesToAll, btnHelp,
};
constexpr int kDialogButtonCount = 11;
constexpr DialogButtons Buttons(std::initializer_list<DialogButtonBit> bits) {
  DialogButtons set = 0;
  for (auto b : bits) set = static_cast<DialogButtons>(set | (1u << b));
  return set;
}

// Modal results.
enum ModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
  mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

}  // namespace mavek

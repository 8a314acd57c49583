// The dialog "Горячие клавиши" as a window: a field and a box for each global key, a hint,
// OK and "Отмена". Owned by the main window, made on first use and shown modally.
#pragma once
#include <memory>

#include "ui/hot_keys_dialog.h"
#include "widgets/check_box.h"
#include "widgets/flat_button.h"
#include "widgets/form.h"
#include "widgets/label.h"
#include "widgets/labeled_edit.h"

namespace mavek::win32 {

class HotKeysWindow : public Form {
 public:
  static constexpr const wchar_t* kClassName = L"TfrmHotKeys";
  static constexpr const char16_t* kTitle = u"Горячие клавиши";
  static constexpr int kClientWidth = 300, kClientHeight = 206;  // at 96 DPI

  HotKeysWindow(HWND owner, Dialogs& dialogs);
  ~HotKeysWindow() override;

  // Centred on the desktop, modal; true when OK had the keys taken.
  bool Ask(const GlobalKeys& keys, const TakeKeys& take);
  TfrmHotKeys& Handlers() { return handlers_; }

  // The controls, in tab order.
  TLabeledEdit txtPlayKey;
  TCheckBox chkNoPlayKey;
  TLabeledEdit txtRecordKey;
  TCheckBox chkNoRecordKey;
  TLabel lblHint;
  TFlatButton btnOK, btnCancel;

 private:
  HotKeysView view_;
  TfrmHotKeys handlers_;
};

// The main window's way to the dialog: the window is made the first time it is asked for.
class HotKeysWindows : public HotKeysDialog {
 public:
  HotKeysWindows(HWND owner, Dialogs& dialogs) : owner_(owner), dialogs_(dialogs) {}
  bool Ask(const GlobalKeys& keys, const TakeKeys& take) override;
  HotKeysWindow* Window() const { return window_.get(); }  // none before the first Ask

 private:
  HWND owner_;
  Dialogs& dialogs_;
  std::unique_ptr<HotKeysWindow> window_;
};

}  // namespace mavek::win32

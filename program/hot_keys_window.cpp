/*
 * Builds a fixed-size modal window for choosing two global keys and leaves its behaviour to a
 * handlers object, which reaches the controls through view_. HotKeysWindows makes the window once
 * and reuses it, so each question loads its keys afresh before the modal run and reads the outcome
 * after it.
 */
#include "program/hot_keys_window.h"

namespace mavek::win32 {
namespace {

enum ControlId : int { kIdPlayKey = 101, kIdNoPlayKey, kIdRecordKey, kIdNoRecordKey, kIdOK, kIdCancel };

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kLeft = 12, kFieldWidth = 160, kBoxWidth = 276, kButtonWidth = 80, kButtonHeight = 26;
// 12 above the bottom edge: 206 - 26 - 12 = 168.
constexpr int kButtonTop = HotKeysWindow::kClientHeight - kButtonHeight - 12;

void Style(TFlatButton& b) {
  b.SetTabStop(true);
  b.SetColorBorder(ui::kBlack);
  b.SetColorDown(ui::kAccent);
  b.SetColorFocused(ui::kAccent);
  b.SetColorHighLight(ui::kBlack);
}

}  // namespace

// The base comes first because the controls need its window as their parent, and view_ and
// handlers_ come last because they build on the controls. The buttons end 12 from the right: OK
// spans 120 to 200, "Отмена" 208 to 288.
HotKeysWindow::HotKeysWindow(HWND owner, Dialogs& dialogs)
    : Form(FormDesign{kClassName, kTitle, kStyle, WS_EX_DLGMODALFRAME, owner, SysColor(COLOR_WINDOW), kClientWidth,
                      kClientHeight, false, 0, false}),
      txtPlayKey(hwnd(), kIdPlayKey, {kLeft, 30, kFieldWidth, 20}, kPlayKeyLabel, u""),
      chkNoPlayKey(hwnd(), kIdNoPlayKey, {kLeft, 54, kBoxWidth, 18}, u"Без клавиши воспроизведения"),
      txtRecordKey(hwnd(), kIdRecordKey, {kLeft, 100, kFieldWidth, 20}, kRecordKeyLabel, u""),
      chkNoRecordKey(hwnd(), kIdNoRecordKey, {kLeft, 124, kBoxWidth, 18}, u"Без клавиши записи"),
      lblHint(hwnd(), u"Нажмите в поле сочетание клавиш с Ctrl или Alt.", {kLeft, 150, 0, 14}),
      btnOK(hwnd(), kIdOK, Bounds{kClientWidth - 2 * (kButtonWidth + 8) - 4, kButtonTop, kButtonWidth, kButtonHeight}, u"OK"),
      btnCancel(hwnd(), kIdCancel, Bounds{kClientWidth - kButtonWidth - 12, kButtonTop, kButtonWidth, kButtonHeight},
                u"Отмена"),
      view_{*this, txtPlayKey, chkNoPlayKey, txtRecordKey, chkNoRecordKey, btnOK, btnCancel},
      handlers_(view_, dialogs) {
  // A caption bar with the close box only: nothing to size, minimize or maximize.
  HMENU sys = GetSystemMenu(hwnd(), FALSE);
  for (UINT cmd : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(sys, cmd, MF_BYCOMMAND);
  Style(btnOK);
  Style(btnCancel);
  AddFocusable(txtPlayKey.hwnd(), txtPlayKey);
  AddFocusable(chkNoPlayKey.hwnd(), chkNoPlayKey);
  AddFocusable(txtRecordKey.hwnd(), txtRecordKey);
  AddFocusable(chkNoRecordKey.hwnd(), chkNoRecordKey);
  AddFocusable(btnOK.hwnd(), btnOK);
  AddFocusable(btnCancel.hwnd(), btnCancel);
  // Bound before Created, so the handlers are in place for whatever it sets off.
  handlers_.BindEvents();
  Created();
}

// The window goes while the controls and handlers are still alive.
HotKeysWindow::~HotKeysWindow() { Destroy(); }

bool HotKeysWindow::Ask(const GlobalKeys& keys, const TakeKeys& take) {
  CenterOnDesktop();
  // The fields are filled before the window shows, and Accepted is read only once the modal run is
  // over.
  handlers_.Open(keys, take);
  ShowModal();
  return handlers_.Accepted();
}

bool HotKeysWindows::Ask(const GlobalKeys& keys, const TakeKeys& take) {
  if (!window_) window_ = std::make_unique<HotKeysWindow>(owner_, dialogs_);
  return window_->Ask(keys, take);
}

}  // namespace mavek::win32

#include "widgets/labeled_edit.h"

#include "platform/win32/clipboard_win32.h"
#include "widgets/application.h"

namespace mavek::win32 {

TLabeledEdit::TLabeledEdit(HWND parent, int id, const Bounds& design, const std::u16string& label,
                           const std::u16string& text) {
  RegisterClassOnce({.name = kClassName, .base = L"EDIT"});
  // The label comes first, so that it precedes its field for screen readers.
  label_ = std::make_unique<TLabel>(
      parent, label, Bounds{design.left, design.top - kLabelHeight - kLabelSpacing, 0, kLabelHeight});
  brush_.reset(CreateSolidBrush(Rgb(color_)));
  CreateChild(kClassName, text, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, parent, id, design, this);
  ApplyDpi(DpiOf(hwnd_));
}

std::u16string TLabeledEdit::Text() const { return WindowText(hwnd_); }

void TLabeledEdit::SetText(const std::u16string& text) {
  // Setting the same text again sends no WM_SETTEXT, so OnChange stays silent.
  if (text == Text()) return;
  SetWindowTextW(hwnd_, W(text));
}

void TLabeledEdit::SetColor(ui::Color color) {
  if (color == color_) return;
  color_ = color;
  brush_.reset(CreateSolidBrush(Rgb(color_)));
  Invalidate(hwnd_, true);
}

void TLabeledEdit::SetVisible(bool visible) {
  ControlOf::SetVisible(visible);
  // The label is a sibling of the field, not its child, so it has to be shown and hidden
  // separately.
  ShowWindow(label_->hwnd(), visible ? SW_SHOWNA : SW_HIDE);
}

void TLabeledEdit::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }

bool TLabeledEdit::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }

void TLabeledEdit::SetMaxLength(int units) {
  maxLength_ = units;
  SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(units > 0 ? units : 0), 0);
}

// The system's field would paste what fits and drop the rest without a word: a paste that
// does not fit is refused whole instead, and the form is told.
LRESULT TLabeledEdit::OnPaste(WPARAM wp, LPARAM lp) {
  if (maxLength_ > 0) {
    const std::u16string clip = win32::Win32Clipboard(hwnd_).Text().value_or(u"");
    DWORD start = 0, end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (!ui::PasteFits(GetWindowTextLengthW(hwnd_), static_cast<int>(end - start), clip, maxLength_)) {
      if (OnPasteRefused) OnPasteRefused(this);
      return 0;
    }
  }
  return CallWindowProcW(base_, hwnd_, WM_PASTE, wp, lp);
}

bool TLabeledEdit::Reflect(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) == EN_CHANGE) NotifyValueChange(hwnd_);
      // settingText_ holds back only OnChange; the accessibility notification above goes out in
      // either case.
      if (HIWORD(wp) == EN_CHANGE && !settingText_ && OnChange) OnChange(this);
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    // A read-only or disabled edit field asks for its colors with this message instead of
    // WM_CTLCOLOREDIT.
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, Rgb(color_));
      result = reinterpret_cast<LRESULT>(brush_.get());
      return true;
    }
  }
  return false;
}

Accessible::Element TLabeledEdit::Describe() const {
  Element e;
  e.role = ROLE_SYSTEM_TEXT;
  e.name = Trimmed(label_->Caption());
  e.value = Text();
  return e;
}

LRESULT TLabeledEdit::OnKeyDownMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (OnKeyDown) {
    uint16_t key = static_cast<uint16_t>(wp);
    const ui::ShiftState shift{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
    OnKeyDown(this, key, shift);
    if (key == 0) {  // consumed: the field does not act on it, nor on the character it made
      MSG pending;
      // TranslateMessage posts the character before the key press is dispatched, so it is already
      // waiting in the queue.
      while (PeekMessageW(&pending, hwnd_, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {}
      while (PeekMessageW(&pending, hwnd_, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {}
      return 0;
    }
    // The handler may have put another key in place of the one pressed; the field acts on that
    // one.
    wp = key;
  }
  return CallWindowProcW(base_, hwnd_, msg, wp, lp);
}

LRESULT TLabeledEdit::OnSetText(WPARAM wp, LPARAM lp) {
  settingText_ = true;
  const LRESULT r = CallWindowProcW(base_, hwnd_, WM_SETTEXT, wp, lp);
  settingText_ = false;
  // Raised after the flag is cleared and the new text is in place, so a handler can read Text() or
  // set it again.
  if (OnChange) OnChange(this);
  return r;
}

LRESULT TLabeledEdit::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnKeyDownMessage(msg, wp, lp);
    case WM_SETTEXT:
      return OnSetText(wp, lp);
    case WM_PASTE:
      return OnPaste(wp, lp);
  }
  return PassOn(msg, wp, lp);
}

}  // namespace mavek::win32

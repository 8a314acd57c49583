// A form: a top-level window with create, destroy, close-query and resize events, a table
// of window-message handlers, modal showing, the enter and exit events of its controls,
// keyboard navigation, and the layout designed at 96 DPI scaled to the monitor's density.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/components/focus_rule.h"
#include "widgets/container.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

struct FormDesign {
  const wchar_t* className = L"TForm";
  std::u16string caption;
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD exStyle = 0;
  HWND owner = nullptr;
  ui::Color color = SysColor(COLOR_BTNFACE);
  int width = 0, height = 0;  // at 96 DPI
  bool outerSize = true;      // the size is that of the whole window, frame included; else the client area's
  UINT classStyle = CS_DBLCLKS;
  bool programIcon = true;  // the class shows the program's icon
};

class Form : public ControlOf<ui::Form>, public Container, private FocusWatcher {
 public:
  explicit Form(const FormDesign& design);
  ~Form() override;

  // The form that holds a window (or is it).
  static Form* Of(HWND window);
  int Dpi() const { return dpi_; }

  // Focus: the controls that take it, in tab order. A window registered without a tab
  // stop (the text part of a combo box) speaks for its control.
  void AddFocusable(HWND window, ui::Control& control, bool tabStop = true);
  ui::Control* ActiveControl() const override { return focus_.Focused(); }
  std::u16string Caption() const override;
  void SetCaption(const std::u16string& caption) override;
  void SelectNext(bool forward);

  // Close: OnCloseQuery decides; then a modal form ends its run with result 2, any other
  // runs OnClose (or hides).
  void Close() override;
  void BringToFront() override;
  bool Enabled() const override;
  void SetWindowMenu(std::vector<ui::MenuItem> items) override;
  // The form's OnKeyDown for a key pressed in it; true when it took the key.
  bool PreviewKey(WPARAM key);
  std::function<void()> OnClose;
  // The one modal run: the thread's other visible windows (and the owner) are disabled
  // until a non-zero modal result is set, the window is closed (2) or destroyed (2), or
  // the program quits (2); then the form hides and the window active before comes back.
  int ShowModal();
  bool IsModal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
  void OnMessage(UINT msg, MessageHandler handler) { messages_[msg] = std::move(handler); }

  std::function<void()> OnCreate;
  std::function<void()> OnDestroy;

  void CenterOnDesktop();
  // Destroys the window (OnDestroy runs) while the derived form's controls still exist.
  void Destroy();

 protected:
  // The derived form calls it when its controls stand: the layout, the first resize
  // event, then the create event.
  void Created();
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void Unbinding() override;
  // The density changed; controls of other makers follow it here.
  virtual void DpiChanged(int) {}
  HWND Window() const override { return hwnd_; }

 private:
  static LRESULT CALLBACK FocusSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);
  void FocusArrived(HWND window) override;
  void Forget(HWND window) override;
  void OnActivate(WPARAM wp);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void DropFiles(HDROP drop);  // OnDropFiles with the dropped names; the drop is finished
  void SizeForDpi(const FormDesign& design);

  int dpi_ = kDesignDpi;
  bool created_ = false;
  bool modal_ = false;
  int modalResult_ = 0;
  std::map<UINT, MessageHandler> messages_;
  std::vector<ui::MenuItem> windowMenu_;  // its commands' ids: kFirstWindowCommand + 16 i
  std::vector<std::pair<HWND, ui::Control*>> tabOrder_;
  std::map<HWND, ui::Control*> focusables_;
  ui::FocusRule focus_;
  HWND savedFocus_ = nullptr;
};

}  // namespace mavek::win32

// What every child window of the component layer shares: the object behind a window
// handle, notifications reflected back from the parent, fonts by density, and the
// ui::Control operations on the window.
#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "ui/components/components.h"

namespace mavek::win32 {

// Sizes are designed at 96 DPI; a window shows them scaled to its monitor's density.
constexpr int kDesignDpi = 96;
inline int Scale(int v, int dpi) { return MulDiv(v, dpi, kDesignDpi); }
// Design bounds: left, top, width, height.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};
Bounds ScaleBounds(const Bounds& b, int dpi);
// The density a window is laid out for: its form's.
int DpiOf(HWND hwnd);
void SetFormDpi(HWND form, int dpi);  // 0 forgets it
std::u16string WindowText(HWND window);

// Private messages of the layer.
constexpr UINT WM_MAVEK_REALIGN = WM_APP + 0x100;  // a container lays out its aligned children again

// A font as designed: face, character height in pixels at 96 DPI (negative: character
// height, as LOGFONT takes it), weight.
struct FontDesign {
  const wchar_t* face = L"Arial";
  int height = -11;
  int weight = FW_NORMAL;
};
// Fonts live as long as the process; the same design and density give the same font.
HFONT GetFont(const FontDesign& font, int dpi);
SIZE TextSize(HFONT font, const std::u16string& text);

// Marks a window to be painted again. A window off view (hidden, or in a form not shown yet)
// is left alone: it is painted whole when it shows, and marking it would cost a trip to the
// window server for nothing, dozens of them while a form is built.
void Invalidate(HWND window, bool erase = false);
// SetWindowPos's flags for moving or sizing a window, by the same rule: none on view; off
// view, no redrawing or erasing now.
UINT OffViewFlags(HWND window);

inline COLORREF Rgb(ui::Color c) { return static_cast<COLORREF>(c & 0x00FFFFFF); }

// How a window class of ours is registered. Every class runs WinControl's one window
// procedure; a class built on a system class passes what it leaves on to that class's.
struct ClassDesign {
  const wchar_t* name = nullptr;
  UINT style = 0;
  HCURSOR cursor = nullptr;        // the arrow when none
  HICON icon = nullptr;
  const wchar_t* base = nullptr;   // the system class it is built on (EDIT, STATIC, COMBOBOX)
};
// Registers the class once in the process.
void RegisterClassOnce(const ClassDesign& design);

// Who follows the focus of a form's controls: told when a control takes the focus and when
// its window goes.
class FocusWatcher {
 public:
  virtual void FocusArrived(HWND window) = 0;
  virtual void Forget(HWND window) = 0;

 protected:
  ~FocusWatcher() = default;
};

// The object behind a window of ours. One window procedure serves every class: it binds the
// object from WM_NCCREATE's create parameter, dispatches each message to Handle, and unbinds
// at WM_NCDESTROY, the window's last message.
class WinControl {
 public:
  virtual ~WinControl();
  WinControl(const WinControl&) = delete;
  WinControl& operator=(const WinControl&) = delete;

  static WinControl* From(HWND hwnd);
  HWND hwnd() const { return hwnd_; }

  // A notification the parent received from this window (WM_COMMAND, WM_CTLCOLOR*...).
  virtual bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // The density changed (or is first known): fonts and metrics follow it.
  virtual void ApplyDpi(int dpi);

  void SetFontDesign(const FontDesign& font);
  // The watcher is told of the focus once the window has handled WM_SETFOCUS.
  void WatchFocus(FocusWatcher* watcher) { watcher_ = watcher; }
  HFONT Font() const { return GetFont(fontDesign_, DpiOf(hwnd_)); }

 protected:
  WinControl() = default;
  // A form watches this control's focus: its focus rule raises the enter and exit events.
  bool FocusWatched() const { return watcher_ != nullptr; }
  // The messages of this window; what it leaves goes to PassOn.
  virtual LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) { return PassOn(msg, wp, lp); }
  // WM_NCDESTROY came: the window is going and the object lets go of it right after.
  virtual void Unbinding() {}
  // What a control leaves to the system: the procedure of the system class it is built on,
  // else DefWindowProc.
  LRESULT PassOn(UINT msg, WPARAM wp, LPARAM lp) { return CallWindowProcW(base_, hwnd_, msg, wp, lp); }
  // The object lets go of its window (which may live on, bound to nothing).
  void Detach();

  HWND hwnd_ = nullptr;
  WNDPROC base_ = DefWindowProcW;
  FontDesign fontDesign_;

 private:
  friend void RegisterClassOnce(const ClassDesign& design);
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Attach(HWND hwnd);

  FocusWatcher* watcher_ = nullptr;
};

// ui::Control on a child window.
template <class Interface>
class ControlOf : public Interface, public WinControl {
 public:
  void SetVisible(bool visible) override { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
  bool Visible() const override { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
  void SetFocus() override { ::SetFocus(hwnd_); }
  int Width() const override {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.right - r.left;
  }
  void SetWidth(int width) override {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND parent = GetParent(hwnd_)) SendMessageW(parent, WM_MAVEK_REALIGN, 0, 0);
  }
};

// Creates a child window of one of our classes, its object bound from the first message.
HWND CreateChild(const wchar_t* cls, const std::u16string& text, DWORD style, DWORD exStyle, HWND parent, int id,
                 const Bounds& design, WinControl* self);

}  // namespace mavek::win32

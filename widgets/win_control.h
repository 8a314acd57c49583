// What every child window of the component layer shares: the object behind a window
// handle, notifications reflected back from the parent, fonts by density, and the
// ui::Control operations on the window.
#pragma once
#include <windows.h>

#include <string>

#include "widgets/scoped.h"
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

inline COLORREF Rgb(ui::Color c) { return static_cast<COLORREF>(c & 0x00FFFFFF); }

// The object behind a child window of ours.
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
  HFONT Font() const { return GetFont(fontDesign_, DpiOf(hwnd_)); }

 protected:
  WinControl() = default;
  // Binds this object to its window; called from WM_NCCREATE.
  void Attach(HWND hwnd);
  // The window procedures of our classes: the object comes with WM_NCCREATE's create
  // parameter, later from the window.
  template <class T>
  static T* Bind(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->Attach(hwnd);
      return self;
    }
    return static_cast<T*>(From(hwnd));
  }
  // Handled messages of every control, before its own: WM_NCDESTROY unbinds.
  void Detach();
  // What a control leaves to the system: to the procedure of the system class it is built
  // on (base), else to DefWindowProc. WM_NCDESTROY, the window's last message, unbinds first;
  // a control that is Accessible answers assistive tools here.
  LRESULT PassOn(UINT msg, WPARAM wp, LPARAM lp, WNDPROC base = nullptr);

  HWND hwnd_ = nullptr;
  FontDesign fontDesign_;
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

// Registers a window class once; answers its atom.
ATOM RegisterOnce(const wchar_t* name, WNDPROC proc, UINT style, HCURSOR cursor);
// Registers name as a class built on a system class (EDIT, STATIC, COMBOBOX): our
// procedure first, the system's for everything else. Answers the system procedure.
WNDPROC SuperclassOnce(const wchar_t* name, const wchar_t* base, WNDPROC proc);

// Creates a child window of one of our classes, its object bound from the first message.
HWND CreateChild(const wchar_t* cls, const std::u16string& text, DWORD style, DWORD exStyle, HWND parent, int id,
                 const Bounds& design, void* self);

}  // namespace mavek::win32

#include "widgets/win_control.h"

#include <map>
#include <tuple>

#include "widgets/accessible.h"

namespace mavek::win32 {
namespace {

constexpr const wchar_t* kObjectProp = L"Mavek.Control";
constexpr const wchar_t* kDpiProp = L"Mavek.Dpi";

}  // namespace

Bounds ScaleBounds(const Bounds& b, int dpi) {
  return {Scale(b.left, dpi), Scale(b.top, dpi), Scale(b.width, dpi), Scale(b.height, dpi)};
}

int DpiOf(HWND hwnd) {
  if (!hwnd) return static_cast<int>(GetDpiForSystem());
  // The form's density, which it changes together with its layout.
  if (HWND root = GetAncestor(hwnd, GA_ROOT)) {
    if (auto dpi = reinterpret_cast<INT_PTR>(GetPropW(root, kDpiProp))) return static_cast<int>(dpi);
  }
  const UINT dpi = GetDpiForWindow(hwnd);
  return dpi ? static_cast<int>(dpi) : static_cast<int>(GetDpiForSystem());
}

void SetFormDpi(HWND form, int dpi) {
  if (dpi == 0) RemovePropW(form, kDpiProp);
  else SetPropW(form, kDpiProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

HFONT GetFont(const FontDesign& font, int dpi) {
  using Key = std::tuple<std::wstring, int, int>;
  static std::map<Key, ScopedFont> fonts;
  const int height = MulDiv(font.height, dpi, kDesignDpi);
  Key key{font.face, height, font.weight};
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = font.weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(lf.lfFaceName, font.face, LF_FACESIZE - 1);
    it = fonts.emplace(key, ScopedFont(CreateFontIndirectW(&lf))).first;
  }
  return static_cast<HFONT>(it->second.get());
}

SIZE TextSize(HFONT font, const std::u16string& text) {
  ScopedGetDC dc(nullptr);
  ScopedSelect sel(dc, font);
  SIZE s{};
  GetTextExtentPoint32W(dc, W(text), static_cast<int>(text.size()), &s);
  if (text.empty()) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    s.cy = tm.tmHeight;
  }
  return s;
}

WinControl::~WinControl() {
  if (hwnd_ && IsWindow(hwnd_)) {
    HWND h = hwnd_;
    Detach();
    DestroyWindow(h);
  }
}

WinControl* WinControl::From(HWND hwnd) { return hwnd ? static_cast<WinControl*>(GetPropW(hwnd, kObjectProp)) : nullptr; }

void WinControl::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropW(hwnd, kObjectProp, this);
}

void WinControl::Detach() {
  if (hwnd_) RemovePropW(hwnd_, kObjectProp);
  hwnd_ = nullptr;
}

LRESULT WinControl::PassOn(UINT msg, WPARAM wp, LPARAM lp, WNDPROC base) {
  const HWND h = hwnd_;
  if (IsAccessibleMessage(msg)) {
    LRESULT result = 0;
    if (auto* self = dynamic_cast<Accessible*>(this); self && self->AnswerMessage(msg, wp, lp, result)) return result;
  }
  if (msg == WM_NCDESTROY) Detach();
  return base ? CallWindowProcW(base, h, msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
}

bool WinControl::Reflect(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void WinControl::ApplyDpi(int dpi) { SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(fontDesign_, dpi)), TRUE); }

void WinControl::SetFontDesign(const FontDesign& font) {
  fontDesign_ = font;
  if (hwnd_) ApplyDpi(DpiOf(hwnd_));
}

ATOM RegisterOnce(const wchar_t* name, WNDPROC proc, UINT style, HCURSOR cursor) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (ATOM atom = static_cast<ATOM>(GetClassInfoExW(instance, name, &wc))) return atom;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

WNDPROC SuperclassOnce(const wchar_t* name, const wchar_t* base, WNDPROC proc) {
  static std::map<std::wstring, WNDPROC> bases;
  auto it = bases.find(name);
  if (it != bases.end()) return it->second;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  GetClassInfoExW(nullptr, base, &wc);
  const WNDPROC baseProc = wc.lpfnWndProc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  wc.style &= ~CS_GLOBALCLASS;
  RegisterClassExW(&wc);
  bases.emplace(name, baseProc);
  return baseProc;
}

HWND CreateChild(const wchar_t* cls, const std::u16string& text, DWORD style, DWORD exStyle, HWND parent, int id,
                 const Bounds& design, void* self) {
  const Bounds b = ScaleBounds(design, DpiOf(parent));
  return CreateWindowExW(exStyle, cls, W(text), style | WS_CHILD, b.left, b.top, b.width, b.height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), self);
}

}  // namespace mavek::win32

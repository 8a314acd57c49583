#include "widgets/win_control.h"

#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "widgets/accessible.h"
#include "widgets/application.h"

namespace mavek::win32 {
namespace {

// The object behind each window of ours, and each form's density, kept in the process: they
// are looked up for every message a window handles, and a window property would be read
// through the window server each time.
struct Bindings {
  std::mutex mutex;
  std::unordered_map<HWND, WinControl*> objects;
  std::unordered_map<HWND, int> formDpi;
};
Bindings& Bound() {
  static Bindings bindings;
  return bindings;
}

// The procedure each class of ours passes on to, by class atom.
std::map<ATOM, WNDPROC>& BaseProcs() {
  static std::map<ATOM, WNDPROC> procs;
  return procs;
}

// Whether a window has anything outside its client area: a frame, an edge or a scroll bar.
bool HasNonClientArea(HWND hwnd) {
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

WNDPROC BaseProcOf(HWND hwnd) {
  const auto& procs = BaseProcs();
  auto it = procs.find(static_cast<ATOM>(GetClassWord(hwnd, GCW_ATOM)));
  return it == procs.end() ? DefWindowProcW : it->second;
}

}  // namespace

Bounds ScaleBounds(const Bounds& b, int dpi) {
  return {Scale(b.left, dpi), Scale(b.top, dpi), Scale(b.width, dpi), Scale(b.height, dpi)};
}

std::u16string WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return U16(text.c_str());
}

int DpiOf(HWND hwnd) {
  if (!hwnd) return static_cast<int>(GetDpiForSystem());
  // The form's density, which it changes together with its layout.
  if (HWND root = GetAncestor(hwnd, GA_ROOT)) {
    Bindings& b = Bound();
    const std::lock_guard lock(b.mutex);
    if (auto it = b.formDpi.find(root); it != b.formDpi.end()) return it->second;
  }
  const UINT dpi = GetDpiForWindow(hwnd);
  return dpi ? static_cast<int>(dpi) : static_cast<int>(GetDpiForSystem());
}

void SetFormDpi(HWND form, int dpi) {
  Bindings& b = Bound();
  const std::lock_guard lock(b.mutex);
  if (dpi == 0) b.formDpi.erase(form);
  else b.formDpi[form] = dpi;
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
  return it->second.get();
}

SIZE TextSize(HFONT font, const std::u16string& text) {
  // A memory context of the thread's own measures as the screen does, without borrowing
  // the screen's from the window server each time.
  static thread_local const ScopedMemDC measuring(CreateCompatibleDC(nullptr));
  const HDC dc = measuring.get();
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

void Invalidate(HWND window, bool erase) {
  if (window && IsWindowVisible(window)) InvalidateRect(window, nullptr, erase);
}

UINT OffViewFlags(HWND window) { return IsWindowVisible(window) ? 0 : SWP_NOREDRAW | SWP_DEFERERASE; }

WinControl::~WinControl() {
  if (hwnd_ && IsWindow(hwnd_)) {
    HWND h = hwnd_;
    Detach();
    DestroyWindow(h);
  }
}

WinControl* WinControl::From(HWND hwnd) {
  if (!hwnd) return nullptr;
  Bindings& b = Bound();
  const std::lock_guard lock(b.mutex);
  auto it = b.objects.find(hwnd);
  return it == b.objects.end() ? nullptr : it->second;
}

void WinControl::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  base_ = BaseProcOf(hwnd);
  Bindings& b = Bound();
  const std::lock_guard lock(b.mutex);
  b.objects[hwnd] = this;
}

void WinControl::Detach() {
  if (watcher_ && hwnd_) std::exchange(watcher_, nullptr)->Forget(hwnd_);
  if (hwnd_) {
    Bindings& b = Bound();
    const std::lock_guard lock(b.mutex);
    b.objects.erase(hwnd_);
  }
  hwnd_ = nullptr;
}

LRESULT CALLBACK WinControl::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WinControl* self = msg == WM_NCCREATE
                         ? static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams)
                         : From(hwnd);
  if (!self) return CallWindowProcW(BaseProcOf(hwnd), hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCCREATE:
      self->Attach(hwnd);
      break;
    case WM_NCDESTROY: {  // the one unbinding rule: the object lets go, the system finishes
      if (self->watcher_) std::exchange(self->watcher_, nullptr)->Forget(hwnd);
      Guarded([&] { return self->Unbinding(), LRESULT{0}; });
      const WNDPROC base = self->base_;
      self->Detach();
      return CallWindowProcW(base, hwnd, msg, wp, lp);
    }
    case WM_NCPAINT:  // nothing to paint around the client area: no window DC borrowed for it
      if (self->base_ == DefWindowProcW && !HasNonClientArea(hwnd)) return 0;
      break;
    default:  // a control that is Accessible answers assistive tools before its own handling
      if (!IsAccessibleMessage(msg)) break;
      if (auto* speaker = dynamic_cast<Accessible*>(self)) {
        LRESULT result = 0;
        if (Guarded([&] { return LRESULT{speaker->AnswerMessage(msg, wp, lp, result)}; })) return result;
      }
      break;
  }
  FocusWatcher* const watcher = msg == WM_SETFOCUS ? self->watcher_ : nullptr;
  const LRESULT result = Guarded([&] { return self->Handle(msg, wp, lp); });
  if (watcher) Guarded([&] { return watcher->FocusArrived(hwnd), LRESULT{0}; });
  return result;
}

bool WinControl::Reflect(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

// Redrawn only while on view (see Invalidate).
void WinControl::ApplyDpi(int dpi) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(fontDesign_, dpi)), IsWindowVisible(hwnd_));
}

void WinControl::SetFontDesign(const FontDesign& font) {
  fontDesign_ = font;
  if (hwnd_) ApplyDpi(DpiOf(hwnd_));
}

void RegisterClassOnce(const ClassDesign& design) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(instance, design.name, &wc)) return;
  WNDPROC base = DefWindowProcW;
  if (design.base) {
    // A superclass: the system class's extra bytes and defaults, our procedure first.
    GetClassInfoExW(nullptr, design.base, &wc);
    base = wc.lpfnWndProc;
    wc.style &= ~CS_GLOBALCLASS;
  } else {
    wc.style = design.style;
    wc.hCursor = design.cursor ? design.cursor : LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = design.icon;
  }
  wc.lpfnWndProc = WinControl::WndProc;
  wc.hInstance = instance;
  wc.lpszClassName = design.name;
  if (const ATOM atom = RegisterClassExW(&wc)) BaseProcs()[atom] = base;
}

HWND CreateChild(const wchar_t* cls, const std::u16string& text, DWORD style, DWORD exStyle, HWND parent, int id,
                 const Bounds& design, WinControl* self) {
  const Bounds b = ScaleBounds(design, DpiOf(parent));
  return CreateWindowExW(exStyle, cls, W(text), style | WS_CHILD, b.left, b.top, b.width, b.height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), self);
}

}  // namespace mavek::win32

#include "widgets/form.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"
#include "widgets/application.h"

namespace mavek::win32 {
namespace {

// The thread's visible, enabled top-level windows other than the modal one, and its owner,
// now disabled.
std::vector<HWND> DisableOtherWindows(HWND modal, HWND owner) {
  struct Walk {
    HWND modal;
    std::vector<HWND> disabled;
  } walk{modal, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM lp) -> BOOL {
        auto* walk = reinterpret_cast<Walk*>(lp);
        // Windows already disabled are left out, so the end of the modal run does not enable them
        // by mistake.
        if (w != walk->modal && IsWindowVisible(w) && IsWindowEnabled(w)) walk->disabled.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  // The walk misses an owner that is hidden or belongs to another thread.
  if (owner && IsWindowEnabled(owner) && std::find(walk.disabled.begin(), walk.disabled.end(), owner) == walk.disabled.end())
    walk.disabled.push_back(owner);
  for (HWND w : walk.disabled) EnableWindow(w, FALSE);
  return walk.disabled;
}

// A size at one density at another, by way of its design size, so that moving between
// densities never drifts.
int Rescale(int v, int from, int to) { return Scale(MulDiv(v, kDesignDpi, from), to); }

// Child windows of our containers, their rectangles in their parent's client pixels.
void ScaleChildren(HWND parent, int from, int to) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    // GetWindowRect answers in screen pixels, while SetWindowPos takes a child's place in its
    // parent's client pixels.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(c, nullptr, Rescale(r.left, from, to), Rescale(r.top, from, to), Rescale(r.right - r.left, from, to),
                 Rescale(r.bottom - r.top, from, to), SWP_NOZORDER | SWP_NOACTIVATE);
    // The inner windows of any other control are left to that control.
    if (Container::FromWindow(c)) ScaleChildren(c, from, to);
  }
}

// The window menu's own commands: below the system's (0xF000 and up), their low four bits
// clear, as the system uses those.
constexpr UINT kFirstWindowCommand = 0x1000, kWindowCommandStep = 0x10;

BOOL CALLBACK ApplyDpiTo(HWND hwnd, LPARAM dpi) {
  if (WinControl* c = WinControl::From(hwnd)) c->ApplyDpi(static_cast<int>(dpi));
  return TRUE;
}

BOOL CALLBACK RealignIn(HWND hwnd, LPARAM) {
  if (Container* c = Container::FromWindow(hwnd)) c->Realign();
  return TRUE;
}

}  // namespace

Form::Form(const FormDesign& design) : Container(design.color) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce({.name = design.className,
                     .style = design.classStyle,
                     .icon = design.programIcon ? LoadIconW(instance, MAKEINTRESOURCEW(1)) : nullptr});
  // The pointer travels as void*, so it is cast to WinControl first: with several bases, that
  // address can differ from the Form's.
  CreateWindowExW(design.exStyle, design.className, W(design.caption), design.style, CW_USEDEFAULT, CW_USEDEFAULT,
                  design.width, design.height, design.owner, nullptr, instance, static_cast<WinControl*>(this));
  // The density is known only once the window stands on a monitor, so the design size used above
  // is corrected by SizeForDpi. Zero means the call failed.
  dpi_ = static_cast<int>(GetDpiForWindow(hwnd_));
  if (dpi_ == 0) dpi_ = kDesignDpi;
  SetFormDpi(hwnd_, dpi_);
  SizeForDpi(design);
}

// The derived part is gone by now, so messages sent here no longer reach its overrides. A derived
// form that needs them calls Destroy earlier, and this call then finds no window.
Form::~Form() { Destroy(); }

void Form::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

Form* Form::Of(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  return root ? dynamic_cast<Form*>(WinControl::From(root)) : nullptr;
}

void Form::SizeForDpi(const FormDesign& design) {
  // The client area is what scales; the frame is the system's at each density.
  const DWORD style = GetWindowLongW(hwnd_, GWL_STYLE), ex = GetWindowLongW(hwnd_, GWL_EXSTYLE);
  // Stays zero when the design gives the client area. Otherwise, with a frame of say 16 by 39, a
  // design of 416 by 339 has a client area of 400 by 300, which becomes 600 by 450 at 144 DPI
  // before that density's frame is added.
  RECT frame96{0, 0, 0, 0};
  if (design.outerSize) AdjustWindowRectExForDpi(&frame96, style, FALSE, ex, kDesignDpi);
  const int clientW = design.width - (frame96.right - frame96.left);
  const int clientH = design.height - (frame96.bottom - frame96.top);
  RECT r{0, 0, Scale(clientW, dpi_), Scale(clientH, dpi_)};
  AdjustWindowRectExForDpi(&r, style, FALSE, ex, static_cast<UINT>(dpi_));
  SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(hwnd_));
}

void Form::CenterOnDesktop() {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(hwnd_));
}

void Form::Created() {
  // Until this is set, WM_SIZE does not run OnResize, so the handler never meets a form whose
  // controls are still being made.
  created_ = true;
  Realign();
  if (OnResize) OnResize(this);
  if (OnCreate) OnCreate();
}

void Form::AddFocusable(HWND window, ui::Control& control, bool tabStop) {
  focusables_[window] = &control;
  if (tabStop) tabOrder_.emplace_back(window, &control);
  // Our own controls tell the form themselves. A system window (the text part of a combo
  // box) is watched through a subclass, whose every message reads a window property: a
  // trip to the window server that our controls' messages are spared.
  if (WinControl* ours = WinControl::From(window)) ours->WatchFocus(this);
  else SetWindowSubclass(window, FocusSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Form::FocusSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  // The last message a window gets: the form drops its pointers to the window before the handle
  // goes stale.
  if (msg == WM_NCDESTROY) {
    reinterpret_cast<Form*>(ref)->Forget(hwnd);
    RemoveWindowSubclass(hwnd, FocusSubclass, 1);
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  // The window does its own focus work before the form reacts.
  const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
  if (msg == WM_SETFOCUS) Guarded([&] { return reinterpret_cast<Form*>(ref)->FocusArrived(hwnd), 0; });
  return r;
}

void Form::Forget(HWND window) {
  focusables_.erase(window);
  std::erase_if(tabOrder_, [window](const auto& e) { return e.first == window; });
  if (savedFocus_ == window) savedFocus_ = nullptr;
}

void Form::FocusArrived(HWND window) {
  auto it = focusables_.find(window);
  if (it != focusables_.end()) focus_.MoveTo(it->second);
}

void Form::SelectNext(bool forward) {
  const int n = static_cast<int>(tabOrder_.size());
  if (n == 0) return;
  HWND focus = GetFocus();
  ui::Control* current = nullptr;
  // The focus may be in an inner window of a control, so the walk climbs to the nearest registered
  // one.
  for (HWND h = focus; h && h != hwnd_; h = GetParent(h)) {
    if (auto it = focusables_.find(h); it != focusables_.end()) {
      current = it->second;
      break;
    }
  }
  // With no current control, forward begins at entry 0 and backward at the last: for n = 3, -1 + 1
  // gives 0, and 0 - 1 gives 2.
  int start = forward ? -1 : 0;
  for (int i = 0; i < n; ++i) {
    if (tabOrder_[i].second == current) start = i;
  }
  for (int k = 1; k <= n; ++k) {
    // C++ keeps the sign of a negative remainder, hence the added n. At k = n the search is back
    // where it began, so it ends even if no entry can take the focus.
    const int i = ((start + (forward ? k : -k)) % n + n) % n;
    HWND h = tabOrder_[i].first;
    if (IsWindowVisible(h) && IsWindowEnabled(h) && (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP)) {
      ::SetFocus(h);
      return;
    }
  }
}

void Form::DropFiles(HDROP drop) {
  static auto* const query = SystemFunction<decltype(::DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
  static auto* const finish = SystemFunction<decltype(::DragFinish)>(L"shell32.dll", "DragFinish");
  std::vector<std::u16string> paths;
  // The index 0xFFFFFFFF asks for the number of files. Without the function the count is 0 and the
  // loop never calls it.
  const UINT count = query ? query(drop, 0xFFFFFFFF, nullptr, 0) : 0;
  for (UINT i = 0; i < count; ++i) {
    // The length comes without the terminator, so a path of 8 characters gets a buffer of 9 and is
    // then cut back to 8.
    std::wstring path(query(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(query(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(U16(path.c_str()));
  }
  if (finish) finish(drop);  // the shell's memory is given back before any message of the load shows
  if (OnDropFiles && !paths.empty()) OnDropFiles(this, paths);
}

std::u16string Form::Caption() const { return WindowText(hwnd_); }

// Also while a playback handles no messages: the frame is repainted here and now.
void Form::SetCaption(const std::u16string& caption) {
  SetWindowTextW(hwnd_, W(caption));
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void Form::BringToFront() {
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
}

bool Form::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }

void Form::SetWindowMenu(std::vector<ui::MenuItem> items) {
  GetSystemMenu(hwnd_, TRUE);  // the system's menu again, without what was added before
  windowMenu_ = std::move(items);
  if (windowMenu_.empty()) return;
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (size_t i = 0; i < windowMenu_.size(); ++i) {
    const ui::MenuItem& item = windowMenu_[i];
    if (item.text.empty()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::u16string text = item.shortcut.empty() ? item.text : item.text + u"\t" + item.shortcut;
    AppendMenuW(menu, MF_STRING, kFirstWindowCommand + kWindowCommandStep * i, W(text));
  }
}

bool Form::PreviewKey(WPARAM key) {
  if (!OnKeyDown) return false;
  const auto held = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
  uint16_t k = static_cast<uint16_t>(key);
  OnKeyDown(this, k, ui::ShiftState{held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)});
  return k == 0;
}

void Form::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  if (modal_) {
    // Only ends the loop in ShowModal, which enables the other windows before it hides the form.
    modalResult_ = 2;
  } else if (OnClose) {
    OnClose();
  } else {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

int Form::ShowModal() {
  if (!hwnd_) return 2;
  // Read before the other windows are disabled and this one is shown, which changes the active
  // window.
  const HWND active = GetActiveWindow(), owner = GetWindow(hwnd_, GW_OWNER);
  const std::vector<HWND> disabled = DisableOtherWindows(hwnd_, owner);
  modal_ = true;
  modalResult_ = 0;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  while (modalResult_ == 0) {
    if (!Application::HandleMessage()) modalResult_ = 2;  // WM_QUIT, put back for the outer loop
  }
  modal_ = false;
  // Enabled again before the form hides, so that the activation returns to them.
  for (HWND w : disabled) EnableWindow(w, TRUE);
  // The run may have ended because the window was destroyed.
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
  if (active && IsWindow(active) && active != hwnd_) SetActiveWindow(active);
  else if (owner) SetActiveWindow(owner);
  return modalResult_;
}

void Form::OnActivate(WPARAM wp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // Only a child is remembered; with the focus on the form itself, the earlier choice stands.
    if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
    return;
  }
  if (HIWORD(wp)) return;  // minimized
  if (savedFocus_ && IsWindow(savedFocus_) && IsWindowVisible(savedFocus_)) {
    ::SetFocus(savedFocus_);
    return;
  }
  for (auto& [h, control] : tabOrder_) {
    if (IsWindowVisible(h) && IsWindowEnabled(h) && (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP)) {
      ::SetFocus(h);
      return;
    }
  }
  ::SetFocus(hwnd_);
}

void Form::OnDpiChanged(int dpi, const RECT& suggested) {
  const int old = dpi_;
  dpi_ = dpi;
  SetFormDpi(hwnd_, dpi);
  // Children are scaled from the old density while the form still has its old size; the alignment
  // below then fits them to the new one.
  if (old != dpi) ScaleChildren(hwnd_, old, dpi);
  EnumChildWindows(hwnd_, ApplyDpiTo, dpi);
  DpiChanged(dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Realign();
  // Outer containers come before inner ones, whose size depends on them.
  EnumChildWindows(hwnd_, RealignIn, 0);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT Form::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (auto it = messages_.find(msg); it != messages_.end()) return it->second(wp, lp);
  LRESULT result = 0;
  if (HandleContainerMessage(msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_SIZE:
      if (created_ && OnResize) OnResize(this);
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SYSCOMMAND: {
      const UINT command = static_cast<UINT>(wp & 0xFFF0);
      if (command >= kFirstWindowCommand && command < kFirstWindowCommand + kWindowCommandStep * windowMenu_.size()) {
        const ui::MenuItem& item = windowMenu_[(command - kFirstWindowCommand) / kWindowCommandStep];
        if (item.run) item.run();
        return 0;
      }
      break;
    }
    case WM_DROPFILES:
      DropFiles(reinterpret_cast<HDROP>(wp));
      return 0;
    case WM_ACTIVATE:
      OnActivate(wp);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_DESTROY:
      if (OnDestroy) OnDestroy();
      return 0;
  }
  return PassOn(msg, wp, lp);
}

void Form::Unbinding() {
  SetFormDpi(hwnd_, 0);
  // Without a result the loop in ShowModal would go on waiting; one already chosen is kept.
  if (modal_ && modalResult_ == 0) modalResult_ = 2;  // destroyed during its modal run
}

}  // namespace mavek::win32

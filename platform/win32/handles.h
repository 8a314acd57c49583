// The typed owners of Win32 handles, and scopes for device contexts and their selection.
// Copies deleted.
#pragma once
#include <windows.h>

#include <utility>

namespace mavek::win32 {

// The owner of one handle; its policy says which value is empty and how a handle is closed,
// one policy per kind of handle. A policy may carry what closes the handle (a seam that
// tests replace); it moves with the handle.
template <class Policy>
class UniqueHandle {
 public:
  using H = typename Policy::Handle;
  UniqueHandle() = default;
  explicit UniqueHandle(H h, Policy policy = {}) : policy_(policy), h_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& o) noexcept : policy_(o.policy_), h_(std::exchange(o.h_, Policy::Empty())) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) {
      reset();
      policy_ = o.policy_;
      h_ = std::exchange(o.h_, Policy::Empty());
    }
    return *this;
  }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != Policy::Empty(); }
  // Closes the handle held, if any, and holds h, closed as the one before.
  void reset(H h = Policy::Empty()) {
    if (h_ != Policy::Empty()) policy_.Close(h_);
    h_ = h;
  }
  H release() { return std::exchange(h_, Policy::Empty()); }

 private:
  [[no_unique_address]] Policy policy_{};
  H h_ = Policy::Empty();
};

// Handles that are empty when null, closed by one function.
template <class H, auto CloseFunction>
struct ClosedBy {
  using Handle = H;
  static H Empty() { return H{}; }
  static void Close(H h) { CloseFunction(h); }
};

// File handles, which CreateFile leaves INVALID_HANDLE_VALUE on failure.
struct FilePolicy {
  using Handle = HANDLE;
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};

template <class H>
BOOL WINAPI DeleteGdiObject(H o) {
  return DeleteObject(o);
}

using ScopedKernelObject = UniqueHandle<ClosedBy<HANDLE, CloseHandle>>;  // events, threads, timers, processes, tokens
using ScopedFile = UniqueHandle<FilePolicy>;
using ScopedHook = UniqueHandle<ClosedBy<HHOOK, UnhookWindowsHookEx>>;
using ScopedGdiObj = UniqueHandle<ClosedBy<HGDIOBJ, DeleteGdiObject<HGDIOBJ>>>;
using ScopedBrush = UniqueHandle<ClosedBy<HBRUSH, DeleteGdiObject<HBRUSH>>>;
using ScopedFont = UniqueHandle<ClosedBy<HFONT, DeleteGdiObject<HFONT>>>;
using ScopedMemDC = UniqueHandle<ClosedBy<HDC, DeleteDC>>;
using ScopedIcon = UniqueHandle<ClosedBy<HICON, DestroyIcon>>;
using ScopedMenu = UniqueHandle<ClosedBy<HMENU, DestroyMenu>>;
using ScopedWindow = UniqueHandle<ClosedBy<HWND, DestroyWindow>>;  // a window of our own that no control owns
using ScopedGlobal = UniqueHandle<ClosedBy<HGLOBAL, GlobalFree>>;  // until the clipboard takes it
using ScopedKey = UniqueHandle<ClosedBy<HKEY, RegCloseKey>>;       // a registry key opened or created
// A COM object's reference, given back by Release.
template <class T>
struct ComPolicy {
  using Handle = T*;
  static T* Empty() { return nullptr; }
  static void Close(T* p) { p->Release(); }
};
template <class T>
using ScopedCom = UniqueHandle<ComPolicy<T>>;

// Memory that the system allocates for the caller (FormatMessage, CommandLineToArgvW).
template <class T>
using ScopedLocal = UniqueHandle<ClosedBy<T*, LocalFree>>;

// Scopes that give back what they borrowed: a device context, a paint, a selection.

// GetDC or GetWindowDC (the whole window, frame included), and ReleaseDC.
template <auto Get>
class BorrowedDC {
 public:
  explicit BorrowedDC(HWND hwnd) : hwnd_(hwnd), dc_(Get(hwnd)) {}
  ~BorrowedDC() { ReleaseDC(hwnd_, dc_); }
  BorrowedDC(const BorrowedDC&) = delete;
  BorrowedDC& operator=(const BorrowedDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};
using ScopedGetDC = BorrowedDC<GetDC>;
using ScopedWindowDC = BorrowedDC<GetWindowDC>;

// BeginPaint / EndPaint pair.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~ScopedPaint() { EndPaint(hwnd_, &ps_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  operator HDC() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// SelectObject that puts the previous object back.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~ScopedSelect() { SelectObject(dc_, old_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace mavek::win32

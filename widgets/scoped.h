// RAII for Win32 handles, device contexts, GDI objects and their selection. Copies deleted.
#pragma once
#include <windows.h>

#include <utility>

namespace mavek::win32 {

// Owns one handle and passes it to Close on destruction, reset or move assignment. Invalid marks
// the empty state: it is never closed, and it is what release and a move leave behind.
template <class H, BOOL(WINAPI* Close)(H), H Invalid = H{}>
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(H h) : h_(h) {}
  ~ScopedHandle() { reset(); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ScopedHandle(ScopedHandle&& o) noexcept : h_(std::exchange(o.h_, Invalid)) {}
  ScopedHandle& operator=(ScopedHandle&& o) noexcept {
    // Without this test, moving an object onto itself would close its handle and leave it empty.
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, Invalid);
    }
    return *this;
  }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != Invalid; }
  // The old handle is closed before the new one is stored, so h must not be the handle already
  // held.
  void reset(H h = Invalid) {
    if (h_ != Invalid) Close(h_);
    h_ = h;
  }
  // The caller takes over closing the handle.
  H release() { return std::exchange(h_, Invalid); }

 private:
  H h_ = Invalid;
};

// Gives DeleteObject the exact signature Close needs for each handle type, as it takes the general
// HGDIOBJ itself.
template <class H>
BOOL WINAPI DeleteGdiObject(H o) {
  return DeleteObject(o);
}

using ScopedGdiObj = ScopedHandle<HGDIOBJ, DeleteGdiObject<HGDIOBJ>>;
using ScopedBrush = ScopedHandle<HBRUSH, DeleteGdiObject<HBRUSH>>;
using ScopedFont = ScopedHandle<HFONT, DeleteGdiObject<HFONT>>;
using ScopedMemDC = ScopedHandle<HDC, DeleteDC>;
using ScopedIcon = ScopedHandle<HICON, DestroyIcon>;

// GetDC / ReleaseDC pair.
class ScopedGetDC {
 public:
  explicit ScopedGetDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  // ReleaseDC must run on the thread that called GetDC, so the object should stay on one thread.
  ~ScopedGetDC() { ReleaseDC(hwnd_, dc_); }
  ScopedGetDC(const ScopedGetDC&) = delete;
  ScopedGetDC& operator=(const ScopedGetDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// GetWindowDC / ReleaseDC pair: the whole window, frame included.
class ScopedWindowDC {
 public:
  // The origin is the window's top left corner, not the client area's.
  explicit ScopedWindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetWindowDC(hwnd)) {}
  ~ScopedWindowDC() { ReleaseDC(hwnd_, dc_); }
  ScopedWindowDC(const ScopedWindowDC&) = delete;
  ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint / EndPaint pair.
class ScopedPaint {
 public:
  // For use while handling WM_PAINT: BeginPaint clears the update region, without which Windows
  // would keep sending the message.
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
  // Declare this after the context and the object it selects: destruction then runs in reverse,
  // and the object is out of the context before it is deleted.
  ~ScopedSelect() { SelectObject(dc_, old_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace mavek::win32

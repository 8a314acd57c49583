// The owners of handles: the empty value, resets, releases and moves, first with a policy that
// logs its closes, then with the system's own handles and the file seam's.
#include "platform/win32/handles.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_disk.h"
#include "platform/win32/file_api.h"

namespace mavek::win32 {
namespace {

// Handles are numbers; 0 is empty. Each owner's policy names the log its closes go to, so a
// close that goes through the wrong policy shows.
struct LoggedPolicy {
  using Handle = int;
  std::vector<int>* log = nullptr;
  static int Empty() { return 0; }
  void Close(int h) const { log->push_back(h); }
};
using Logged = UniqueHandle<LoggedPolicy>;
using Closes = std::vector<int>;

TEST(HandleOwner, TheEmptyValueIsNeverClosed) {
  Closes log;
  {
    Logged none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), 0);
    Logged empty(0, {&log});
    EXPECT_FALSE(empty);
    empty.reset();
    empty.reset(0);
    EXPECT_EQ(empty.release(), 0);
  }
  EXPECT_EQ(log, Closes{});
}

TEST(HandleOwner, AResetClosesTheHandleHeldOnceAndHoldsTheNext) {
  Closes log;
  {
    Logged h(7, {&log});
    EXPECT_TRUE(h);
    h.reset(8);
    EXPECT_EQ(log, Closes{7});
    EXPECT_EQ(h.get(), 8);
    h.reset();
    EXPECT_EQ(log, (Closes{7, 8}));
    EXPECT_FALSE(h);
    h.reset(9);
  }
  EXPECT_EQ(log, (Closes{7, 8, 9}));  // the last one at the owner's end
}

TEST(HandleOwner, AReleasedHandleIsTheCallersAndNotClosed) {
  Closes log;
  {
    Logged h(5, {&log});
    EXPECT_EQ(h.release(), 5);
    EXPECT_FALSE(h);
  }
  EXPECT_EQ(log, Closes{});
}

// A move takes the handle with the policy that closes it, and leaves the source empty.
TEST(HandleOwner, AMoveTakesTheHandleAndItsPolicy) {
  Closes first, second;
  {
    Logged a(1, {&first});
    Logged b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), 1);
    Logged c(2, {&second});
    c = std::move(b);  // c's own handle goes through its own policy
    EXPECT_EQ(second, Closes{2});
    EXPECT_FALSE(b);
    EXPECT_EQ(c.get(), 1);
    auto& self = c;
    c = std::move(self);
    EXPECT_EQ(c.get(), 1);
    EXPECT_EQ(first, Closes{});
  }
  EXPECT_EQ(first, Closes{1});
  EXPECT_EQ(second, Closes{2});
}

// Each kind of the system's handles is closed by its owner, and only once.
TEST(HandleOwner, TheSystemsHandlesAreClosedByTheirOwners) {
  ScopedMenu menu(CreatePopupMenu());
  const HMENU m = menu.get();
  ASSERT_TRUE(IsMenu(m));
  ScopedMenu moved(std::move(menu));
  EXPECT_FALSE(menu);
  EXPECT_TRUE(IsMenu(m));
  moved.reset();
  EXPECT_FALSE(IsMenu(m));

  ScopedWindow window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  const HWND w = window.get();
  ASSERT_TRUE(IsWindow(w));
  window.reset();
  EXPECT_FALSE(IsWindow(w));

  ScopedKernelObject event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE e = event.get();
  DWORD flags = 0;
  ASSERT_TRUE(GetHandleInformation(e, &flags));
  event.reset();
  EXPECT_FALSE(GetHandleInformation(e, &flags));

  HKEY k = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &k), ERROR_SUCCESS);
  ScopedKey key(k);
  const auto readKey = [&] {
    return RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr);
  };
  ASSERT_EQ(readKey(), ERROR_SUCCESS);
  key.reset();
  EXPECT_EQ(readKey(), ERROR_INVALID_HANDLE);

  // A file handle that CreateFile failed to give is empty, as is every owner made without one.
  EXPECT_FALSE(ScopedFile(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(ScopedFile());
  EXPECT_FALSE(ScopedGlobal());
  EXPECT_FALSE(ScopedKey());
  EXPECT_FALSE(ScopedLocal<wchar_t>());

  // Memory the system hands over: the owner frees it; released, the caller does.
  ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, 16));
  ASSERT_TRUE(block);
  EXPECT_EQ(GlobalSize(block.get()), 16u);
  const HGLOBAL released = block.release();
  EXPECT_EQ(GlobalFree(released), nullptr);  // still allocated: freed here once
  ScopedLocal<wchar_t> text(static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, 16)));
  ASSERT_TRUE(text);
  EXPECT_EQ(LocalSize(text.get()), 16u);
  EXPECT_EQ(LocalFree(text.release()), nullptr);
}

// The file seam's handles close through the seam that opened them, once, wherever the owner
// has moved; a failed open gives an empty owner that closes nothing.
TEST(HandleOwner, TheFileSeamsHandlesCloseThroughTheSeam) {
  test::FakeDisk disk, other;
  disk.files[L"C:\\q.que"];
  {
    ApiFile file = disk.Open(L"C:\\q.que", GENERIC_READ, 0, OPEN_EXISTING, 0);
    ASSERT_TRUE(file);
    EXPECT_EQ(disk.OpenHandles(), 1);
    ApiFile moved(std::move(file));
    EXPECT_FALSE(file);
    ApiFile elsewhere = other.Open(L"C:\\none.que", GENERIC_READ, 0, OPEN_EXISTING, 0);
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(other.LastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    elsewhere = std::move(moved);
    EXPECT_EQ(other.LastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));  // nothing was closed there
    EXPECT_EQ(disk.OpenHandles(), 1);
    elsewhere.reset(disk.CreateFileW(L"C:\\q.que", GENERIC_READ, 0, OPEN_EXISTING, 0));
    EXPECT_EQ(disk.OpenHandles(), 1);  // the first closed, the second held
  }
  EXPECT_EQ(disk.OpenHandles(), 0);
  EXPECT_EQ(other.OpenHandles(), 0);
}

}  // namespace
}  // namespace mavek::win32

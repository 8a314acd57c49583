/*
 * Passes file calls straight to the system, fixing the arguments callers don't choose, and turns
 * the calls that fill a buffer into ones that return a string, empty on failure.
 */
#include "platform/win32/file_api.h"

#include <vector>

namespace mavek::win32 {
namespace {

class SystemFiles : public FileApi {
 public:
  HANDLE CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) override {
    return ::CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
  }
  // Without an OVERLAPPED the read starts at the file pointer and advances it; for a nonzero n,
  // success with *got at 0 means the end of the file.
  BOOL ReadFile(HANDLE h, void* buffer, DWORD n, DWORD* got) override { return ::ReadFile(h, buffer, n, got, nullptr); }
  BOOL WriteFile(HANDLE h, const void* data, DWORD n, DWORD* put) override {
    return ::WriteFile(h, data, n, put, nullptr);
  }
  BOOL SetFilePointerEx(HANDLE h, LONGLONG offset, DWORD method) override {
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return ::SetFilePointerEx(h, to, nullptr, method);
  }
  BOOL SetEndOfFile(HANDLE h) override { return ::SetEndOfFile(h); }
  BOOL FlushFileBuffers(HANDLE h) override { return ::FlushFileBuffers(h); }
  BOOL CloseHandle(HANDLE h) override { return ::CloseHandle(h); }
  DWORD GetFileAttributesW(const std::wstring& path) override { return ::GetFileAttributesW(path.c_str()); }
  BOOL SetFileAttributesW(const std::wstring& path, DWORD attributes) override {
    return ::SetFileAttributesW(path.c_str(), attributes);
  }
  std::wstring GetFullPathNameW(const std::wstring& path) override {
    const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    std::vector<wchar_t> out(n);
    // n counts the terminating null, len does not: C:\a gives n = 5, then len = 4. A len of n or
    // more means the path outgrew the buffer between the calls.
    const DWORD len = ::GetFullPathNameW(path.c_str(), n, out.data(), nullptr);
    return len == 0 || len >= n ? std::wstring() : std::wstring(out.data(), len);
  }
  std::wstring GetFinalPathNameByHandleW(HANDLE h) override {
    const DWORD n = ::GetFinalPathNameByHandleW(h, nullptr, 0, 0);
    if (n == 0) return {};
    std::vector<wchar_t> out(n + 1);
    const DWORD len = ::GetFinalPathNameByHandleW(h, out.data(), n + 1, 0);
    return len == 0 || len > n ? std::wstring() : std::wstring(out.data(), len);
  }
  std::wstring GetTempFileNameW(const std::wstring& folder, const std::wstring& prefix) override {
    wchar_t out[MAX_PATH];
    // The 0 makes the system pick an unused name and create the file; another number would only
    // build the name.
    return ::GetTempFileNameW(folder.c_str(), prefix.c_str(), 0, out) ? std::wstring(out) : std::wstring();
  }
  BOOL MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags) override {
    return ::MoveFileExW(from.c_str(), to.c_str(), flags);
  }
  BOOL DeleteFileW(const std::wstring& path) override { return ::DeleteFileW(path.c_str()); }
  // The code is kept per thread and later calls may overwrite it, so read it before any cleanup.
  DWORD LastError() override { return ::GetLastError(); }
};

}  // namespace

FileApi& SystemFileApi() {
  // Built on first use and kept until the program ends, so callers may store the reference.
  static SystemFiles files;
  return files;
}

}  // namespace mavek::win32

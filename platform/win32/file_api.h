// The Win32 file calls a save makes, behind an interface so that tests can play a disk
// that Wine cannot: a path limit, a read-only file refused to an administrator, a folder
// without the right to create files. Each call answers as its Win32 namesake does, and
// LastError() gives the code of the last one that failed.
#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/handles.h"

namespace mavek::win32 {

class FileApi;

// A handle that the seam opened, closed through it.
struct ApiFilePolicy {
  using Handle = HANDLE;
  FileApi* api = nullptr;
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  void Close(HANDLE h) const;
};
using ApiFile = UniqueHandle<ApiFilePolicy>;

class FileApi {
 public:
  virtual ~FileApi() = default;
  virtual HANDLE CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) = 0;
  virtual BOOL ReadFile(HANDLE h, void* buffer, DWORD n, DWORD* got) = 0;
  virtual BOOL WriteFile(HANDLE h, const void* data, DWORD n, DWORD* put) = 0;
  virtual BOOL SetFilePointerEx(HANDLE h, LONGLONG offset, DWORD method) = 0;
  virtual BOOL SetEndOfFile(HANDLE h) = 0;
  virtual BOOL FlushFileBuffers(HANDLE h) = 0;
  virtual BOOL CloseHandle(HANDLE h) = 0;
  virtual DWORD GetFileAttributesW(const std::wstring& path) = 0;
  virtual BOOL SetFileAttributesW(const std::wstring& path, DWORD attributes) = 0;
  // Empty on failure.
  virtual std::wstring GetFullPathNameW(const std::wstring& path) = 0;
  virtual std::wstring GetFinalPathNameByHandleW(HANDLE h) = 0;
  // Creates an empty file of a new name in the folder and gives its name.
  virtual std::wstring GetTempFileNameW(const std::wstring& folder, const std::wstring& prefix) = 0;
  virtual BOOL MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags) = 0;
  virtual BOOL DeleteFileW(const std::wstring& path) = 0;
  virtual DWORD LastError() = 0;

  // CreateFileW, its handle owned: empty when the call failed.
  ApiFile Open(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    return ApiFile(CreateFileW(path, access, share, disposition, flags), ApiFilePolicy{this});
  }
};

inline void ApiFilePolicy::Close(HANDLE h) const { api->CloseHandle(h); }

// The system's own calls.
FileApi& SystemFileApi();

}  // namespace mavek::win32

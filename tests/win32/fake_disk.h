// A disk in memory behind the Win32 file calls, so that the real save runs against what
// Wine does not show: the path limit of Windows, a read-only file refused even to an
// administrator, a folder where files may be rewritten but not created, a target held
// open by another program, a full disk, a symbolic link.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/win32/file_api.h"

namespace mavek::test {

class FakeDisk : public win32::FileApi {
 public:
  struct File {
    std::string bytes;
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  };
  std::map<std::wstring, File> files;          // by full path, without the long-form prefix
  std::map<std::wstring, std::wstring> links;  // a symbolic link and the file it points at
  std::set<std::wstring> noCreate;             // folders where files may be rewritten but not created
  std::set<std::wstring> heldWithSharing;      // held open by another program, sharing read and write
  std::wstring fullDisk;                       // writes to this file fail past diskRoom bytes
  size_t diskRoom = 0;

  HANDLE CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) override;
  BOOL ReadFile(HANDLE h, void* buffer, DWORD n, DWORD* got) override;
  BOOL WriteFile(HANDLE h, const void* data, DWORD n, DWORD* put) override;
  BOOL SetFilePointerEx(HANDLE h, LONGLONG offset, DWORD method) override;
  BOOL SetEndOfFile(HANDLE h) override;
  BOOL FlushFileBuffers(HANDLE) override { return TRUE; }
  BOOL CloseHandle(HANDLE h) override;
  DWORD GetFileAttributesW(const std::wstring& path) override;
  BOOL SetFileAttributesW(const std::wstring& path, DWORD attributes) override;
  std::wstring GetFullPathNameW(const std::wstring& path) override;
  std::wstring GetFinalPathNameByHandleW(HANDLE h) override;
  std::wstring GetTempFileNameW(const std::wstring& folder, const std::wstring& prefix) override;
  BOOL MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags) override;
  BOOL DeleteFileW(const std::wstring& path) override;
  DWORD LastError() override { return error_; }

  int OpenHandles() const { return static_cast<int>(open_.size()); }

 private:
  struct Opened {
    std::wstring name;
    size_t pos = 0;
  };
  // The file a path names, or none with the error set: a plain path must stay below
  // MAX_PATH, a long-form one must be full.
  std::optional<std::wstring> Name(const std::wstring& path);
  bool Refuse(DWORD code) {
    error_ = code;
    return false;
  }
  std::map<intptr_t, Opened> open_;
  intptr_t nextHandle_ = 0x100;
  int tempsMade_ = 0;
  DWORD error_ = 0;
};

}  // namespace mavek::test

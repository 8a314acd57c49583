/*
 * Keeps files as byte strings in a map keyed by full path and answers file calls from it, with the
 * refusals a test has set up. A path first goes through Name, which checks it and drops the
 * long-form prefix; an opened file then becomes a numbered entry holding its name and position,
 * which reads, writes and truncation share. A refused call stores its code through Refuse, for
 * LastError to return. Checks come before changes, so a refusal leaves the stored files as they
 * were.
 */
#include "fake_disk.h"

#include <algorithm>
#include <cstring>

namespace mavek::test {
namespace {

// "C:\q\ro.que" gives "C:\q", without the final backslash, so folders in noCreate must be written
// that way.
std::wstring Folder(const std::wstring& name) { return name.substr(0, name.find_last_of(L'\\')); }
bool IsFull(const std::wstring& p) { return p.size() >= 3 && p[1] == L':' && p[2] == L'\\'; }

}  // namespace

std::optional<std::wstring> FakeDisk::Name(const std::wstring& path) {
  std::wstring name = path;
  if (path.rfind(L"\\\\?\\", 0) == 0) {
    // Both forms of a path lead to the same key, and the long form skips the length check.
    name = path.substr(4);
  } else if (path.size() >= MAX_PATH) {
    // MAX_PATH is 260 and counts the terminating null, so 259 characters pass and 260 are refused.
    error_ = ERROR_FILENAME_EXCED_RANGE;
    return std::nullopt;
  }
  if (!IsFull(name)) {
    error_ = ERROR_INVALID_NAME;
    return std::nullopt;
  }
  return name;
}

HANDLE FakeDisk::CreateFileW(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD) {
  auto name = Name(path);
  if (!name) return INVALID_HANDLE_VALUE;
  // A link is followed one step, and the checks below then apply to the file it points at.
  if (links.count(*name)) name = links[*name];
  const bool exists = files.count(*name) > 0;
  if (!exists && disposition == OPEN_EXISTING) return Refuse(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  if (exists && disposition == CREATE_NEW) return Refuse(ERROR_FILE_EXISTS), INVALID_HANDLE_VALUE;
  // Only a missing file is refused here; an existing one in the same folder can still be opened
  // for writing.
  if (!exists && noCreate.count(Folder(*name))) return Refuse(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  if (exists && (access & GENERIC_WRITE) && (files[*name].attributes & FILE_ATTRIBUTE_READONLY))
    return Refuse(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  const DWORD readWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
  // The other program already reads and writes, so a new opener must share both or it is turned
  // away.
  if (heldWithSharing.count(*name) && (share & readWrite) != readWrite)
    return Refuse(ERROR_SHARING_VIOLATION), INVALID_HANDLE_VALUE;
  if (disposition == CREATE_ALWAYS) files[*name].bytes.clear();
  // Indexing creates an empty file when there is none and leaves an existing one alone.
  files[*name];
  open_[nextHandle_] = {*name, 0};
  // Numbers are not reused, so a stale handle misses in open_ and at() throws instead of reaching
  // another file.
  return reinterpret_cast<HANDLE>(nextHandle_++);
}

BOOL FakeDisk::ReadFile(HANDLE h, void* buffer, DWORD n, DWORD* got) {
  Opened& o = open_.at(reinterpret_cast<intptr_t>(h));
  const std::string& b = files.at(o.name).bytes;
  *got = static_cast<DWORD>(std::min<size_t>(n, b.size() - std::min(o.pos, b.size())));
  std::memcpy(buffer, b.data() + o.pos, *got);
  o.pos += *got;
  return TRUE;
}

BOOL FakeDisk::WriteFile(HANDLE h, const void* data, DWORD n, DWORD* put) {
  Opened& o = open_.at(reinterpret_cast<intptr_t>(h));
  *put = 0;
  // A write is refused whole, with no part stored: with diskRoom 100, 80 bytes at position 80
  // would end at 160, so the file stays as it was.
  if (o.name == fullDisk && o.pos + n > diskRoom) return Refuse(ERROR_DISK_FULL);
  std::string& b = files.at(o.name).bytes;
  // Writing only lengthens the file; an old tail beyond the new bytes remains until SetEndOfFile
  // cuts it.
  if (b.size() < o.pos + n) b.resize(o.pos + n);
  std::memcpy(b.data() + o.pos, data, n);
  o.pos += n;
  *put = n;
  return TRUE;
}

BOOL FakeDisk::SetFilePointerEx(HANDLE h, LONGLONG offset, DWORD method) {
  if (method != FILE_BEGIN) return Refuse(ERROR_INVALID_PARAMETER);
  open_.at(reinterpret_cast<intptr_t>(h)).pos = static_cast<size_t>(offset);
  return TRUE;
}

BOOL FakeDisk::SetEndOfFile(HANDLE h) {
  Opened& o = open_.at(reinterpret_cast<intptr_t>(h));
  files.at(o.name).bytes.resize(o.pos);
  return TRUE;
}

BOOL FakeDisk::CloseHandle(HANDLE h) { return open_.erase(reinterpret_cast<intptr_t>(h)) ? TRUE : Refuse(ERROR_INVALID_HANDLE); }

DWORD FakeDisk::GetFileAttributesW(const std::wstring& path) {
  auto name = Name(path);
  if (!name) return INVALID_FILE_ATTRIBUTES;
  // The link itself is reported, not its target, unlike in CreateFileW.
  if (links.count(*name)) return FILE_ATTRIBUTE_REPARSE_POINT;
  if (!files.count(*name)) return Refuse(ERROR_FILE_NOT_FOUND), INVALID_FILE_ATTRIBUTES;
  return files[*name].attributes;
}

BOOL FakeDisk::SetFileAttributesW(const std::wstring& path, DWORD attributes) {
  auto name = Name(path);
  if (!name) return FALSE;
  if (!files.count(*name)) return Refuse(ERROR_FILE_NOT_FOUND);
  files[*name].attributes = attributes;
  return TRUE;
}

std::wstring FakeDisk::GetFullPathNameW(const std::wstring& path) {
  return IsFull(path) || path.rfind(L"\\\\", 0) == 0 ? path : L"C:\\work\\" + path;
}

std::wstring FakeDisk::GetFinalPathNameByHandleW(HANDLE h) {
  // The long form lets Name accept the result even at 260 characters or more.
  return L"\\\\?\\" + open_.at(reinterpret_cast<intptr_t>(h)).name;
}

std::wstring FakeDisk::GetTempFileNameW(const std::wstring& folder, const std::wstring& prefix) {
  // The system's own limit: the folder leaves room for a name of 14 characters.
  if (folder.size() > MAX_PATH - 14) return Refuse(ERROR_BUFFER_OVERFLOW), std::wstring();
  const std::wstring path = folder + L"\\" + prefix + std::to_wstring(++tempsMade_) + L".tmp";
  // Going through CreateFileW makes a folder in noCreate refuse temporary files too. The file
  // stays behind empty, as the caller expects its name to be taken.
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, CREATE_NEW, 0);
  if (h == INVALID_HANDLE_VALUE) return {};
  CloseHandle(h);
  return path;
}

BOOL FakeDisk::MoveFileExW(const std::wstring& from, const std::wstring& to, DWORD flags) {
  auto source = Name(from), target = Name(to);
  if (!source || !target) return FALSE;
  if (!files.count(*source)) return Refuse(ERROR_FILE_NOT_FOUND);
  const bool exists = files.count(*target) || links.count(*target);
  if (exists && !(flags & MOVEFILE_REPLACE_EXISTING)) return Refuse(ERROR_ALREADY_EXISTS);
  // Measured under Wine: a file another program holds open, even with sharing, is not replaced.
  if (heldWithSharing.count(*target)) return Refuse(ERROR_ACCESS_DENIED);
  if (files.count(*target) && (files[*target].attributes & FILE_ATTRIBUTE_READONLY)) return Refuse(ERROR_ACCESS_DENIED);
  if (noCreate.count(Folder(*target))) return Refuse(ERROR_ACCESS_DENIED);
  links.erase(*target);  // a link itself is replaced, as the system does
  // The attributes travel with the bytes, so a hidden target becomes as visible as the temporary
  // file that replaces it.
  files[*target] = files[*source];
  files.erase(*source);
  return TRUE;
}

BOOL FakeDisk::DeleteFileW(const std::wstring& path) {
  auto name = Name(path);
  if (!name) return FALSE;
  if (!files.count(*name)) return Refuse(ERROR_FILE_NOT_FOUND);
  if (files[*name].attributes & FILE_ATTRIBUTE_READONLY) return Refuse(ERROR_ACCESS_DENIED);
  files.erase(*name);
  return TRUE;
}

}  // namespace mavek::test

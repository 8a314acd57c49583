#include "platform/win32/file_system_win32.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "core/encoding/decimal.h"
#include "core/errors.h"
#include "platform/win32/file_api.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace mavek::win32 {
namespace {

[[noreturn]] void Fail(const char16_t* what, const std::u16string& path) {
  const DWORD code = GetLastError();
  throw IoError(std::u16string(what) + u" \u00AB" + path + u"\u00BB: " + SystemErrorText(code));
}

class Win32Input : public InputFile {
 public:
  explicit Win32Input(const std::u16string& path)
      : path_(path),
        file_(CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
    if (file_.get() == INVALID_HANDLE_VALUE) Fail(u"Не удалось открыть файл", path_);
  }
  uint64_t Size() override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file_.get(), &size)) Fail(u"Ошибка чтения файла", path_);
    return static_cast<uint64_t>(size.QuadPart);
  }
  size_t Read(void* buffer, size_t n) override {
    auto* p = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < n) {
      DWORD chunk = static_cast<DWORD>(n - done > (1u << 30) ? (1u << 30) : n - done), got = 0;
      if (!ReadFile(file_.get(), p + done, chunk, &got, nullptr)) Fail(u"Ошибка чтения файла", path_);
      if (got == 0) break;  // the end of the file
      done += got;
    }
    return done;
  }
  void Seek(uint64_t offset) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN)) Fail(u"Ошибка чтения файла", path_);
  }

 private:
  std::u16string path_;
  ScopedFile file_;
};

// A path as the user knows it, without the long-form prefix.
std::u16string Shown(const std::wstring& path) {
  std::wstring s = path;
  if (s.rfind(L"\\\\?\\UNC\\", 0) == 0) s = L"\\\\" + s.substr(8);
  else if (s.rfind(L"\\\\?\\", 0) == 0) s = s.substr(4);
  return std::u16string(s.begin(), s.end());
}

std::u16string Quoted(const std::u16string& path) { return u" \u00AB" + path + u"\u00BB"; }

// A full path in the form that lifts the path length limit. Only a full path may carry
// the prefix, so a relative one is made full first.
std::wstring LongForm(const std::wstring& full) {
  if (full.rfind(L"\\\\?\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr size_t kCopyChunk = 1 << 20;

// Saves so that nothing is lost. Normally a temporary file beside the target is written
// whole and moved over it, which keeps the old file whole on any failure. Where that move
// is refused although a plain write would do (another program holds the target open with
// sharing; a folder where files may be rewritten but not created, or that leaves no room
// for a temporary name), the bytes go into the target in place, and a failure then leaves
// either the complete temporary file or the old contents written back.
class Win32Output : public OutputFile {
 public:
  Win32Output(FileApi& api, const std::u16string& path) : api_(api), path_(path) {
    const std::wstring given(path.begin(), path.end());
    const std::wstring full = api_.GetFullPathNameW(given);
    if (full.empty()) Fail(u"Не удалось сохранить файл", path_, api_.LastError());
    target_ = ThroughLink(LongForm(full));
    attributes_ = api_.GetFileAttributesW(target_);
    exists_ = attributes_ != INVALID_FILE_ATTRIBUTES;
    if (exists_) {
      // A file that may not be written (read-only, no right) is refused before anything is made.
      if (!api_.Open(target_, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        Fail(u"Не удалось сохранить файл", path_, api_.LastError());
    }
    const size_t slash = target_.find_last_of(L'\\');
    temp_ = api_.GetTempFileNameW(target_.substr(0, slash), L"mvk");
    if (!temp_.empty()) {
      file_ = api_.Open(temp_, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
      if (file_) return;
      api_.DeleteFileW(temp_);
      temp_.clear();
    }
    OpenInPlace();
  }

  ~Win32Output() override {
    if (done_) return;
    file_.reset();
    if (!temp_.empty()) api_.DeleteFileW(temp_);
    else RestoreOldContents();
  }

  void Write(const void* data, size_t n) override {
    if (!WriteAll(file_.get(), static_cast<const char*>(data), n)) FailWriting(api_.LastError());
  }

  void Commit() override {
    if (temp_.empty()) {
      if (!api_.SetEndOfFile(file_.get()) || !api_.FlushFileBuffers(file_.get())) FailWriting(api_.LastError());
      file_.reset();
      done_ = true;
      return;
    }
    if (!api_.FlushFileBuffers(file_.get())) FailWriting(api_.LastError());
    file_.reset();
    if (api_.MoveFileExW(temp_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      // The move leaves the temporary file's attributes; the user's (hidden, system, ...) come back.
      if (exists_) api_.SetFileAttributesW(target_, attributes_);
      done_ = true;
      return;
    }
    const DWORD refused = api_.LastError();
    if (exists_ && (refused == ERROR_ACCESS_DENIED || refused == ERROR_SHARING_VIOLATION)) {
      ApiFile target = api_.Open(target_, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
      if (target) return CopyTempInPlace(std::move(target));
    }
    api_.DeleteFileW(temp_);
    done_ = true;
    Fail(u"Не удалось сохранить файл", path_, refused);
  }

 private:
  [[noreturn]] static void Fail(const char16_t* what, const std::u16string& path, DWORD code,
                                const std::u16string& after = {}) {
    throw IoError(std::u16string(what) + Quoted(path) + u": " + SystemErrorText(code) + after);
  }

  // A symbolic link is saved through to its file, and stays a link.
  std::wstring ThroughLink(const std::wstring& path) {
    const ApiFile h = api_.Open(path, 0, kShareAll | FILE_SHARE_DELETE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!h) return path;
    std::wstring final = api_.GetFinalPathNameByHandleW(h.get());
    return final.empty() ? path : final;
  }

  // The plain write: the old bytes are kept in memory to be written back if the write fails.
  void OpenInPlace() {
    file_ = api_.Open(target_, GENERIC_READ | GENERIC_WRITE, kShareAll, exists_ ? OPEN_EXISTING : CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL);
    if (!file_) Fail(u"Не удалось создать файл", path_, api_.LastError());
    if (!exists_) return;
    char chunk[64 * 1024];
    for (DWORD got = 0;; old_.append(chunk, got)) {
      if (!api_.ReadFile(file_.get(), chunk, sizeof chunk, &got)) FailOpening(u"Ошибка чтения файла");
      if (got == 0) break;
    }
    if (!api_.SetFilePointerEx(file_.get(), 0, FILE_BEGIN)) FailOpening(u"Ошибка чтения файла");
  }

  [[noreturn]] void FailOpening(const char16_t* what) {
    const DWORD code = api_.LastError();
    file_.reset();
    Fail(what, path_, code);
  }

  bool WriteAll(HANDLE h, const char* p, size_t n) {
    while (n > 0) {
      DWORD chunk = static_cast<DWORD>(n > (1u << 30) ? (1u << 30) : n), put = 0;
      if (!api_.WriteFile(h, p, chunk, &put) || put == 0) return false;
      p += put;
      n -= put;
    }
    return true;
  }

  // Ends a failed write so that nothing is lost, and says where things stand.
  [[noreturn]] void FailWriting(DWORD code) {
    file_.reset();
    done_ = true;
    if (!temp_.empty()) {
      api_.DeleteFileW(temp_);
      Fail(u"Ошибка записи во временный файл", Shown(temp_), code, u". Файл" + Quoted(path_) + u" не изменен.");
    }
    if (!exists_) {
      api_.DeleteFileW(target_);
      Fail(u"Ошибка записи в файл", path_, code);
    }
    Fail(u"Ошибка записи в файл", path_, code,
         RestoreOldContents() ? u". Прежнее содержимое файла восстановлено."
                              : u". Прежнее содержимое файла восстановить не удалось.");
  }

  bool RestoreOldContents() {
    if (!exists_) {
      api_.DeleteFileW(target_);
      return true;
    }
    const ApiFile h = api_.Open(target_, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!h) return false;
    return WriteAll(h.get(), old_.data(), old_.size()) && api_.SetEndOfFile(h.get()) && api_.FlushFileBuffers(h.get());
  }

  // The move was refused but the target may be written: its bytes become the temporary's.
  void CopyTempInPlace(ApiFile target) {
    done_ = true;
    ApiFile temp = api_.Open(temp_, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    bool ok = static_cast<bool>(temp);
    std::string chunk(kCopyChunk, '\0');
    for (DWORD got = 1; ok && got > 0;) {
      ok = api_.ReadFile(temp.get(), chunk.data(), kCopyChunk, &got) && WriteAll(target.get(), chunk.data(), got);
    }
    ok = ok && api_.SetEndOfFile(target.get()) && api_.FlushFileBuffers(target.get());
    const DWORD code = api_.LastError();
    temp.reset();  // closed before the temporary file is deleted
    target.reset();
    if (!ok) Fail(u"Ошибка записи в файл", path_, code, u". Вся очередь сохранена в файле" + Quoted(Shown(temp_)) + u".");
    api_.DeleteFileW(temp_);
  }

  FileApi& api_;
  std::u16string path_;     // as the user gave it, for messages
  std::wstring target_;     // full, in long form, through a link
  std::wstring temp_;       // empty when writing in place
  ApiFile file_;
  DWORD attributes_ = INVALID_FILE_ATTRIBUTES;
  bool exists_ = false;
  bool done_ = false;       // committed, or failed with everything settled
  std::string old_;         // the target's bytes before an in-place write
};

}  // namespace

std::u16string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const ScopedLocal<wchar_t> owned(text);
  std::u16string out;
  if (n && text) {
    out.assign(reinterpret_cast<const char16_t*>(text), n);
    while (!out.empty() && (out.back() == u'\n' || out.back() == u'\r' || out.back() == u' ' || out.back() == u'.'))
      out.pop_back();
  }
  if (out.empty()) out = u"ошибка";
  return out + u" (код " + ToDecimal16(code) + u")";
}

Win32FileSystem::Win32FileSystem() : api_(SystemFileApi()) {}

std::unique_ptr<InputFile> Win32FileSystem::OpenForRead(const std::u16string& path) {
  return std::make_unique<Win32Input>(path);
}

std::unique_ptr<OutputFile> Win32FileSystem::CreateReplacing(const std::u16string& path) {
  return std::make_unique<Win32Output>(api_, path);
}

namespace {

// The volume and index that name a file whatever path reaches it; none for a file that
// cannot be opened (one that does not exist yet).
std::optional<std::pair<DWORD, uint64_t>> FileIdentity(const std::u16string& path) {
  const ScopedFile h(CreateFileW(W(path), 0, kShareAll | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (h.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h.get(), &info)) return std::nullopt;
  return std::pair{info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

bool Win32FileSystem::SameFile(const std::u16string& a, const std::u16string& b) {
  const std::wstring fullA = api_.GetFullPathNameW(std::wstring(a.begin(), a.end()));
  const std::wstring fullB = api_.GetFullPathNameW(std::wstring(b.begin(), b.end()));
  if (!fullA.empty() && CompareStringOrdinal(fullA.c_str(), -1, fullB.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  const auto idA = FileIdentity(a);
  return idA && idA == FileIdentity(b);
}

}  // namespace mavek::win32

#include "platform/win32/file_system_win32.h"

#include <windows.h>

#include "core/errors.h"
#include "core/labels.h"
#include "platform/win32/wide.h"

namespace mavek::win32 {
namespace {

[[noreturn]] void Fail(const char16_t* what, const std::u16string& path) {
  const DWORD code = GetLastError();
  throw IoError(std::u16string(what) + u" \u00AB" + path + u"\u00BB: " + SystemErrorText(code));
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  void Close() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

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
  void Read(void* buffer, size_t n) override {
    auto* p = static_cast<char*>(buffer);
    while (n > 0) {
      DWORD chunk = static_cast<DWORD>(n > (1u << 30) ? (1u << 30) : n), got = 0;
      if (!ReadFile(file_.get(), p, chunk, &got, nullptr)) Fail(u"Ошибка чтения файла", path_);
      if (got == 0) {
        SetLastError(ERROR_HANDLE_EOF);
        Fail(u"Ошибка чтения файла", path_);
      }
      p += got;
      n -= got;
    }
  }

 private:
  std::u16string path_;
  Handle file_;
};

// Writes a temporary file beside the target and moves it over the target at Commit,
// so that a failed save never destroys the previous file.
class Win32Output : public OutputFile {
 public:
  explicit Win32Output(const std::u16string& target) : target_(target), temp_(target + u".mavek-tmp"), file_(Create()) {}
  ~Win32Output() override {
    if (!committed_) {
      file_.Close();
      DeleteFileW(W(temp_));
    }
  }
  void Write(const void* data, size_t n) override {
    auto* p = static_cast<const char*>(data);
    while (n > 0) {
      DWORD chunk = static_cast<DWORD>(n > (1u << 30) ? (1u << 30) : n), put = 0;
      if (!WriteFile(file_.get(), p, chunk, &put, nullptr) || put == 0) Fail(u"Ошибка записи в файл", target_);
      p += put;
      n -= put;
    }
  }
  void Commit() override {
    if (!FlushFileBuffers(file_.get())) Fail(u"Ошибка записи в файл", target_);
    file_.Close();
    if (!MoveFileExW(W(temp_), W(target_), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      Fail(u"Не удалось сохранить файл", target_);
    committed_ = true;
  }

 private:
  HANDLE Create() {
    HANDLE h = CreateFileW(W(temp_), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) Fail(u"Не удалось создать файл", target_);
    return h;
  }
  std::u16string target_, temp_;
  Handle file_;
  bool committed_ = false;
};

}  // namespace

std::u16string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string out;
  if (n && text) {
    out.assign(reinterpret_cast<const char16_t*>(text), n);
    while (!out.empty() && (out.back() == u'\n' || out.back() == u'\r' || out.back() == u' ' || out.back() == u'.'))
      out.pop_back();
    LocalFree(text);
  }
  if (out.empty()) out = u"ошибка";
  return out + u" (код " + ToDecimal16(code) + u")";
}

std::unique_ptr<InputFile> Win32FileSystem::OpenForRead(const std::u16string& path) {
  return std::make_unique<Win32Input>(path);
}

std::unique_ptr<OutputFile> Win32FileSystem::CreateReplacing(const std::u16string& path) {
  return std::make_unique<Win32Output>(path);
}

}  // namespace mavek::win32

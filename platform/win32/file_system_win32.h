// Files on a Windows disk: the queue file commands' FileSystem.
#pragma once
#include "core/file_system.h"

namespace mavek::win32 {

class FileApi;

class Win32FileSystem : public FileSystem {
 public:
  Win32FileSystem();
  explicit Win32FileSystem(FileApi& api) : api_(api) {}
  std::unique_ptr<InputFile> OpenForRead(const std::u16string& path) override;
  std::unique_ptr<OutputFile> CreateReplacing(const std::u16string& path) override;
  bool SameFile(const std::u16string& a, const std::u16string& b) override;

 private:
  FileApi& api_;  // saves go through it
};

// The system's text for an error code, with the code.
std::u16string SystemErrorText(unsigned long code);

}  // namespace mavek::win32

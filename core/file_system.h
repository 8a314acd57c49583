// Files as the queue file commands need them. Every failure throws IoError.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace mavek {

class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual uint64_t Size() = 0;
  // Reads up to n bytes from the current position; fewer only where the file ends.
  virtual size_t Read(void* buffer, size_t n) = 0;
  virtual void Seek(uint64_t offset) = 0;  // from the start of the file
};

// A new file that replaces its target only at Commit: until then the target is
// untouched, and an uncommitted file is removed when this object goes away.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(const void* data, size_t n) = 0;
  virtual void Commit() = 0;  // flush, then replace the target in one step
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opened for reading only, shared with others for reading and writing.
  virtual std::unique_ptr<InputFile> OpenForRead(const std::u16string& path) = 0;
  virtual std::unique_ptr<OutputFile> CreateReplacing(const std::u16string& path) = 0;
  // Whether two names reach one file: the same full path without regard to case, or one
  // file under two names (a link, a short name). Throws nothing.
  virtual bool SameFile(const std::u16string& a, const std::u16string& b) = 0;
};

}  // namespace mavek

// Files in memory, with faults to inject: a failing open, read, write or commit.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/file_system.h"

namespace mavek::test {

// One 80-byte record of a queue file, written by hand: this code with this Param, the rest 0.
inline std::vector<uint8_t> FileRecord(uint8_t code, int32_t param) {
  std::vector<uint8_t> r(80, 0);
  r[8] = code;
  for (int i = 0; i < 4; ++i) r[12 + i] = static_cast<uint8_t>(static_cast<uint32_t>(param) >> (8 * i));
  return r;
}

class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::u16string, std::vector<uint8_t>> files;
  int openFiles = 0;         // files open right now
  int64_t failWriteAt = -1;  // a write that would pass this many bytes fails (a full disk)
  int64_t failReadAt = -1;   // a read that would reach the byte at this offset fails (a bad sector)
  std::function<void()> afterRead;  // runs after every read: another program changes the file
  bool failCommit = false;
  std::vector<std::u16string> log;  // "open PATH", "close PATH", "replace PATH"

  std::unique_ptr<InputFile> OpenForRead(const std::u16string& path) override;
  std::unique_ptr<OutputFile> CreateReplacing(const std::u16string& path) override;
  // Names are paths in one folder, compared without regard to ASCII case.
  bool SameFile(const std::u16string& a, const std::u16string& b) override;
};

}  // namespace mavek::test

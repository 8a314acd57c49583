/*
 * Keeps files as byte vectors in the file system's map and hands out readers and writers that
 * refer back to it, so it must outlive them. A reader looks its file up again on each access and
 * sees changes made while it is open. A writer gathers bytes in a buffer of its own and touches
 * the map at Commit alone.
 */
#include "support/memory_fs.h"

#include <algorithm>
#include <cstring>

#include "core/errors.h"

namespace mavek::test {
namespace {

class MemoryInput : public InputFile {
 public:
  MemoryInput(MemoryFileSystem& fs, std::u16string path) : fs_(fs), path_(std::move(path)) {
    ++fs_.openFiles;
    fs_.log.push_back(u"open " + path_);
  }
  ~MemoryInput() override {
    --fs_.openFiles;
    fs_.log.push_back(u"close " + path_);
  }
  uint64_t Size() override { return Data().size(); }
  // Reads short at the end: with 10 bytes and the position at 8, a request for 4 gives 2, and from
  // 10 or beyond it gives 0.
  size_t Read(void* buffer, size_t n) override {
    auto& d = Data();
    n = std::min(n, d.size() - std::min(pos_, d.size()));
    // With failReadAt 5, a read ending at offset 5 passes and one that takes in byte 5 throws,
    // leaving the position unmoved.
    if (fs_.failReadAt >= 0 && static_cast<int64_t>(pos_ + n) > fs_.failReadAt && n > 0)
      throw IoError(u"Ошибка чтения файла " + path_);
    std::memcpy(buffer, d.data() + pos_, n);
    pos_ += n;
    if (fs_.afterRead) fs_.afterRead();
    return n;
  }
  void Seek(uint64_t offset) override { pos_ = static_cast<size_t>(offset); }

 private:
  std::vector<uint8_t>& Data() { return fs_.files.at(path_); }
  MemoryFileSystem& fs_;
  std::u16string path_;
  size_t pos_ = 0;
};

class MemoryOutput : public OutputFile {
 public:
  MemoryOutput(MemoryFileSystem& fs, std::u16string path) : fs_(fs), path_(std::move(path)) {
    ++fs_.openFiles;
    fs_.log.push_back(u"create " + path_);
  }
  ~MemoryOutput() override {
    --fs_.openFiles;
    fs_.log.push_back(committed_ ? u"close " + path_ : u"discard " + path_);
  }
  void Write(const void* data, size_t n) override {
    // The limit itself still fits: with failWriteAt 10 and 8 bytes buffered, 2 more pass and 3
    // throw.
    if (fs_.failWriteAt >= 0 && static_cast<int64_t>(buffer_.size() + n) > fs_.failWriteAt)
      throw IoError(u"Ошибка записи в файл " + path_);
    auto* p = static_cast<const uint8_t*>(data);
    buffer_.insert(buffer_.end(), p, p + n);
  }
  // A failing commit throws before the map changes, so the old contents stay and the destructor
  // logs "discard".
  void Commit() override {
    if (fs_.failCommit) throw IoError(u"Не удалось заменить файл " + path_);
    fs_.files[path_] = buffer_;
    committed_ = true;
    fs_.log.push_back(u"replace " + path_);
  }

 private:
  MemoryFileSystem& fs_;
  std::u16string path_;
  std::vector<uint8_t> buffer_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<InputFile> MemoryFileSystem::OpenForRead(const std::u16string& path) {
  if (!files.count(path)) throw IoError(u"Файл не найден: " + path);
  return std::make_unique<MemoryInput>(*this, path);
}

std::unique_ptr<OutputFile> MemoryFileSystem::CreateReplacing(const std::u16string& path) {
  return std::make_unique<MemoryOutput>(*this, path);
}

bool MemoryFileSystem::SameFile(const std::u16string& a, const std::u16string& b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

}  // namespace mavek::test

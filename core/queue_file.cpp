#include "core/queue_file.h"

#include <algorithm>
#include <vector>

#include "core/record_io.h"

namespace mavek {
namespace {
constexpr size_t kRecordsPerBlock = 4096;  // whole records per read or write
}

bool ReadQueueFile(FileSystem& fs, const std::u16string& path,
                   const std::function<bool(std::unique_ptr<TQueueEvent>)>& add) {
  auto file = fs.OpenForRead(path);
  const uint64_t total = file->Size() / kRecordSize;  // a short tail is never read
  std::vector<uint8_t> block;
  uint64_t done = 0;
  while (done < total) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kRecordsPerBlock, total - done));
    block.resize(n * kRecordSize);
    file->Read(block.data(), block.size());
    for (size_t i = 0; i < n; ++i) {
      if (!add(std::make_unique<TQueueEvent>(DecodeRecord(&block[i * kRecordSize])))) return false;
    }
    done += n;
  }
  return true;
}

void WriteQueueFile(FileSystem& fs, const std::u16string& path, const Queue& queue) {
  auto file = fs.CreateReplacing(path);
  std::vector<uint8_t> block;
  block.reserve(kRecordsPerBlock * kRecordSize);
  for (int i = 0; i < queue.Count(); ++i) {
    const RecordBytes r = EncodeRecord(queue.At(i));
    block.insert(block.end(), r.begin(), r.end());
    if (block.size() >= kRecordsPerBlock * kRecordSize) {
      file->Write(block.data(), block.size());
      block.clear();
    }
  }
  if (!block.empty()) file->Write(block.data(), block.size());
  file->Commit();
}

}  // namespace mavek

#include "core/queue_file.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "core/record_io.h"

namespace mavek {
namespace {
constexpr size_t kRecordsPerBlock = 4096;  // whole records per read or write
}

bool ReadQueueFile(FileSystem& fs, const std::u16string& path,
                   const std::function<bool(std::unique_ptr<TQueueEvent>)>& add) {
  auto file = fs.OpenForRead(path);
  std::vector<uint8_t> block;
  uint64_t done = 0;  // records handed over
  for (;;) {
    // The size again for every block: records appended meanwhile are read, and a file
    // that shrinks ends where it now ends. A short tail is never read.
    const uint64_t total = file->Size() / kRecordSize;
    if (done >= total) return true;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kRecordsPerBlock, total - done));
    block.resize(n * kRecordSize);
    size_t got = 0;
    try {
      got = file->Read(block.data(), block.size()) / kRecordSize;
    } catch (const IoError&) {
      // The block failed somewhere: read it again record by record, so that every record
      // before the failing one is handed over and a refused one stops the load first.
      file->Seek(done * kRecordSize);
      for (size_t i = 0; i < n; ++i, ++done) {
        if (file->Read(block.data(), kRecordSize) < kRecordSize) return true;
        if (!add(std::make_unique<TQueueEvent>(DecodeRecord(block.data())))) return false;
      }
      continue;
    }
    for (size_t i = 0; i < got; ++i) {
      if (!add(std::make_unique<TQueueEvent>(DecodeRecord(&block[i * kRecordSize])))) return false;
    }
    done += got;
    if (got < n) return true;  // cut short between the size and the read
  }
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

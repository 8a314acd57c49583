#include "core/queue/queue_file.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "core/record/record_io.h"

namespace mavek {
namespace {
constexpr size_t kRecordsPerBlock = 4096;  // whole records per read or write
}

bool ReadQueueFile(FileSystem& fs, const std::u16string& path,
                   const std::function<bool(std::unique_ptr<TQueueEvent>)>& add) {
  auto file = fs.OpenForRead(path);
  std::vector<uint8_t> block;
  StepReader steps;
  // Each whole step goes to `add`; false: the load stops.
  const auto feed = [&](const uint8_t* record) {
    switch (steps.Feed(record)) {
      case StepReader::Fed::Step: return add(steps.Take());
      case StepReader::Fed::More: return true;
      case StepReader::Fed::Refused: add(steps.Take()); return false;
    }
    return false;
  };
  // The end of the records: a step still waiting for its data is refused.
  const auto ended = [&] {
    if (!steps.End()) return true;
    add(steps.Take());
    return false;
  };
  uint64_t done = 0;  // records handed over
  for (;;) {
    // The size again for every block: records appended meanwhile are read, and a file
    // that shrinks ends where it now ends. A short tail is never read.
    const uint64_t total = file->Size() / kRecordSize;
    if (done >= total) return ended();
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
        if (file->Read(block.data(), kRecordSize) < kRecordSize) return ended();
        if (!feed(block.data())) return false;
      }
      continue;
    }
    for (size_t i = 0; i < got; ++i) {
      if (!feed(&block[i * kRecordSize])) return false;
    }
    done += got;
    if (got < n) return ended();  // cut short between the size and the read
  }
}

void WriteQueueFile(FileSystem& fs, const std::u16string& path, const Queue& queue) {
  auto file = fs.CreateReplacing(path);
  std::vector<uint8_t> block;
  block.reserve(kRecordsPerBlock * kRecordSize);
  for (int i = 0; i < queue.Count(); ++i) {
    const TQueueEvent& e = queue.At(i);
    const size_t at = block.size();
    block.resize(at + StepRecords(e) * kRecordSize);
    EncodeStepInto(e, block.data() + at);
    if (block.size() >= kRecordsPerBlock * kRecordSize) {
      file->Write(block.data(), block.size());
      block.clear();
    }
  }
  if (!block.empty()) file->Write(block.data(), block.size());
  file->Commit();
}

}  // namespace mavek

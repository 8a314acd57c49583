// Any bytes as a queue file: read step by step as a load does, each step with a known code
// listed under its label, the load stopping at the first unknown one; and as the steps of the
// kinds that take extra data, in the records of code 254 behind them.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/errors.h"
#include "core/record/kinds.h"
#include "core/record/labels.h"
#include "core/queue/queue_file.h"
#include "core/record/record_io.h"

using namespace mavek;

namespace {

class BytesFile : public InputFile {
 public:
  BytesFile(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  uint64_t Size() override { return n_; }
  size_t Read(void* buffer, size_t n) override {
    // pos_ never passes n_, since Seek clamps it and Read adds at most what is left, so the
    // subtraction cannot wrap; at the end Read gives 0.
    n = std::min(n, n_ - pos_);
    std::memcpy(buffer, d_ + pos_, n);
    pos_ += n;
    return n;
  }
  void Seek(uint64_t offset) override { pos_ = static_cast<size_t>(std::min<uint64_t>(offset, n_)); }

 private:
  const uint8_t* d_;
  size_t n_, pos_ = 0;
};

class BytesFs : public FileSystem {
 public:
  BytesFs(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  // Whatever the path, the file starts at the first byte and only borrows the input, which must
  // outlive it.
  std::unique_ptr<InputFile> OpenForRead(const std::u16string&) override { return std::make_unique<BytesFile>(d_, n_); }
  std::unique_ptr<OutputFile> CreateReplacing(const std::u16string&) override { return nullptr; }
  bool SameFile(const std::u16string&, const std::u16string&) override { return false; }

 private:
  const uint8_t* d_;
  size_t n_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BytesFs fs(data, size);
  Queue queue;
  size_t seen = 0, labelChars = 0, loadedRecords = 0;
  const bool reachedEnd = ReadQueueFile(fs, u"f.que", [&](std::unique_ptr<TQueueEvent> e) {
    ++seen;
    if (e->Caption.size() > static_cast<size_t>(kCaptionMax)) __builtin_trap();
    if (e->EventCode >= kEventCount) return false;
    labelChars += ListedLabel(*e).size();
    loadedRecords += StepRecords(*e);
    queue.Append(std::move(e));
    return true;
  });
  const size_t records = size / 80;
  if (reachedEnd ? loadedRecords != records : seen != static_cast<size_t>(queue.Count()) + 1)
    __builtin_trap();
  // The same bytes as steps of the kinds that take extra data (the element's and the
  // picture's, whose data their own readers check, and the colour's wait standing in for one
  // that takes any): each step takes the records it says, and one read plain writes back to them.
  StepReader steps([](int code) { return code == ecWaitColour || TakesExtraData(code); });
  for (size_t i = 0; i < records; ++i) {
    const StepReader::Fed fed = steps.Feed(data + i * kRecordSize);
    if (fed == StepReader::Fed::More) continue;
    if (fed == StepReader::Fed::Refused) break;
    const TQueueEvent& e = steps.Step();
    const size_t first = steps.StepStart(), n = StepRecords(e);
    if (first + n != i + 1) __builtin_trap();
    if (!steps.Plain()) continue;
    std::vector<uint8_t> back(n * kRecordSize);
    EncodeStepInto(e, back.data());
    if (std::memcmp(back.data(), data + first * kRecordSize, back.size()) != 0) __builtin_trap();
  }
  static volatile size_t sink;
  sink = labelChars;
  return 0;
}

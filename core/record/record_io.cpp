/*
 * Translates steps to and from fixed-size records: the step's own record, then, when it holds
 * extra data, continuation records with a 4-byte length and the data. Encoding writes the event's
 * fields as they are, while decoding keeps just the bytes that the kind's row allows. StepReader
 * takes records one by one in order, holds a step back until its data is whole, and tracks whether
 * encoding it again would give the same bytes.
 */
#include "core/record/record_io.h"

#include <algorithm>
#include <cstring>

#include "core/record/kinds.h"

namespace mavek {
namespace {

constexpr int kOffX = 0, kOffY = 4, kOffCode = 8, kOffExtra = 9, kOffParam = 12, kOffLen = 16, kOffChars = 17,
              kOffTolerance = 77, kOffFlags = 78;

// Bytes 9..11, 77 and 78 as the kind's row keeps them; an unknown code keeps none.
void KeptExtra(uint8_t code, const uint8_t* b, std::array<uint8_t, 3>& extra, uint8_t& tolerance, uint8_t& flags) {
  extra = {};
  tolerance = flags = 0;
  if (!IsKnownCode(code)) return;
  const Kind& kind = KindOf(code);
  const KeptBytes& keeps = kind.keeps;
  for (int i = 0; i < 3; ++i) extra[i] = b[kOffExtra + i] & keeps.mask[i];
  // Comes after the masking because a kind with states has mask[0] at 0. With three states, a
  // stored 2 stays and a 3 becomes 0.
  if (keeps.states) extra[0] = b[kOffExtra] < keeps.states ? b[kOffExtra] : 0;
  tolerance = b[kOffTolerance] & keeps.mask[3];
  flags = kind.mayMiss ? b[kOffFlags] & kMayMissBit : 0;
}

void Put32(uint8_t* p, int32_t v) {
  // Shifting the unsigned value gives the same low-byte-first order on every machine: -2 is stored
  // as FE FF FF FF.
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

RecordBytes EncodeRecord(const TQueueEvent& e) {
  RecordBytes b{};
  EncodeRecordInto(e, b.data());
  return b;
}

void EncodeRecordInto(const TQueueEvent& e, uint8_t* b) {
  // Clearing first zeroes the caption's unused room and the last byte, which IsPlainRecord
  // requires.
  std::memset(b, 0, kRecordSize);
  Put32(b + kOffX, e.X);
  Put32(b + kOffY, e.Y);
  b[kOffCode] = e.EventCode;
  Put32(b + kOffParam, e.Param);
  std::memcpy(b + kOffExtra, e.Extra.data(), e.Extra.size());
  b[kOffTolerance] = e.Tolerance;
  b[kOffFlags] = e.Flags;
  const size_t len = std::min<size_t>(e.Caption.size(), kCaptionMax);
  b[kOffLen] = static_cast<uint8_t>(len);
  std::memcpy(b + kOffChars, e.Caption.data(), len);
}

TQueueEvent DecodeRecord(const uint8_t* b) {
  TQueueEvent e;
  DecodeRecordInto(b, e);
  return e;
}

// Leaves e.Data alone, so a caller that reuses an event must clear it.
void DecodeRecordInto(const uint8_t* b, TQueueEvent& e) {
  e.X = Get32(b + kOffX);
  e.Y = Get32(b + kOffY);
  e.EventCode = b[kOffCode];
  e.Param = Get32(b + kOffParam);
  KeptExtra(e.EventCode, b, e.Extra, e.Tolerance, e.Flags);
  // A length byte of 200 is read as 60, which keeps the copy out of the tolerance and flag bytes.
  const int len = std::min<int>(b[kOffLen], kCaptionMax);
  e.Caption.assign(reinterpret_cast<const char*>(b + kOffChars), len);
}

// True when decoding the record and encoding it again would give the same bytes.
bool IsPlainRecord(const uint8_t* b) {
  // Must come first: a length of 61 would put the end of the text at 78, and the size 77 - 78
  // below would wrap to a huge number.
  if (b[kOffLen] > kCaptionMax) return false;
  std::array<uint8_t, 3> extra;
  uint8_t tolerance, flags;
  KeptExtra(b[kOffCode], b, extra, tolerance, flags);
  if (!std::equal(extra.begin(), extra.end(), b + kOffExtra) || b[kOffTolerance] != tolerance) return false;
  static constexpr uint8_t kZeros[kRecordSize] = {};
  const int behind = kOffChars + b[kOffLen];  // the caption's room behind its text
  if (std::memcmp(b + behind, kZeros, static_cast<size_t>(kOffTolerance - behind)) != 0) return false;
  return b[kOffFlags] == flags && b[kOffFlags + 1] == 0;
}

namespace {

constexpr size_t kLengthBytes = 4;

// Rounds up, counting the length: 75 bytes of data fit one record (4 + 75 = 79), 76 need two, and
// empty data still takes one for its length.
size_t DataRecords(size_t dataBytes) { return (kLengthBytes + dataBytes + kContinuationBytes - 1) / kContinuationBytes; }

// The 79 bytes a continuation record holds, in order.
void PutContinuation(const char* from, size_t n, uint8_t* record) {
  std::fill_n(record, kRecordSize, uint8_t{0});
  record[kOffCode] = kContinuationCode;
  // Byte 8 must hold the continuation code, so the data is split around it: up to 8 bytes before,
  // the rest from byte 9.
  const size_t head = std::min<size_t>(n, kOffCode);
  std::copy_n(from, head, record);
  std::copy_n(from + head, n - head, record + kOffCode + 1);
}

// Appends the zero padding of a last record too; Feed cuts it off by the length.
void GetContinuation(const uint8_t* record, std::string& out) {
  out.append(reinterpret_cast<const char*>(record), kOffCode);
  out.append(reinterpret_cast<const char*>(record + kOffCode + 1), kRecordSize - kOffCode - 1);
}

// Needs at least 4 bytes in data, which the first continuation record supplies.
uint32_t DataLength(const std::string& data) {
  uint32_t n = 0;
  for (size_t i = 0; i < kLengthBytes; ++i) n |= static_cast<uint32_t>(static_cast<uint8_t>(data[i])) << (8 * i);
  return n;
}

}  // namespace

size_t StepRecords(const TQueueEvent& e) { return e.Data.Held() ? 1 + DataRecords(e.Data.Bytes().size()) : 1; }

// The caller provides room for StepRecords(e) records at out. A 32 by 32 picture has 3078 bytes of
// data, 3082 with the length, so it takes 40 continuation records behind the step's own.
void EncodeStepInto(const TQueueEvent& e, uint8_t* out) {
  EncodeRecordInto(e, out);
  if (!e.Data.Held()) return;
  const std::string_view data = e.Data.Bytes();
  std::string run(kLengthBytes, '\0');
  for (size_t i = 0; i < kLengthBytes; ++i) run[i] = static_cast<char>(static_cast<uint32_t>(data.size()) >> (8 * i));
  run += data;
  for (size_t at = 0; at < run.size(); at += kContinuationBytes) {
    out += kRecordSize;
    PutContinuation(run.data() + at, std::min(kContinuationBytes, run.size() - at), out);
  }
}

StepReader::Fed StepReader::Refuse() {
  // No step exists yet when the very first record fed is a continuation.
  if (!step_) step_ = std::make_unique<TQueueEvent>();
  *step_ = TQueueEvent{};
  step_->EventCode = kContinuationCode;  // read as the unknown code it is to an older reader
  waiting_ = false;
  data_.clear();
  return Fed::Refused;
}

// A step that takes no data is complete at once. Otherwise waiting_ stays set and data_ grows with
// each continuation record until the announced length is reached.
StepReader::Fed StepReader::Feed(const uint8_t* record) {
  const size_t index = fed_++;
  if (record[kOffCode] != kContinuationCode) {
    if (waiting_) return Refuse();  // the step's data ends before its length
    start_ = index;
    plain_ = IsPlainRecord(record);
    if (!step_) step_ = std::make_unique<TQueueEvent>();
    DecodeRecordInto(record, *step_);
    // The event object is reused, so the previous step's data would otherwise stay in it.
    step_->Data = StepData();
    if (!takesData_(step_->EventCode)) return Fed::Step;
    waiting_ = true;
    data_.clear();
    return Fed::More;
  }
  if (!waiting_) {  // behind a step that takes no data, or one whose data is whole
    start_ = index;
    return Refuse();
  }
  GetContinuation(record, data_);
  // Added in 64 bits: a stored length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits and pass for
  // complete.
  const uint64_t whole = kLengthBytes + uint64_t{DataLength(data_)};
  if (data_.size() < whole) return Fed::More;
  // Nonzero padding does not refuse the step, but encoding would write zeros there, so it is no
  // longer plain.
  for (size_t i = static_cast<size_t>(whole); i < data_.size(); ++i) plain_ = plain_ && data_[i] == 0;
  step_->Data = StepData(std::string_view(data_).substr(kLengthBytes, static_cast<size_t>(whole) - kLengthBytes));
  waiting_ = false;
  data_.clear();
  // Data that its kind cannot read is refused as a length the records do not hold is.
  const Kind* kind = IsKnownCode(step_->EventCode) ? &KindOf(step_->EventCode) : nullptr;
  if (kind && kind->extraData && !kind->extraData(*step_)) return Refuse();
  return Fed::Step;
}

}  // namespace mavek

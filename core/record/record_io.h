// The 80-byte little-endian record of a queue file.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/record/event.h"

namespace mavek {

constexpr int kRecordSize = 80;
using RecordBytes = std::array<uint8_t, kRecordSize>;

// Every byte that carries no information is zero.
RecordBytes EncodeRecord(const TQueueEvent& e);
// The same into kRecordSize bytes at `out`.
void EncodeRecordInto(const TQueueEvent& e, uint8_t* out);
// A caption length above 60 is read as 60; unused bytes are ignored.
TQueueEvent DecodeRecord(const uint8_t* bytes);
// The same into a record that is reused, its caption's room kept.
void DecodeRecordInto(const uint8_t* bytes, TQueueEvent& e);
// Whether the record is what EncodeRecord writes: unused bytes zero, a length of at most 60.
bool IsPlainRecord(const uint8_t* bytes);

// A step longer than one record: its kind's record, then records of code 254, each holding 79
// bytes of the step's extra data in bytes 0..7 and 9..79. The data begins with its own length
// in 4 bytes; what follows its end in the last record is zero.
constexpr uint8_t kContinuationCode = 254;
constexpr size_t kContinuationBytes = kRecordSize - 1;

// The records the step takes: one, and its data's.
size_t StepRecords(const TQueueEvent& e);
// The step into StepRecords(e) records at `out`.
void EncodeStepInto(const TQueueEvent& e, uint8_t* out);

// Steps put together from a run of records, one record at a time.
class StepReader {
 public:
  using TakesData = bool (*)(int code);
  explicit StepReader(TakesData takesData = TakesExtraData) : takesData_(takesData) {}

  enum class Fed {
    Step,     // Take() gives a whole step
    More,     // the step goes on in the records that follow
    Refused,  // the load stops: a 254 that continues no step, or a step whose data the records do not hold
              // or its kind cannot read
  };
  Fed Feed(const uint8_t* record);
  // The run has ended: true when a step still waited for its data, which is refused.
  bool End() { return waiting_ && Refuse() == Fed::Refused; }
  // The step given or refused last; the next Feed reuses it, unless it is taken.
  const TQueueEvent& Step() const { return *step_; }
  std::unique_ptr<TQueueEvent> Take() { return std::move(step_); }
  // Its first record, from 0, and whether its records are all as EncodeStepInto writes them.
  size_t StepStart() const { return start_; }
  bool Plain() const { return plain_; }

 private:
  Fed Refuse();
  TakesData takesData_;
  std::unique_ptr<TQueueEvent> step_;
  bool waiting_ = false;  // step_ waits for its data
  std::string data_;      // the length and the data read so far
  size_t fed_ = 0, start_ = 0;
  bool plain_ = true;
};

}  // namespace mavek

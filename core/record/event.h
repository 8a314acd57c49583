// The event record.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/record/caption_bytes.h"
#include "core/record/kinds.h"

namespace mavek {

constexpr uint8_t kRefusedCode = 255;  // what AddEventToQueue answers for a refused record

// The extra data of a step whose kind carries more than its record holds (the records of
// code 254 behind it, core/record/record_io.h). Held apart, so that a step without any costs one
// pointer; a kind that takes extra data always has some, if only an empty run of bytes.
class StepData {
 public:
  StepData() = default;
  explicit StepData(std::string_view bytes) : bytes_(std::make_unique<std::string>(bytes)) {}
  StepData(const StepData& o) : bytes_(o.bytes_ ? std::make_unique<std::string>(*o.bytes_) : nullptr) {}
  StepData& operator=(const StepData& o) {
    if (this != &o) bytes_ = o.bytes_ ? std::make_unique<std::string>(*o.bytes_) : nullptr;
    return *this;
  }
  StepData(StepData&&) noexcept = default;
  StepData& operator=(StepData&&) noexcept = default;

  bool Held() const { return bytes_ != nullptr; }
  std::string_view Bytes() const { return bytes_ ? std::string_view(*bytes_) : std::string_view(); }
  // What it costs beyond the step's own record.
  size_t HeldBytes() const { return bytes_ ? sizeof(std::string) + bytes_->capacity() + 1 : 0; }
  bool operator==(const StepData& o) const { return Held() == o.Held() && Bytes() == o.Bytes(); }

 private:
  std::unique_ptr<std::string> bytes_;
};

// An event of the queue. Every byte of Caption counts; the file's record stores its length
// in a byte of its own (core/record/record_io.h). The caption is held inline: an event is one
// allocation.
struct TQueueEvent {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t EventCode = 0;
  int32_t Param = 0;
  CaptionBytes Caption;  // at most kCaptionMax bytes, cp1251
  // Bytes 9..11 and 77 of the record, which codes 0..17 keep zero: what the steps that
  // wait hold there (core/record/waits.h).
  std::array<uint8_t, 3> Extra{};
  uint8_t Tolerance = 0;
  uint8_t Flags = 0;  // byte 78: a wait's bit 0, "may miss" (core/record/waits.h)
  StepData Data{};  // held only by a kind that takes extra data

  bool operator==(const TQueueEvent&) const = default;
};

// A window handle kept in Param: its low 32 bits, given back by sign extension
// (window handles of 64-bit Windows carry 32 significant bits).
inline int32_t HandleToParam(uint64_t handle) { return static_cast<int32_t>(static_cast<uint32_t>(handle)); }
inline uint64_t ParamToHandle(int32_t param) { return static_cast<uint64_t>(static_cast<int64_t>(param)); }

}  // namespace mavek

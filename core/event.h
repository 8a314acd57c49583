// The event record.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/caption_bytes.h"
#include "core/kinds.h"

namespace mavek {

constexpr uint8_t kRefusedCode = 255;  // what AddEventToQueue answers for a refused record

// An event of the queue. Every byte of Caption counts; the file's record stores its length
// in a byte of its own (core/record_io.h). The caption is held inline: an event is one
// allocation.
struct TQueueEvent {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t EventCode = 0;
  int32_t Param = 0;
  CaptionBytes Caption;  // at most kCaptionMax bytes, cp1251
  // Bytes 9..11 and 77 of the record, which codes 0..17 keep zero: what the steps that
  // wait hold there (core/waits.h).
  std::array<uint8_t, 3> Extra{};
  uint8_t Tolerance = 0;

  bool operator==(const TQueueEvent&) const = default;
};

// A window handle kept in Param: its low 32 bits, given back by sign extension
// (window handles of 64-bit Windows carry 32 significant bits).
inline int32_t HandleToParam(uint64_t handle) { return static_cast<int32_t>(static_cast<uint32_t>(handle)); }
inline uint64_t ParamToHandle(int32_t param) { return static_cast<uint64_t>(static_cast<int64_t>(param)); }

}  // namespace mavek

// The 80-byte little-endian record of a queue file.
#pragma once
#include <array>
#include <cstdint>

#include "core/event.h"

namespace mavek {

constexpr int kRecordSize = 80;
using RecordBytes = std::array<uint8_t, kRecordSize>;

// Every byte that carries no information is zero.
RecordBytes EncodeRecord(const TQueueEvent& e);
// A caption length above 60 is read as 60; unused bytes are ignored.
TQueueEvent DecodeRecord(const uint8_t* bytes);

}  // namespace mavek

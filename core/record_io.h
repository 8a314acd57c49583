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
// The same into kRecordSize bytes at `out`.
void EncodeRecordInto(const TQueueEvent& e, uint8_t* out);
// A caption length above 60 is read as 60; unused bytes are ignored.
TQueueEvent DecodeRecord(const uint8_t* bytes);
// The same into a record that is reused, its caption's room kept.
void DecodeRecordInto(const uint8_t* bytes, TQueueEvent& e);
// Whether the record is what EncodeRecord writes: unused bytes zero, a length of at most 60.
bool IsPlainRecord(const uint8_t* bytes);

}  // namespace mavek

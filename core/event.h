// The event record, the event codes and their names.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavek {

enum EventCode : uint8_t {
  ecMove = 0, ecLeftClick, ecRightClick, ecMiddleClick, ecLeftDblClick,
  ecLeftDown, ecLeftUp, ecRightDown, ecRightUp, ecMiddleDown, ecMiddleUp,
  ecWheel, ecKeys, ecTypeText, ecPause, ecCloseApp, ecMinimizeApp, ecRestoreApp,
};
constexpr int kEventCount = 18;
constexpr uint8_t kRefusedCode = 255;  // what AddEventToQueue answers for a refused record
constexpr int kCaptionMax = 60;

inline bool IsPointerEvent(int code) { return code >= 0 && code <= 10; }
inline bool IsWindowEvent(int code) { return code >= 15 && code <= 17; }

// Caption bytes are code page 1251; only the first Length bytes mean anything.
struct TQueueEvent {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t EventCode = 0;
  int32_t Param = 0;
  std::string Caption;  // at most kCaptionMax bytes, cp1251

  bool operator==(const TQueueEvent&) const = default;
};

// The eighteen names in cp1251, indexed by code.
const std::array<std::string, kEventCount>& EventNames();

// Entry i of the catalogue list: one blank and the name (cp1251).
std::string CatalogueEntry(int code);

// A window handle kept in Param: its low 32 bits, given back by sign extension
// (window handles of 64-bit Windows carry 32 significant bits).
inline int32_t HandleToParam(uint64_t handle) { return static_cast<int32_t>(static_cast<uint32_t>(handle)); }
inline uint64_t ParamToHandle(int32_t param) { return static_cast<uint64_t>(static_cast<int64_t>(param)); }

}  // namespace mavek

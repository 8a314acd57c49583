/*
 * Turns the kinds' names into cp1251 once, on first use, and derives the catalogue entries and the
 * caption room from that table.
 */
#include "core/record/kinds.h"

#include "core/encoding/cp1251.h"

namespace mavek {

const std::array<std::string, kEventCount>& EventNames() {
  static const std::array<std::string, kEventCount> names = [] {
    std::array<std::string, kEventCount> out;
    for (int i = 0; i < kEventCount; ++i) out[i] = Utf16ToCp1251(kKinds[i].name);
    return out;
  }();
  return names;
}

std::string CatalogueEntry(int code) { return " " + EventNames().at(code); }

// For ecTypeText the entry is 14 bytes, so 60 - (14 + 2) leaves 44.
int CaptionRoom(int code) { return kCaptionMax - static_cast<int>(CatalogueEntry(code).size() + 2); }

}  // namespace mavek

/*
 * Keeps the event names as cp1251 strings, converted from UTF-16 literals on first use and shared
 * by later calls.
 */
#include "core/event.h"

#include "core/cp1251.h"

namespace mavek {

const std::array<std::string, kEventCount>& EventNames() {
  static const std::array<std::string, kEventCount> names = [] {
    // The position is the event code: 0 is the move, 14 the pause. A name too few would leave a
    // null pointer at the end for the conversion to read.
    static constexpr const char16_t* kNames[kEventCount] = {
        u"Переместить указатель",
        u"Щелчок левой кнопкой",
        u"Щелчок правой кнопкой",
        u"Щелчок средней кнопкой",
        u"Двойной щелчок левой кнопкой",
        u"Нажать левую кнопку",
        u"Отпустить левую кнопку",
        u"Нажать правую кнопку",
        u"Отпустить правую кнопку",
        u"Нажать среднюю кнопку",
        u"Отпустить среднюю кнопку",
        u"Прокрутить ролик",
        u"Нажать клавишу/комбинацию",
        u"Набрать текст",
        u"Пауза",
        u"Закрыть программу",
        u"Свернуть  программу",
        u"Восстановить программу",
    };
    std::array<std::string, kEventCount> out;
    for (int i = 0; i < kEventCount; ++i) out[i] = Utf16ToCp1251(kNames[i]);
    return out;
  }();
  return names;
}

// A negative code becomes a huge index, so at() throws std::out_of_range for it as for one past
// the end.
std::string CatalogueEntry(int code) { return " " + EventNames().at(code); }

}  // namespace mavek

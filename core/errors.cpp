#include "core/errors.h"

#include "core/encoding/decimal.h"

namespace mavek {

ListIndexError::ListIndexError(int index)
    : Error(u"Индекс списка вне границ (" + ToDecimal16(index) + u")") {}

std::u16string ErrorText(const std::exception& e) {
  if (auto* own = dynamic_cast<const Error*>(&e)) return own->text();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return u"Недостаточно памяти";
  std::u16string out;
  // Unsigned, so that bytes from 0x80 up are not sign-extended.
  for (const char* p = e.what(); *p; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

}  // namespace mavek

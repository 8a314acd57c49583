// An event's caption, held in the event itself: at most kCaptionMax bytes of cp1251, as its
// record stores them, so that a queue of a million events makes no allocation for them.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/record/kinds.h"

namespace mavek {

class CaptionBytes {
 public:
  static constexpr size_t npos = std::string_view::npos;

  CaptionBytes() = default;
  // What goes beyond kCaptionMax bytes is cut off, as the record cuts it.
  CaptionBytes(std::string_view s) { assign(s.data(), s.size()); }
  CaptionBytes(const std::string& s) : CaptionBytes(std::string_view(s)) {}
  CaptionBytes(const char* s) : CaptionBytes(std::string_view(s)) {}

  void assign(const char* p, size_t n) {
    size_ = static_cast<uint8_t>(std::min<size_t>(n, kCaptionMax));
    std::memcpy(bytes_.data(), p, size_);
  }
  void append(std::string_view s) {
    const size_t n = std::min<size_t>(s.size(), kCaptionMax - size_);
    std::memcpy(bytes_.data() + size_, s.data(), n);
    size_ = static_cast<uint8_t>(size_ + n);
  }
  void clear() { size_ = 0; }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_.data(); }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size_; }
  char operator[](size_t i) const { return bytes_[i]; }
  operator std::string_view() const { return {data(), size_}; }
  std::string str() const { return {data(), size_}; }

  bool starts_with(std::string_view s) const { return std::string_view(*this).starts_with(s); }
  size_t find(std::string_view s, size_t pos = 0) const { return std::string_view(*this).find(s, pos); }
  std::string_view substr(size_t pos, size_t n = npos) const { return std::string_view(*this).substr(pos, n); }
  int compare(size_t pos, size_t n, std::string_view s) const { return std::string_view(*this).compare(pos, n, s); }

  // One for each kind of text it meets, so that none is reached through a conversion.
  friend bool operator==(const CaptionBytes& a, const CaptionBytes& b) { return std::string_view(a) == std::string_view(b); }
  friend bool operator==(const CaptionBytes& a, std::string_view b) { return std::string_view(a) == b; }
  friend bool operator==(const CaptionBytes& a, const std::string& b) { return std::string_view(a) == b; }
  friend bool operator==(const CaptionBytes& a, const char* b) { return std::string_view(a) == b; }

 private:
  std::array<char, kCaptionMax> bytes_{};
  uint8_t size_ = 0;
};

}  // namespace mavek

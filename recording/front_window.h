// When the hook thread reads the window in front again for a key. A reading takes a place
// in the ring of windows that the program's thread empties, so an unchanged window is not
// read again for every key; but a key can change its title (an editor marks an unsaved
// file in it), and a press can move it by its title bar or bring another window forward
// and this one back without a key, so the reading of before may no longer hold.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavek::recording {

// The window in front as a key finds it: its title and client area's origin as they are
// now (of one of the program's own windows only the handle, which the hooks never read).
struct FrontLook {
  uint64_t id = 0;
  std::u16string_view title;
  int32_t clientX = 0, clientY = 0;
};

class FrontWindowReads {
 public:
  // The longest title the hooks read; a longer one counts as far as that.
  static constexpr size_t kTitleRoom = 64;

  // Every press: the next key reads the window in front whatever it is.
  void Pressed() { read_ = false; }
  // Whether the key's window must be read again: none read since the last press, another
  // window, or another title or place than at the last reading.
  bool Stale(const FrontLook& now) const {
    return !read_ || now.id != id_ || Cut(now.title) != std::u16string_view(title_.data(), titleLength_) ||
           now.clientX != clientX_ || now.clientY != clientY_;
  }
  // The window was read for a key as it is now.
  void Read(const FrontLook& now) {
    read_ = true;
    id_ = now.id;
    const std::u16string_view title = Cut(now.title);
    std::copy(title.begin(), title.end(), title_.begin());
    titleLength_ = title.size();
    clientX_ = now.clientX;
    clientY_ = now.clientY;
  }

 private:
  static std::u16string_view Cut(std::u16string_view title) { return title.substr(0, kTitleRoom); }

  bool read_ = false;
  uint64_t id_ = 0;
  std::array<char16_t, kTitleRoom> title_{};  // kept without allocating, on the hook thread
  size_t titleLength_ = 0;
  int32_t clientX_ = 0, clientY_ = 0;
};

}  // namespace mavek::recording

// How a list with several selected entries answers clicks and keys, as lists of files and
// lines of text do: a click selects one entry, Shift+click and Shift+arrows extend a range
// from the anchor, Ctrl+click toggles one, Ctrl+A selects all. The caret (the list's
// ItemIndex) is the entry last clicked or moved to. The window's list and the in-memory one
// share it.
#pragma once
#include <cstdint>

#include "core/queue/index_ranges.h"
#include "ui/components/components.h"

namespace mavek::ui {

// Virtual-key codes the lists and the editing commands answer.
enum Key : uint16_t {
  kKeyReturn = 0x0D, kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24,
  kKeyUp = 0x26, kKeyDown = 0x28, kKeyDelete = 0x2E, kKeyA = 'A', kKeyC = 'C', kKeyV = 'V',
  kKeyX = 'X', kKeyY = 'Y', kKeyZ = 'Z', kKeyApps = 0x5D, kKeyF10 = 0x79,
};

class ListSelection {
 public:
  int Caret() const { return caret_; }
  const IndexRanges& Selected() const { return selected_; }
  bool Contains(int index) const { return selected_.Contains(index); }

  void SetCaret(int index);  // the entry alone selected (none for -1)
  void Set(const IndexRanges& entries, int caret);
  void Clip(int count);  // forgets selected positions at count and beyond
  // A left click on row `row` of a list of `count` entries; `multi` false: Shift and Ctrl are
  // ignored. A row past the entries changes nothing, as in a standard list box: false then.
  bool Click(int row, ShiftState shift, bool multi, int count);
  // Whether the key moved the caret or changed the selection; `page`: whole rows on view.
  bool Key(uint16_t key, ShiftState shift, int count, int page);

 private:
  void Extend(int to);  // the range from the anchor to `to`, the caret at `to`

  IndexRanges selected_;
  int caret_ = -1;
  int anchor_ = -1;
};

}  // namespace mavek::ui

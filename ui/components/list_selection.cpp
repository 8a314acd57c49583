/*
 * Turns clicks and keys into a set of selected entries plus a caret and an anchor, the fixed end
 * of a Shift range. Plain clicks and moves put both on one entry; once an anchor is set, Extend
 * moves just the caret, so repeated Shift steps grow or shrink one range. Clip leaves caret and
 * anchor alone.
 */
#include "ui/components/list_selection.h"

#include <algorithm>

namespace mavek::ui {

void ListSelection::SetCaret(int index) {
  Set(index >= 0 ? IndexRanges::One(index) : IndexRanges{}, index);
}

void ListSelection::Set(const IndexRanges& entries, int caret) {
  selected_ = entries;
  caret_ = anchor_ = caret;
}

void ListSelection::Clip(int count) {
  if (!selected_.Empty() && selected_.Last() >= count) selected_ = selected_.Clipped(count);
}

void ListSelection::Extend(int to) {
  const int from = anchor_ < 0 ? to : anchor_;
  // Span's end is exclusive: anchor 5 and to 2 give Span(2, 6), entries 2 to 5.
  selected_ = IndexRanges::Span(std::min(from, to), std::max(from, to) + 1);
  caret_ = to;
  if (anchor_ < 0) anchor_ = to;
}

bool ListSelection::Click(int row, ShiftState shift, bool multi, int count) {
  if (row < 0 || row >= count) return false;
  if (multi && shift.shift) {
    Extend(row);
  } else if (multi && shift.ctrl) {
    selected_.Toggle(row);
    caret_ = anchor_ = row;
  } else {
    SetCaret(row);
  }
  return true;
}

bool ListSelection::Key(uint16_t key, ShiftState shift, int count, int page) {
  if (key == kKeyA && shift.ctrl && !shift.alt && !shift.shift) {
    if (count > 0) Set(IndexRanges::Span(0, count), caret_);
    return true;
  }
  if (shift.ctrl || shift.alt || count == 0) return false;
  int to = caret_;
  switch (key) {
    case kKeyUp: to = caret_ - 1; break;
    case kKeyDown: to = caret_ + 1; break;
    // A page of 10 rows moves 9; a page of 0 or 1 still moves 1.
    case kKeyPageUp: to = caret_ - std::max(1, page - 1); break;
    case kKeyPageDown: to = caret_ + std::max(1, page - 1); break;
    case kKeyHome: to = 0; break;
    case kKeyEnd: to = count - 1; break;
    default: return false;
  }
  // A caret past a shortened list comes back: 12 with 5 entries, Up gives 11, then 4.
  to = std::clamp(caret_ < 0 && key == kKeyDown ? 0 : to, 0, count - 1);
  if (shift.shift) {
    Extend(to);
  } else {
    SetCaret(to);
  }
  return true;
}

}  // namespace mavek::ui

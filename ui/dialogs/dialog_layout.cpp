/*
 * Computes the pixel layout of a message dialog from the font's character size, the measured text
 * and the set of buttons. The button bits are walked twice: the first pass settles the width all
 * buttons share, which the row and client widths depend on, and the second places the buttons.
 * Caption widths come from a table that calls back to measure only what it does not hold yet.
 */
#include "ui/dialogs/dialog_layout.h"

#include <algorithm>
#include <cstdint>

#include "ui/dialogs/dialog_tables.h"

namespace mavek {

CaptionWidths CaptionWidthCache;

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t p = int64_t{a} * b;
  int64_t d = c;
  if (d < 0) p = -p, d = -d;
  // Division truncates towards zero, so half the divisor is added first: MulDiv(10, 7, 4) is 72 /
  // 4 = 18 for 17.5.
  const int64_t q = p >= 0 ? (p + d / 2) / d : (p - d / 2) / d;
  if (q > INT32_MAX || q < -INT32_MAX) return -1;
  return static_cast<int>(q);
}

CharSize AverageCharSizeFromExtent(int extentWidth, int extentHeight) {
  return {extentWidth / kAverageCharSampleLength, extentHeight};
}

int CaptionWidths::Width(int bit, const Measure& measure) {
  // Zero marks a caption not yet measured; once an entry is filled, `measure` is not called for
  // that bit again.
  if (widths_[bit] == 0) widths_[bit] = measure(ButtonCaptions[bit]) + 8;
  return widths_[bit];
}

FlatDialogLayout LayOutFlatDialog(const FlatDialogMetrics& m, CaptionWidths& widths,
                                  const CaptionWidths::Measure& measure) {
  const int X = m.charSize.X, Y = m.charSize.Y;
  FlatDialogLayout l;
  // Four units to a character across, eight down.
  l.horzMargin = MulDiv(8, X, 4);
  l.vertMargin = MulDiv(8, Y, 8);
  l.horzSpacing = MulDiv(10, X, 4);
  l.vertSpacing = MulDiv(10, Y, 8);
  l.buttonWidth = MulDiv(50, X, 4);
  int count = 0;
  for (int bit = 0; bit < kDialogButtonCount; ++bit) {
    if (!(m.buttons & (1u << bit))) continue;
    ++count;
    l.buttonWidth = std::max(l.buttonWidth, widths.Width(bit, measure));
  }
  l.buttonHeight = MulDiv(14, Y, 8);
  l.buttonSpacing = MulDiv(4, X, 4);

  if (m.hasIcon) {
    l.blockWidth = m.textWidth + l.horzSpacing + kDialogIconSize;
    l.blockHeight = std::max(m.textHeight, kDialogIconSize);
  } else {
    l.blockWidth = m.textWidth;
    l.blockHeight = m.textHeight;
  }
  // Three buttons of 75 with spacing 6 take 225 + 12 = 237; without the zero case an empty row
  // would come out negative.
  l.rowWidth = count == 0 ? 0 : count * l.buttonWidth + (count - 1) * l.buttonSpacing;
  l.clientWidth = std::max(l.blockWidth, l.rowWidth) + 2 * l.horzMargin;
  l.clientHeight = l.blockHeight + l.buttonHeight + l.vertSpacing + 2 * l.vertMargin;

  if (m.hasIcon) l.icon = {l.horzMargin, l.vertMargin, kDialogIconSize, kDialogIconSize};
  int labelLeft = l.horzMargin + (m.hasIcon ? l.horzSpacing + kDialogIconSize : 0);
  // Mirrored: the label's distance from the left edge becomes its distance from the right.
  if (m.rightToLeft) labelLeft = l.clientWidth - labelLeft - m.textWidth;
  l.label = {labelLeft, l.vertMargin, m.textWidth, m.textHeight};

  // When the button row is wider than the block, this equals the horizontal margin.
  int x = (l.clientWidth - l.rowWidth) / 2;
  const int top = l.blockHeight + l.vertMargin + l.vertSpacing;
  for (int bit = 0; bit < kDialogButtonCount; ++bit) {
    if (!(m.buttons & (1u << bit))) continue;
    l.buttons.push_back({bit, ButtonNames[bit], ButtonCaptions[bit], ButtonResults[bit],
                         {x, top, l.buttonWidth, l.buttonHeight}});
    x += l.buttonWidth + l.buttonSpacing;
  }
  return l;
}

}  // namespace mavek

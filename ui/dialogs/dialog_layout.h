// The message dialog's layout arithmetic, apart from any window: units from the font's
// average character size, one shared button width, the icon, the text and the button row.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_types.h"

namespace mavek {

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero; -1 when c
// is 0 or the result does not fit, as the system's MulDiv answers.
int MulDiv(int a, int b, int c);

struct CharSize {
  int X = 0;  // average character width
  int Y = 0;  // text height
};

// The letters whose single-line extent gives the average character size.
inline constexpr char16_t kAverageCharSample[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAverageCharSampleLength = 52;

// From the extent of kAverageCharSample: X = width div 52, Y = height.
CharSize AverageCharSizeFromExtent(int extentWidth, int extentHeight);

// Caption widths plus 8 by button bit, measured on first need and then kept.
class CaptionWidths {
 public:
  // measure answers a caption's single-line width in pixels.
  using Measure = std::function<int(const std::u16string& caption)>;
  int Width(int bit, const Measure& measure);
  int Entry(int bit) const { return widths_[bit]; }  // 0 until measured

 private:
  std::array<int, kDialogButtonCount> widths_{};
};

// The one table of the process: never cleared, so each caption is measured once per run.
extern CaptionWidths CaptionWidthCache;

struct LayoutRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const LayoutRect&) const = default;
};

struct DialogButtonPlace {
  int bit = 0;
  const char* name = nullptr;
  const char16_t* caption = nullptr;
  int modalResult = 0;
  LayoutRect bounds;
};

struct FlatDialogMetrics {
  CharSize charSize;
  int textWidth = 0, textHeight = 0;  // the message measured with word breaks
  DialogButtons buttons = 0;
  bool hasIcon = false;
  bool rightToLeft = false;
};

struct FlatDialogLayout {
  int horzMargin = 0, vertMargin = 0, horzSpacing = 0, vertSpacing = 0;
  int buttonWidth = 0, buttonHeight = 0, buttonSpacing = 0;
  int blockWidth = 0, blockHeight = 0, rowWidth = 0;
  int clientWidth = 0, clientHeight = 0;
  LayoutRect icon;  // empty without an icon
  LayoutRect label;
  std::vector<DialogButtonPlace> buttons;  // left to right in bit order
};

FlatDialogLayout LayOutFlatDialog(const FlatDialogMetrics& m, CaptionWidths& widths,
                                  const CaptionWidths::Measure& measure);

constexpr int kDialogIconSize = 32;

// The message wraps at half the screen's width.
constexpr int MessageWidthLimit(int screenWidth) { return screenWidth / 2; }

// Top-left corner that centres a window of the given outer size on the screen.
struct Origin {
  int left = 0, top = 0;
};
constexpr Origin CentredOrigin(int screenWidth, int screenHeight, int outerWidth, int outerHeight) {
  return {screenWidth / 2 - outerWidth / 2, screenHeight / 2 - outerHeight / 2};
}

}  // namespace mavek

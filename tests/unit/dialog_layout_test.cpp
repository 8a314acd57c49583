// The message dialog's layout arithmetic: units, the shared button width, block, row, client
// size and every child's place, and captions measured once each.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/dialog_tables.h"

namespace mavek {
namespace {

struct MulDivCase {
  int a, b, c, want;
};

// The product has to be held wider than int, since INT_MAX * INT_MAX / INT_MAX still gives
// INT_MAX. A zero divisor or a quotient too large for int gives -1, and so does INT_MIN as an
// operand, while -INT_MAX passes. Halves go outward: 10 * 7 / 4 is 17.5 and gives 18, or -18 with
// one sign flipped.
TEST(DialogLayout, MulDivRoundsHalvesAwayFromZero) {
  const MulDivCase cases[] = {
      {8, 6, 4, 12},      {10, 6, 4, 15},     {10, 7, 4, 18},   {-10, 7, 4, -18},      {10, -7, 4, -18},
      {-10, -7, 4, 18},   {10, 7, -4, -18},   {14, 15, 8, 26},  {10, 15, 8, 19},       {1, 1, 3, 0},
      {2, 1, 3, 1},       {5, 9, 0, -1},      {0, 0, 0, -1},    {INT_MAX, 2, 1, -1},   {INT_MIN, 1, 1, -1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},   {-INT_MAX, 1, 1, -INT_MAX},               {3, 1, 2, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

// The width is divided by the 52 characters of the sample and cut, not rounded: 363 / 52 is about
// 6.98 and gives 6, 364 gives 7 and 51 gives 0. The height passes unchanged.
TEST(DialogLayout, AverageCharSizeTruncatesTheWidth) {
  EXPECT_EQ(std::u16string(kAverageCharSample).size(), 52u);
  const struct {
    int w, h, x, y;
  } cases[] = {{312, 13, 6, 13}, {363, 12, 6, 12}, {364, 16, 7, 16}, {51, 9, 0, 9}};
  for (const auto& c : cases) {
    const CharSize s = AverageCharSizeFromExtent(c.w, c.h);
    EXPECT_EQ(s.X, c.x) << c.w;
    EXPECT_EQ(s.Y, c.y) << c.w;
  }
}

// Captions measure 6 pixels a character, "Игнорировать" 7 (a wide caption).
int FakeCaptionWidth(const std::u16string& caption) {
  return static_cast<int>(caption.size()) * (caption == u"Игнорировать" ? 7 : 6);
}

struct LayoutCase {
  const char* name;
  FlatDialogMetrics in;
  int clientWidth, clientHeight;
  LayoutRect icon, label;
  // buttonTop is compared only inside the loop over the buttons, so the case without buttons can
  // leave it 0.
  int buttonWidth, buttonHeight, buttonTop;
  std::vector<int> lefts;
  // Runs parallel to lefts, one entry per button. Buttons come in bit order, whatever order the
  // set was written in: {btnIgnore, btnYes} expects bits 0 and 6.
  std::vector<int> bits;
};

const DialogButtons kYesNoCancel = Buttons({btnYes, btnNo, btnCancel});

// In WorkedExample the block is 32 + 15 + 200 = 247 wide, and two margins of 12 make 271. The
// height is 13 + 39 + 16 + 23 + 13 = 104, and stays 104 without buttons. Three buttons of 75 and
// two gaps of 6 take 237, so the row starts at (271 - 237) / 2 = 17. A row wider than the block
// sets the width instead: 2 * 92 + 6 + 24 = 214.
const LayoutCase kLayoutCases[] = {
    {"WorkedExample", {{6, 13}, 200, 39, kYesNoCancel, true, false},
     271, 104, {12, 13, 32, 32}, {59, 13, 200, 39}, 75, 23, 68, {17, 98, 179}, {0, 1, 3}},
    {"RightToLeftMirrorsTheLabelOnly", {{6, 13}, 200, 39, kYesNoCancel, true, true},
     271, 104, {12, 13, 32, 32}, {12, 13, 200, 39}, 75, 23, 68, {17, 98, 179}, {0, 1, 3}},
    {"NoButtons", {{6, 13}, 200, 39, 0, true, false},
     271, 104, {12, 13, 32, 32}, {59, 13, 200, 39}, 75, 23, 0, {}, {}},
    {"CustomShortTextNoIcon", {{6, 13}, 120, 13, Buttons({btnOK}), false, false},
     144, 78, {}, {12, 13, 120, 13}, 75, 23, 42, {34}, {2}},
    {"LowTextWithIconMakesBlock32High", {{6, 13}, 100, 13, Buttons({btnOK}), true, false},
     171, 97, {12, 13, 32, 32}, {59, 13, 100, 13}, 75, 23, 61, {48}, {2}},
    {"WideCaptionWidensEveryButton", {{6, 13}, 100, 13, Buttons({btnIgnore, btnYes}), true, false},
     214, 97, {12, 13, 32, 32}, {59, 13, 100, 13}, 92, 23, 61, {12, 110}, {0, 6}},
    {"BitsAbove10Ignored", {{6, 13}, 120, 13, static_cast<DialogButtons>(0xF800 | Buttons({btnHelp})), false, false},
     144, 78, {}, {12, 13, 120, 13}, 75, 23, 42, {34}, {10}},
    // margins 14 and 15, spacings 18 (17.5) and 19 (18.75), buttons 88 (87.5) x 26 (26.25), 7 apart
    {"RoundedUnits", {{7, 15}, 300, 45, Buttons({btnYes, btnNo}), true, false},
     378, 120, {14, 15, 32, 32}, {64, 15, 300, 45}, 88, 26, 79, {97, 192}, {0, 1}},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesEveryChild) {
  const LayoutCase& c = GetParam();
  CaptionWidths widths;
  const FlatDialogLayout l = LayOutFlatDialog(c.in, widths, FakeCaptionWidth);
  EXPECT_EQ(l.clientWidth, c.clientWidth);
  EXPECT_EQ(l.clientHeight, c.clientHeight);
  EXPECT_EQ(l.icon, c.icon);
  EXPECT_EQ(l.label, c.label);
  EXPECT_EQ(l.buttonWidth, c.buttonWidth);
  EXPECT_EQ(l.buttonHeight, c.buttonHeight);
  // Stops on a count mismatch, because the loop uses the index of l.buttons for lefts and bits
  // too.
  ASSERT_EQ(l.buttons.size(), c.lefts.size());
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const DialogButtonPlace& b = l.buttons[i];
    EXPECT_EQ(b.bounds, (LayoutRect{c.lefts[i], c.buttonTop, c.buttonWidth, c.buttonHeight})) << i;
    EXPECT_EQ(b.bit, c.bits[i]);
    EXPECT_STREQ(b.name, ButtonNames[b.bit]);
    EXPECT_EQ(std::u16string(b.caption), ButtonCaptions[b.bit]);
    EXPECT_EQ(b.modalResult, ButtonResults[b.bit]);
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Layout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogLayout, WorkedExampleUnits) {
  CaptionWidths widths;
  const FlatDialogLayout l = LayOutFlatDialog(kLayoutCases[0].in, widths, FakeCaptionWidth);
  EXPECT_EQ(l.horzMargin, 12);
  EXPECT_EQ(l.vertMargin, 13);
  EXPECT_EQ(l.horzSpacing, 15);
  EXPECT_EQ(l.vertSpacing, 16);
  EXPECT_EQ(l.buttonSpacing, 6);
  EXPECT_EQ(l.blockWidth, 247);
  EXPECT_EQ(l.blockHeight, 39);
  EXPECT_EQ(l.rowWidth, 237);
}

TEST(DialogLayout, EachCaptionIsMeasuredOnceAcrossDialogs) {
  CaptionWidths widths;
  std::map<std::u16string, int> measured;
  auto measure = [&](const std::u16string& caption) {
    ++measured[caption];
    return FakeCaptionWidth(caption);
  };
  FlatDialogMetrics m{{6, 13}, 200, 39, Buttons({btnYes, btnNo}), true, false};
  LayOutFlatDialog(m, widths, measure);
  LayOutFlatDialog(m, widths, measure);
  EXPECT_EQ(measured, (std::map<std::u16string, int>{{u"Да", 1}, {u"Нет", 1}}));
  m.buttons = kYesNoCancel;
  LayOutFlatDialog(m, widths, measure);
  EXPECT_EQ(measured, (std::map<std::u16string, int>{{u"Да", 1}, {u"Нет", 1}, {u"Отмена", 1}}));
  // Six characters of 6 pixels plus 8 of padding make 44; a button that no dialog has used keeps
  // 0.
  EXPECT_EQ(widths.Entry(btnCancel), 6 * 6 + 8);
  EXPECT_EQ(widths.Entry(btnOK), 0);
}

// A width once measured stays, even if the same caption would now measure otherwise.
TEST(DialogLayout, CachedWidthOutlivesAFontChange) {
  CaptionWidths widths;
  FlatDialogMetrics m{{6, 13}, 100, 13, Buttons({btnIgnore}), false, false};
  EXPECT_EQ(LayOutFlatDialog(m, widths, [](const std::u16string&) { return 100; }).buttonWidth, 108);
  // Measured afresh, this caption would need only 10 + 8 pixels and the button would shrink; 108
  // shows that the first entry was reused.
  EXPECT_EQ(LayOutFlatDialog(m, widths, [](const std::u16string&) { return 10; }).buttonWidth, 108);
}

TEST(DialogLayout, TitlesAndCentring) {
  const std::u16string titles[] = {u"Внимание!", u"Ошибка!", u"Информация", u"Подтверждение", u"Mavek"};
  for (int k = 0; k < kMessageKindCount; ++k) EXPECT_EQ(DialogTitle(static_cast<MessageKind>(k)), titles[k]);
  EXPECT_EQ(MessageWidthLimit(1281), 640);
  // Each half is cut on its own: 640 - 138 is 502, whereas (1280 - 277) / 2 would give 501.
  const Origin o = CentredOrigin(1280, 1024, 277, 131);
  EXPECT_EQ(o.left, 640 - 138);
  EXPECT_EQ(o.top, 512 - 65);
}

}  // namespace
}  // namespace mavek

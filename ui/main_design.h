// Where the main window's controls stand as designed, at 96 DPI, and how each takes its
// place: aligned in its parent, a column of a parameter panel's row, or left where it is.
// The declaration of the controls (ui/main_controls.h) gives each control its place in
// these terms; the window scales them to its monitor.
#pragma once

namespace mavek {

// Left, top, width, height at 96 DPI.
struct Place {
  int left = 0, top = 0, width = 0, height = 0;
};
constexpr Place At(int left, int top, int width, int height) { return {left, top, width, height}; }

// The window's outer size; a row of the parameter box is a field and its label. The box holds
// three, for the waits' and the jump's panels; the window is as much taller, and taller again
// by a catalogue row for each kind beyond the first twenty-two, so that it still shows every kind.
inline constexpr int kParamRow = 40, kParamRows = 3, kCatalogueRow = 16, kKindsBeyond = 1;
inline constexpr int kMainWidth = 680,
                     kMainHeight = 553 + (kParamRows - 1) * kParamRow + kKindsBeyond * kCatalogueRow;
inline constexpr int kBarHeight = 73, kQueueParamsHeight = 71,
                     kParamsHeight = kQueueParamsHeight + (kParamRows - 1) * kParamRow;
inline constexpr int kSplitterWidth = 6, kSplitterMinSize = 220;

// The bar's buttons, side by side.
inline constexpr int kButtonWidth = 70, kButtonHeight = 65, kButtonTop = 3, kButtonLeft = 4, kButtonStep = 74;
constexpr Place ButtonAt(int i) { return {kButtonLeft + i * kButtonStep, kButtonTop, kButtonWidth, kButtonHeight}; }

// Fields stand 18 below the top of their row, their labels above them.
inline constexpr int kFieldTop = 18;
constexpr int RowTop(int row) { return row * kParamRow; }
constexpr Place FieldAt(int left, int width = 49, int row = 0) { return {left, RowTop(row) + kFieldTop, width, 20}; }
constexpr Place ComboAt(int left, int width, int row = 0) { return {left, RowTop(row) + kFieldTop, width, 22}; }
// A combo box's label, which stands on its own above it; its width follows its text.
constexpr Place ComboLabelAt(int row = 0) { return {8, RowTop(row), 0, 14}; }

// A parameter panel in the parameter box.
inline constexpr Place kParamPanelPlace{1, 14, 296, 56 + (kParamRows - 1) * kParamRow};
// The queue's parameter panel, and the speed's at its right, whose field is at kSpeedLeft as designed.
inline constexpr Place kQueueParamsPlace{1, 14, 289, 56};
inline constexpr int kSpeedLeft = 232;
inline constexpr Place kSpeedPanelPlace{kSpeedLeft - 8, 0, kQueueParamsPlace.width - (kSpeedLeft - 8),
                                        kQueueParamsPlace.height};

// How a control takes its place. Aligned: along a side of its parent, or filling what is left
// (in the order of the declaration, by side: top, bottom, right, then the filling one).
// A column of row N of its parent panel: it stands at its designed left, or further right
// where the columns before it need the room; a row stands lower where the one above reaches
// further down. A row's label: the label of the next column, which stands above it.
struct Layout {
  enum class How { Stays, Aligned, Column, ColumnLabel } how = How::Stays;
  enum class Side { Top, Bottom, Right, Client } side = Side::Client;
  int row = 0;
};
inline constexpr Layout kStays{};
inline constexpr Layout kAlignTop{Layout::How::Aligned, Layout::Side::Top};
inline constexpr Layout kAlignBottom{Layout::How::Aligned, Layout::Side::Bottom};
inline constexpr Layout kAlignRight{Layout::How::Aligned, Layout::Side::Right};
inline constexpr Layout kAlignClient{Layout::How::Aligned, Layout::Side::Client};
inline constexpr Layout kRowLabel{Layout::How::ColumnLabel};
constexpr Layout InRow(int row) { return {Layout::How::Column, Layout::Side::Client, row}; }

}  // namespace mavek

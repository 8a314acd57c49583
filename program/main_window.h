// TfrmMain's window: the button bar, the catalogue side with the parameter box, the
// splitter and the queue side, laid out at 96 DPI and scaled to the monitor. Its events
// go to the portable handlers of TfrmMain.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "widgets/check_box.h"
#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"
#include "widgets/flat_list_box.h"
#include "widgets/flat_splitter.h"
#include "widgets/group_box.h"
#include "widgets/label.h"
#include "widgets/labeled_edit.h"
#include "widgets/panel.h"
#include "widgets/picture_box.h"
#include "widgets/form.h"
#include "platform/win32/clipboard_win32.h"
#include "platform/win32/input_recorder_win32.h"
#include "program/hot_keys_window.h"
#include "program/pictures.h"
#include "ui/main_form.h"

namespace mavek::win32 {

struct MainServices {
  ProgramValues& values;
  Desktop& desktop;
  Dialogs& dialogs;
  FileSystem& files;
  PlaybackGuard* guard = nullptr;
  SettingsStore* settings = nullptr;  // the global keys' settings; none: no global keys
  PictureFiles* pictures = nullptr;   // the picture of a run that stops before a step; none: no picture
};

class MainWindow : public Form {
 public:
  static constexpr const wchar_t* kClassName = L"TfrmMain";
  static constexpr int kWidth = kMainWidth, kHeight = kMainHeight;  // outer, at 96 DPI

  // Builds the window, hidden, and runs its creation sequence with the first argument of
  // the command line; an error there goes to the standard error handler.
  MainWindow(const MainServices& services, const std::optional<std::u16string>& firstArgument);
  ~MainWindow() override;

  TfrmMain& Handlers() { return handlers_; }
  HotKeysWindows& HotKeys() { return hotKeys_; }

  // The controls, by their designer names, as ui/main_controls.h declares them.
  Form& frmMain = *this;
#define MAVEK_WINDOW_MEMBER(view, cls, name, ...) T##cls name;
  MAVEK_EVERY_CONTROL(MAVEK_WINDOW_MEMBER)
#undef MAVEK_WINDOW_MEMBER

 protected:
  void DpiChanged(int dpi) override;

  // The smallest outer size at which every control is whole and nothing overlaps, at the
  // window's density; the window is never made smaller.
  SIZE MinimumSize() const;

 private:
  // A column of a parameter panel's row: a control with its label above it, if it has one,
  // at its designed left, or further right where the columns before it need the room.
  struct Column {
    HWND control;
    HWND label;  // none: nullptr
    int left;    // designed, at 96 DPI
    int top, labelTop;
  };
  using Row = std::vector<Column>;
  struct PanelRows {
    TPanel* panel;
    std::vector<Row> rows;
  };

  void Arrange();
  void StyleButtons(int dpi);
  // The panels' rows, each column as its control stands now, as the declaration places the
  // columns: the columns after it, the least size of the window and the splitter's limits
  // follow from the rows.
  void DesignRows();
  // Places the columns for the labels' widths at the window's density, sizes the speed's
  // panel to its column, and tells the splitter what the sides need.
  void LayOutRows();
  // The width a panel's rows need: their widest row and its left margin again on the right.
  int RowsNeed(const PanelRows& panel) const;
  // What a panel needs across, with the panels at its right edge.
  int PanelNeed(const PanelRows& panel) const;
  // What a side needs across: the captions of its boxes and the panels of its parameter box.
  int SideNeed(const TGroupBox& side, const TGroupBox& params) const;
  void KeepMinimumSize();

  static constexpr int kColumnGap = 6;     // between a column and the next, at least
  static constexpr int kMinListRows = 5;   // what the lists show at the least

  WaitView waits_;
  ElementView elements_;
  PictureView pictureView_;
  MainView view_;
  TfrmMain handlers_;
  Win32InputRecorder recorder_;
  Win32Clipboard clipboard_;
  HotKeysWindows hotKeys_;
  std::vector<ScopedGdiObj> pictures_;  // the bar's buttons', in the order of the declaration
  std::vector<PanelRows> rows_;  // the catalogue side's panels first, then the queue's
};

}  // namespace mavek::win32

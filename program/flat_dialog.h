// The message dialog as a real window: a fixed-size popup with an optional system icon, the
// message and one row of flat buttons, laid out in units of its font. ShowModal answers the
// pressed button's modal result, or 2 when the window is closed.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_types.h"
#include "platform/win32/handles.h"
#include "ui/dialogs/dialog_layout.h"
#include "widgets/accessible.h"
#include "widgets/flat_button.h"
#include "widgets/form.h"

namespace mavek::win32 {

// The form font: "MS Sans Serif" at 8 points for the screen's density.
ScopedFont CreateFormFont();

// The average character width and the text height of the font selected into dc.
CharSize AverageCharSize(HDC dc);

// How the message is drawn: wrapped between words, tabs expanded, "&" shown as it is.
constexpr UINT kMessageFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
// The message measured in the font selected into dc, wrapped at half the screen's width.
SIZE MeasureMessage(HDC dc, const std::u16string& text, bool rightToLeft = false);

class FlatDialog;

// Builds the dialog, hidden. owner: the application's main window, when there is one, so that
// the dialog stays above it and is no window of its own in the window list.
std::unique_ptr<FlatDialog> CreateFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons,
                                             HWND owner = nullptr, bool rightToLeft = false);

class FlatDialog : public Accessible, public Form {
 public:
  static constexpr const wchar_t* kClassName = L"TForm";

  ~FlatDialog() override;

  // ShowModal (the form's): the thread's other windows are disabled until a button with a
  // non-zero modal result is clicked or the window is closed (2); then it hides.

  // A child by its component name: "Image", "Message", or a button's name ("btnYes", ...).
  HWND Child(std::string_view name) const;
  TFlatButton* Button(int bit) const;
  const FlatDialogLayout& Layout() const { return layout_; }
  // Where the text is drawn in the message's window: the label's measured width and height.
  RECT MessageTextRect() const;

  // Accessible: a dialog named by its title, its message the description; its items are
  // the message and the buttons.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  int ItemCount() const override { return 1 + static_cast<int>(buttons_.size()); }
  Element DescribeItem(int index) const override;
  bool ItemBounds(int index, RECT& bounds) const override;
  void DoDefaultAction(int index) override;

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  friend std::unique_ptr<FlatDialog> CreateFlatDialog(const std::u16string&, MessageKind, DialogButtons, HWND,
                                                      bool);
  FlatDialog(MessageKind kind, HWND owner);
  void OnButtonClicked(HWND button);
  void DrawMessage(const DRAWITEMSTRUCT& item) const;

  ScopedFont font_;
  FlatDialogLayout layout_;
  bool rightToLeft_ = false;
  std::vector<std::unique_ptr<TFlatButton>> buttons_;
};

}  // namespace mavek::win32

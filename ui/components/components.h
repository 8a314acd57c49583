// The component layer as the window's handlers see it. widgets/ implements it with
// real child windows, the tests in memory. Texts are UTF-16.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pixels.h"
#include "core/queue/index_ranges.h"

namespace mavek::ui {

using Color = uint32_t;  // 0x00BBGGRR
constexpr Color kAccent = 0x009CDEF7;  // red 247, green 222, blue 156
constexpr Color kWhite = 0x00FFFFFF;
constexpr Color kBlack = 0x00000000;

struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class Control;
using NotifyEvent = std::function<void(Control* sender)>;
// key is the virtual-key code; a handler consumes the key by setting it to 0.
using KeyEvent = std::function<void(Control* sender, uint16_t& key, ShiftState shift)>;

class Control {
 public:
  virtual ~Control() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual void SetFocus() = 0;
  virtual int Width() const = 0;  // outer width in pixels
  virtual void SetWidth(int width) = 0;

  // Focus arrives or leaves, moving between controls of the same form only.
  NotifyEvent OnEnter;
  NotifyEvent OnExit;
};

// A single-line edit field with its caption label (TLabeledEdit).
class Edit : public Control {
 public:
  virtual std::u16string Text() const = 0;
  // Compares before it writes: an equal text changes nothing and raises no OnChange.
  virtual void SetText(const std::u16string& text) = 0;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;

  // What a person can type or paste in, in UTF-16 units; 0: no limit. A text set by the
  // program is not held to it.
  virtual void SetMaxLength(int units) = 0;
  virtual int MaxLength() const = 0;
  // A disabled field is greyed and takes no focus or input.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;

  NotifyEvent OnChange;
  KeyEvent OnKeyDown;
  // A paste that would make the text longer than MaxLength: nothing was pasted.
  NotifyEvent OnPasteRefused;
};

// What a paste puts into a single-line field: the clipboard's text up to its first line break.
inline std::u16string_view PastedLine(std::u16string_view clip) {
  const size_t end = clip.find_first_of(u"\r\n");
  return end == std::u16string_view::npos ? clip : clip.substr(0, end);
}
// Whether a paste fits: the text with the selection replaced by the pasted line.
inline bool PasteFits(int length, int selected, std::u16string_view clip, int maxLength) {
  return maxLength <= 0 || length - selected + static_cast<int>(PastedLine(clip).size()) <= maxLength;
}

// The rows a list shows, asked for only when they are drawn or read.
class ListSource {
 public:
  virtual ~ListSource() = default;
  virtual int Count() const = 0;
  virtual std::u16string Text(int index) const = 0;
};

// One command of a context menu: its name, the keys that run it too, and what it does.
struct MenuItem {
  std::u16string text;      // empty: a separator
  std::u16string shortcut;  // shown at the right, "Ctrl+C"
  std::function<void()> run;
};

// TFlatListBox. ItemIndex is a plain value: entries coming and going never change it.
// A left click on row r (also on an empty row past the last entry) sets ItemIndex to r,
// marks it, takes the focus and then raises OnClick. When the check of the field left
// refuses to let the focus go, the click does nothing else (ItemIndex goes back, no
// OnClick), unless ClickAfterRefusal answers true.
// A list with several selected entries (SetMultiSelect) takes Shift and Ctrl with its
// clicks and keys as ListSelection says, and its keys move ItemIndex, the entry with the
// caret; the other lists' keys only scroll.
class ListBox : public Control {
 public:
  virtual void SetSource(const ListSource* source) = 0;
  virtual void ItemsChanged() = 0;  // the source's count or texts changed
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;  // also marks that entry alone selected

  virtual void SetMultiSelect(bool on) = 0;
  virtual const IndexRanges& Selection() const = 0;  // within the entries listed
  virtual void SetSelection(const IndexRanges& entries, int itemIndex) = 0;
  // Shown by a right click (which first selects an unselected entry under it) and the menu key.
  virtual void SetContextMenu(std::vector<MenuItem> items) = 0;

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;  // a double click on an entry, after the click
  KeyEvent OnKeyDown;      // keys the list does not take itself
  std::function<bool()> ClickAfterRefusal;
};

// TFlatComboBox: an editable drop-down whose items carry a number each.
class ComboBox : public Control {
 public:
  virtual void Clear() = 0;  // removes the items; the edit text stays
  virtual void AddItem(const std::u16string& text, uint64_t object) = 0;
  virtual int Count() const = 0;
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;   // the item's text replaces the edit text
  virtual uint64_t Object(int index) const = 0;  // throws ListIndexError
  virtual std::u16string Text() const = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual void SetDropDownCount(int rows) = 0;

  NotifyEvent OnDropDown;  // before the list opens
};

// A panel or group box; the button bar answers double clicks on its own area. Its colour
// is its background (a colour swatch is a panel).
class Panel : public Control {
 public:
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;

  NotifyEvent OnDblClick;
};

// A picture on view, scaled down to fit the control's size (never up), its sides kept in proportion.
class PictureBox : public Control {
 public:
  virtual void SetPicture(const PixelImage& image) = 0;
  virtual const PixelImage& Picture() const = 0;
};

// A check box with its caption at its side; a click (or Space) toggles it, then raises OnClick.
class CheckBox : public Control {
 public:
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;  // raises no OnClick

  NotifyEvent OnClick;
};

// TFlatButton: takes the focus when pressed, then raises OnClick.
class Button : public Control {
 public:
  NotifyEvent OnClick;
};

class Form : public Control {
 public:
  virtual Control* ActiveControl() const = 0;
  // The window's own title, which the taskbar shows too; SetCaption repaints the frame at
  // once, even while no message is handled.
  virtual std::u16string Caption() const = 0;
  virtual void SetCaption(const std::u16string& caption) = 0;
  // Asks the window to close: OnCloseQuery decides.
  virtual void Close() = 0;
  // Restored if minimized and brought to the front, as a click on its taskbar button does.
  virtual void BringToFront() = 0;
  // False while a modal window of the program (a message, a file dialog) holds it.
  virtual bool Enabled() const = 0;
  // Commands added to the window's own menu (Alt+Space, or a click on the window's icon),
  // below a separator.
  virtual void SetWindowMenu(std::vector<MenuItem> items) = 0;

  std::function<void(Control* sender, bool& canClose)> OnCloseQuery;
  NotifyEvent OnResize;
  // Files dropped onto the window from the shell, in the order the shell lists them.
  std::function<void(Control* sender, const std::vector<std::u16string>& paths)> OnDropFiles;
  // A key pressed in any of its controls, before the control sees it; consumed by setting it to 0.
  KeyEvent OnKeyDown;
};

}  // namespace mavek::ui

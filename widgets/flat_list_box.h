// TFlatListBox: a custom-drawn list that holds no strings. It draws only the rows on view
// and asks its source for their texts, so a queue of a million entries scrolls at once.
// ItemIndex is a plain value: entries coming and going never change it; the entry at it
// is marked, at any position. A list with several selected entries marks them all, and
// ItemIndex is the entry with the caret. Answers the list box messages screen readers and
// automation use (LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_GETCURSEL, LB_SETCURSEL,
// LB_GETSEL, LB_GETSELCOUNT, LB_GETSELITEMS, LB_SETSEL, LB_GETITEMRECT, LB_GETTOPINDEX, ...).
#pragma once
#include <algorithm>
#include <vector>

#include "ui/components/list_selection.h"
#include "widgets/accessible.h"
#include "widgets/container.h"
#include "widgets/win_control.h"

namespace mavek::win32 {

class TFlatListBox : public Accessible, public ControlOf<ui::ListBox> {
 public:
  static constexpr const wchar_t* kClassName = L"TFlatListBox";
  static constexpr int kRowHeight = 16;  // at 96 DPI

  // name: what screen readers call the list.
  TFlatListBox(HWND parent, int id, const Bounds& design, const std::u16string& name);

  void SetSource(const ui::ListSource* source) override;
  void ItemsChanged() override;
  int ItemIndex() const override { return sel_.Caret(); }
  void SetItemIndex(int index) override;
  void SetMultiSelect(bool on) override { multi_ = on; }
  const IndexRanges& Selection() const override { return sel_.Selected(); }
  void SetSelection(const IndexRanges& entries, int itemIndex) override;
  void SetContextMenu(std::vector<ui::MenuItem> items) override { menu_ = std::move(items); }

  void SetColor(ui::Color color);
  void SetScrollBars(bool on);
  int TopIndex() const { return top_; }
  int Count() const;
  int RowHeight() const;

  // Accessible: a list of its entries, each selected one marked, the caret's focused.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  int ItemCount() const override { return Count(); }
  Element DescribeItem(int index) const override;
  bool ItemBounds(int index, RECT& bounds) const override;
  int ItemAt(POINT client) const override;
  int SelectedItem() const override;
  void DoDefaultAction(int index) override { SelectItem(index); }
  void SelectItem(int index) override;

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  int RowAt(int y) const { return top_ + std::max(0, y) / RowHeight(); }
  void OnLButtonDown(int y, WPARAM buttons);
  void OnLButtonDblClk(int y, WPARAM buttons);
  void OnRButtonDown(int y);
  void OnContextMenu(LPARAM at);
  void KeyDown(WPARAM key);
  void Changed(int caretBefore);  // after the selection changed: clipped, drawn, told
  void OnMouseWheel(int delta);
  void OnVScroll(int code);
  LRESULT OnListMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  int VisibleRows() const;  // whole rows that fit
  int MaxTop() const;
  void ScrollTo(int top);
  void Reveal();  // scrolls the current entry on view
  void UpdateScrollBar();
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  void Select(int index);  // sets ItemIndex alone selected and tells screen readers

  const ui::ListSource* source_ = nullptr;
  ui::ListSelection sel_;
  bool multi_ = false;
  std::vector<ui::MenuItem> menu_;
  bool revealPending_ = false;
  int top_ = 0;
  int wheelRest_ = 0;
  ui::Color color_ = SysColor(COLOR_WINDOW);
  bool scrollBars_ = true;
};

}  // namespace mavek::win32

// TFlatListBox: a custom-drawn list that holds no strings. It draws only the rows on view
// and asks its source for their texts, so a queue of a million entries scrolls at once.
// ItemIndex is a plain value: entries coming and going never change it; the entry at it
// is marked, at any position. Answers the list box messages screen readers and automation
// use (LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_GETCURSEL, LB_SETCURSEL, LB_GETITEMRECT,
// LB_GETTOPINDEX, ...).
#pragma once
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
  int ItemIndex() const override { return itemIndex_; }
  void SetItemIndex(int index) override;

  void SetColor(ui::Color color);
  void SetScrollBars(bool on);
  int TopIndex() const { return top_; }
  int Count() const;
  int RowHeight() const;

  // Accessible: a list of its entries, the entry at ItemIndex selected.
  HWND AccessibleWindow() const override { return hwnd_; }
  Element Describe() const override;
  int ItemCount() const override { return Count(); }
  Element DescribeItem(int index) const override;
  bool ItemBounds(int index, RECT& bounds) const override;
  int ItemAt(POINT client) const override;
  int SelectedItem() const override { return InRange(itemIndex_) ? itemIndex_ : -1; }
  void DoDefaultAction(int index) override { SelectItem(index); }
  void SelectItem(int index) override;

 private:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint();
  void OnLButtonDown(int y);
  void OnKeyDown(WPARAM key);
  void OnMouseWheel(int delta);
  void OnVScroll(int code);
  LRESULT OnListMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  int VisibleRows() const;  // whole rows that fit
  int MaxTop() const;
  void ScrollTo(int top);
  void Reveal();  // scrolls the current entry on view
  void UpdateScrollBar();
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  void Select(int index);  // sets ItemIndex and tells screen readers

  const ui::ListSource* source_ = nullptr;
  int itemIndex_ = -1;
  bool revealPending_ = false;
  int top_ = 0;
  int wheelRest_ = 0;
  ui::Color color_ = SysColor(COLOR_WINDOW);
  bool scrollBars_ = true;
};

}  // namespace mavek::win32

// In-memory component layer and dialogs for the handler tests.
#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/dialogs.h"
#include "ui/components/components.h"
#include "ui/components/focus_rule.h"
#include "ui/components/list_selection.h"

namespace mavek::test {

class FakeForm;

// Focus moves through the form by the window's own rule, so that enter and exit events fire
// as in a window.
using FocusTracker = ui::FocusRule;

template <class Base>
class FakeControl : public Base {
 public:
  explicit FakeControl(FocusTracker* focus = nullptr) : focus_(focus) {}
  void SetVisible(bool v) override { visible_ = v; }
  bool Visible() const override { return visible_; }
  void SetFocus() override {
    if (focus_) focus_->MoveTo(this);
  }
  int Width() const override { return width_; }
  void SetWidth(int w) override { width_ = w; }
  bool Focused() const { return focus_ && focus_->Focused() == this; }

 protected:
  FocusTracker* focus_;
  bool visible_ = true;
  int width_ = 0;
};

class FakeEdit : public FakeControl<ui::Edit> {
 public:
  using FakeControl::FakeControl;
  std::u16string Text() const override { return text_; }
  void SetText(const std::u16string& t) override {
    if (t == text_) return;
    text_ = t;
    if (OnChange) OnChange(this);
  }
  ui::Color GetColor() const override { return color_; }
  void SetColor(ui::Color c) override { color_ = c; }
  void SetMaxLength(int units) override { maxLength_ = units; }
  int MaxLength() const override { return maxLength_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  // A key pressed in the field: the key-down event, then the character unless consumed or
  // the field is full.
  void PressKey(uint16_t key, ui::ShiftState shift = {}, char16_t ch = 0) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (key != 0 && ch != 0 && (maxLength_ <= 0 || static_cast<int>(text_.size()) < maxLength_)) SetText(text_ + ch);
  }
  // A paste at the end of the text, as a single-line field takes it.
  void Paste(std::u16string_view clip) {
    if (!ui::PasteFits(static_cast<int>(text_.size()), 0, clip, maxLength_)) {
      if (OnPasteRefused) OnPasteRefused(this);
      return;
    }
    SetText(text_ + std::u16string(ui::PastedLine(clip)));
  }

 private:
  bool enabled_ = true;
  int maxLength_ = 0;
  std::u16string text_;
  ui::Color color_ = ui::kWhite;
};

class FakeListBox : public FakeControl<ui::ListBox> {
 public:
  static constexpr int kPageRows = 10;  // whole rows on view
  using FakeControl::FakeControl;
  void SetSource(const ui::ListSource* s) override { source_ = s; }
  void ItemsChanged() override {
    ++changes;
    sel_.Clip(Count());
  }
  int ItemIndex() const override { return sel_.Caret(); }
  void SetItemIndex(int i) override {
    sel_.SetCaret(i);
    sel_.Clip(Count());
  }
  void SetMultiSelect(bool on) override { multi_ = on; }
  const IndexRanges& Selection() const override { return sel_.Selected(); }
  void SetSelection(const IndexRanges& entries, int i) override {
    sel_.Set(entries, i);
    sel_.Clip(Count());
  }
  void SetContextMenu(std::vector<ui::MenuItem> items) override { menu = std::move(items); }
  int Count() const { return source_ ? source_->Count() : 0; }
  std::u16string Text(int i) const { return source_->Text(i); }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> out;
    for (int i = 0; i < Count(); ++i) out.push_back(Text(i));
    return out;
  }
  // A left click on row r, as the real list takes it: a field that keeps the focus cancels
  // it unless ClickAfterRefusal lets it through; below the last entry it only takes the focus.
  void ClickRow(int r, ui::ShiftState shift = {}) {
    const ui::ListSelection before = sel_;
    if (!sel_.Click(r, shift, multi_, Count())) return SetFocus();
    SetFocus();
    const bool refused = focus_ && focus_->Focused() && focus_->Focused() != this;
    if (refused && !(ClickAfterRefusal && ClickAfterRefusal())) {
      sel_ = before;
      return;
    }
    if (OnClick) OnClick(this);
  }
  void DoubleClickRow(int r) {
    ClickRow(r);
    if (r < Count() && OnDblClick) OnDblClick(this);
  }
  // A key pressed while the list has the focus: its own keys first, then the form's.
  void PressKey(uint16_t key, ui::ShiftState shift = {}) {
    SetFocus();
    if (sel_.Key(key, shift, Count(), kPageRows)) return sel_.Clip(Count());
    if (OnKeyDown) OnKeyDown(this, key, shift);
  }
  // A right click on row r, then the menu's command with this name; false when there is none.
  bool RunMenu(int r, const std::u16string& name) {
    SetFocus();
    if (r < Count() && !sel_.Contains(r)) SetItemIndex(r);
    for (const ui::MenuItem& item : menu) {
      if (item.text == name) {
        item.run();
        return true;
      }
    }
    return false;
  }
  std::vector<int> Selected() const { return sel_.Selected().Indices(); }
  int changes = 0;
  std::vector<ui::MenuItem> menu;

 private:
  const ui::ListSource* source_ = nullptr;
  ui::ListSelection sel_;
  bool multi_ = false;
};

class FakeComboBox : public FakeControl<ui::ComboBox> {
 public:
  using FakeControl::FakeControl;
  void Clear() override {
    items_.clear();
    index_ = -1;
  }
  void AddItem(const std::u16string& t, uint64_t o) override { items_.push_back({t, o}); }
  int Count() const override { return static_cast<int>(items_.size()); }
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int i) override {
    index_ = i;
    if (i >= 0 && i < Count()) text_ = items_[i].first;
  }
  uint64_t Object(int i) const override {
    if (i < 0 || i >= Count()) throw ListIndexError(i);
    return items_[i].second;
  }
  std::u16string Text() const override { return text_; }
  void SetText(const std::u16string& t) override { text_ = t; }
  void SetDropDownCount(int rows) override { dropDownCount = rows; }
  std::u16string ItemText(int i) const { return items_.at(i).first; }
  void DropDown() {
    if (OnDropDown) OnDropDown(this);
  }
  int dropDownCount = 0;

 private:
  std::vector<std::pair<std::u16string, uint64_t>> items_;
  int index_ = -1;
  std::u16string text_;
};

class FakeButton : public FakeControl<ui::Button> {
 public:
  using FakeControl::FakeControl;
  // A mouse press: the button takes the focus first, so the field left is checked first.
  void Click() {
    SetFocus();
    if (focus_ && focus_->Focused() != this) return;  // the check took the focus back
    if (OnClick) OnClick(this);
  }
};

class FakePanel : public FakeControl<ui::Panel> {
 public:
  using FakeControl::FakeControl;
  ui::Color GetColor() const override { return color_; }
  void SetColor(ui::Color c) override { color_ = c; }

 private:
  ui::Color color_ = ui::kWhite;
};

class FakePictureBox : public FakeControl<ui::PictureBox> {
 public:
  using FakeControl::FakeControl;
  void SetPicture(const PixelImage& image) override { image_ = image; }
  const PixelImage& Picture() const override { return image_; }

 private:
  PixelImage image_;
};

class FakeCheckBox : public FakeControl<ui::CheckBox> {
 public:
  using FakeControl::FakeControl;
  bool Checked() const override { return checked_; }
  void SetChecked(bool c) override { checked_ = c; }
  // A person's click: the focus, the toggle, then the click event.
  void Click() {
    SetFocus();
    if (focus_ && focus_->Focused() != this) return;
    checked_ = !checked_;
    if (OnClick) OnClick(this);
  }

 private:
  bool checked_ = false;
};

class FakeForm : public FakeControl<ui::Form> {
 public:
  using FakeControl::FakeControl;
  ui::Control* ActiveControl() const override { return focus_ ? focus_->Focused() : nullptr; }
  std::u16string Caption() const override { return caption; }
  void SetCaption(const std::u16string& c) override {
    caption = c;
    captions.push_back(c);
  }
  void Close() override {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    if (can) closed = true;
  }
  void BringToFront() override { ++broughtToFront; }
  bool Enabled() const override { return enabled; }
  void SetWindowMenu(std::vector<ui::MenuItem> items) override { windowMenu = std::move(items); }
  // The window menu's command with this name; false when there is none.
  bool RunWindowMenu(const std::u16string& name) {
    for (const ui::MenuItem& item : windowMenu) {
      if (item.text == name) {
        item.run();
        return true;
      }
    }
    return false;
  }
  std::vector<ui::MenuItem> windowMenu;
  bool closed = false;
  int broughtToFront = 0;
  bool enabled = true;
  std::u16string caption = u"Mavek";
  std::vector<std::u16string> captions;  // every SetCaption, in order
};

// Dialogs that answer from a script and remember what they were asked.
struct DialogCall {
  std::u16string text;
  MessageKind kind;
  DialogButtons buttons;
};

class FakeDialogs : public Dialogs {
 public:
  int ShowFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons) override {
    calls.push_back({text, kind, buttons});
    if (onShow) onShow();
    if (answers.empty()) return mrOk;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowErrorBox(const std::u16string& text) override { errors.push_back(text); }
  void ShowAbout() override { ++aboutShown; }
  std::optional<std::u16string> RunOpenDialog() override { return Next(openPaths); }
  std::optional<std::u16string> RunSaveDialog() override { return Next(savePaths); }

  std::vector<DialogCall> calls;
  std::deque<int> answers;  // results of the next flat dialogs; OK when empty
  std::vector<std::u16string> errors;
  std::deque<std::optional<std::u16string>> openPaths, savePaths;  // nullopt: canceled
  std::function<void()> onShow;
  int aboutShown = 0;

 private:
  static std::optional<std::u16string> Next(std::deque<std::optional<std::u16string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace mavek::test

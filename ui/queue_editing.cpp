// Editing in the queue list as in a list of lines: the selection cut, copied, pasted,
// deleted and moved, the current entry changed through the parameter panel, and every
// change undone and redone. The same commands answer keys and the list's context menu.
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/labels.h"
#include "core/text/queue_text.h"
#include "core/encoding/utf8.h"
#include "ui/components/list_selection.h"
#include "ui/main_form.h"

namespace mavek {
namespace {

// One command of the queue list: its menu name (none: keys only), the keys, and its handler.
struct QueueCommand {
  const char16_t* name;
  const char16_t* shortcut;
  uint16_t key;
  bool ctrl;
  bool shift;
  void (TfrmMain::*run)();
};

// The order here is the order of the menu. Rows without a handler become separators and match no
// key. The last row has a handler but no name, so Ctrl+Shift+Z works as a second key for redo
// without a second menu item.
constexpr QueueCommand kCommands[] = {
    {u"Вырезать", u"Ctrl+X", ui::kKeyX, true, false, &TfrmMain::CutEntries},
    {u"Копировать", u"Ctrl+C", ui::kKeyC, true, false, &TfrmMain::CopyEntries},
    {u"Вставить", u"Ctrl+V", ui::kKeyV, true, false, &TfrmMain::PasteEntries},
    {u"Удалить", u"Del", ui::kKeyDelete, false, false, &TfrmMain::DeleteEntries},
    {nullptr, nullptr, 0, false, false, nullptr},
    {u"Выделить все", u"Ctrl+A", ui::kKeyA, true, false, &TfrmMain::SelectAllEntries},
    {nullptr, nullptr, 0, false, false, nullptr},
    {u"Переместить вверх", u"Ctrl+↑", ui::kKeyUp, true, false, &TfrmMain::MoveEntriesUp},
    {u"Переместить вниз", u"Ctrl+↓", ui::kKeyDown, true, false, &TfrmMain::MoveEntriesDown},
    {nullptr, nullptr, 0, false, false, nullptr},
    {u"Изменить", u"Enter", ui::kKeyReturn, false, false, &TfrmMain::ChangeEntry},
    {u"Заменить", u"Ctrl+Enter", ui::kKeyReturn, true, false, &TfrmMain::ReplaceEntry},
    {nullptr, nullptr, 0, false, false, nullptr},
    {u"Отменить", u"Ctrl+Z", ui::kKeyZ, true, false, &TfrmMain::UndoChange},
    {u"Вернуть", u"Ctrl+Y", ui::kKeyY, true, false, &TfrmMain::RedoChange},
    {nullptr, nullptr, ui::kKeyZ, true, true, &TfrmMain::RedoChange},
};

constexpr char16_t kClipboardName[] = u"Буфер обмена";

// The text form with the line ends a Windows editor expects.
std::u16string WithCrLf(const std::string& utf8) {
  std::u16string out;
  const std::u16string text = Utf8ToUtf16(utf8);
  out.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    // Each line feed gets a carriage return in front, so the input must use bare line feeds:
    // "\r\n" would come out as "\r\r\n".
    if (c == u'\n') out.push_back(u'\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

void TfrmMain::BindQueueEditing() {
  v_.lstQueue.SetMultiSelect(true);
  v_.lstQueue.OnKeyDown = [this](ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
    Guarded([&] { RunQueueListKey(sender, key, shift); });
  };
  v_.lstQueue.OnDblClick = [this](ui::Control*) { Guarded([&] { ChangeEntry(); }); };
  // The panels' text fields; the key field takes Ctrl+Enter as a combination.
  for (int p = 0; p < kPanelCount; ++p)
    for (ui::Control* field : ControlsOf(v_, static_cast<ParamPanel>(p)).fields) {
      auto* edit = dynamic_cast<ui::Edit*>(field);
      if (!edit || edit == &v_.txtKeybd) continue;
      edit->OnKeyDown = [this](ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
        Guarded([&] { ReplaceOnCtrlEnter(sender, key, shift); });
      };
    }
  std::vector<ui::MenuItem> menu;
  for (const QueueCommand& c : kCommands) {
    if (!c.run) {
      menu.push_back({});
    } else if (c.name) {
      menu.push_back({c.name, c.shortcut, [this, run = c.run] { Guarded([&] { (this->*run)(); }); }});
    }
  }
  v_.lstQueue.SetContextMenu(std::move(menu));
}

void TfrmMain::RunQueueListKey(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (shift.alt) return;
  for (const QueueCommand& c : kCommands) {
    if (c.run && c.key == key && c.ctrl == shift.ctrl && c.shift == shift.shift) {
      key = 0;
      (this->*c.run)();
      return;
    }
  }
}

void TfrmMain::ReplaceOnCtrlEnter(ui::Control*, uint16_t& key, ui::ShiftState shift) {
  if (key != ui::kKeyReturn || !shift.ctrl || shift.shift || shift.alt) return;
  key = 0;
  ReplaceEntry();
}

void QueueListEditing::ShowChange(const QueueHistory::Touched& touched) {
  g_.CurrentEvent = nullptr;
  v_.lstQueue.ItemsChanged();
  const int caret = touched.caret;
  v_.lstQueue.SetSelection(touched.entries.Empty() && caret >= 0 ? IndexRanges::One(caret) : touched.entries, caret);
  g_.QueueSaved = savedState_ == history_.State();
}

bool QueueListEditing::PutOnClipboard(const IndexRanges& entries) {
  if (clipboard_ && clipboard_->SetText(WithCrLf(QueueToText(queue_, entries)))) return true;
  dialogs_.ShowFlatDialog(u"\n\rБуфер обмена занят другой программой.", mkError, Buttons({btnOK}));
  return false;
}

void QueueListEditing::CopyEntries() {
  if (QueueIsEmpty()) return;
  const IndexRanges& selected = v_.lstQueue.Selection();
  if (!selected.Empty()) PutOnClipboard(selected);
}

void QueueListEditing::CutEntries() {
  if (QueueIsEmpty()) return;
  const IndexRanges selected = v_.lstQueue.Selection();
  if (selected.Empty() || !PutOnClipboard(selected)) return;
  ShowChange(history_.Remove(queue_, selected));
}

void QueueListEditing::PasteEntries() {
  const std::optional<std::u16string> text = clipboard_ ? clipboard_->Text() : std::nullopt;
  std::vector<TQueueEvent> parsed;
  if (!text || text->find_first_not_of(u" \t\r\n") == std::u16string::npos) {
    dialogs_.ShowFlatDialog(u"\n\rВ буфере обмена нет текста.", mkWarning, Buttons({btnOK}));
    return;
  }
  if (const auto error = ParseQueueLines(Utf16ToUtf8(*text), parsed)) {
    dialogs_.ShowFlatDialog(u"\n\r" + FormatTextError(kClipboardName, *error), mkError, Buttons({btnOK}));
    return;
  }
  if (parsed.empty()) {
    dialogs_.ShowFlatDialog(u"\n\rВ буфере обмена нет действий.", mkWarning, Buttons({btnOK}));
    return;
  }
  // After the current entry; at the start when none is current.
  const int current = v_.lstQueue.ItemIndex();
  const int at = current >= 0 && current < queue_.Count() ? current + 1 : 0;
  std::vector<QueueEntry> entries;
  entries.reserve(parsed.size());
  for (TQueueEvent& e : parsed) entries.push_back(std::make_unique<TQueueEvent>(std::move(e)));
  const int count = static_cast<int>(entries.size());
  ShowChange(history_.Insert(queue_, IndexRanges::Span(at, at + count), std::move(entries)));
}

void QueueListEditing::DeleteEntries() { btnDeleteEventClick(nullptr); }

void QueueListEditing::SelectAllEntries() {
  if (!queue_.Empty()) v_.lstQueue.SetSelection(IndexRanges::Span(0, queue_.Count()), v_.lstQueue.ItemIndex());
}

void QueueListEditing::MoveEntries(int by) {
  const IndexRanges selected = v_.lstQueue.Selection();
  const int caret = v_.lstQueue.ItemIndex();
  auto touched = history_.Move(queue_, selected, by);
  if (!touched) return;  // at the end already: nothing moves
  touched->caret = selected.Contains(caret) ? caret + by : caret;
  ShowChange(*touched);
}

void TfrmMain::ChangeEntry() {
  const int index = v_.lstQueue.ItemIndex();
  if (index < 0 || index >= queue_.Count()) return;
  const TQueueEvent& e = queue_.At(index);
  // The text behind the name and ": " in the caption: the combination, the typed text or the title.
  const std::string name = CatalogueEntry(e.EventCode) + ": ";
  const std::u16string text =
      Cp1251ToUtf16(e.Caption.compare(0, name.size(), name) == 0 ? e.Caption.substr(name.size()) : std::string());
  v_.lstAllEvents.SetItemIndex(e.EventCode);
  // Before the panel is shown: the point, before the field left is checked, and what the panel
  // fills in as it is shown, from the values; a combination's field shows the one recorded.
  const Kind& kind = KindOf(e.EventCode);
  const ParamPanel panel = kind.panel;
  if (panel == ParamPanel::Mouse) {
    v_.txtXCoord.SetText(ToDecimal16(e.X));
    v_.txtYCoord.SetText(ToDecimal16(e.Y));
  }
  if (panel == ParamPanel::Scroll) g_.ScrollLines = e.Param;
  if (panel == ParamPanel::Pause) g_.UserPause = e.Param;
  if (panel == ParamPanel::Keys && kind.param == ParamUse::Combo) {
    g_.KeyComboFlags = static_cast<uint16_t>(e.Param);
    g_.KeyComboText = text;
  }
  ShowKindPanel(true);
  switch (panel) {
    case ParamPanel::Keys:
      if (kind.param != ParamUse::Combo) v_.txtKeybd.SetText(text);  // a typed text
      break;
    case ParamPanel::Apps: {
      // The entry's window when it is still listed; otherwise its title, and Replace keeps its handle.
      int item = -1;
      for (int i = 0; i < v_.clstSelectApp.Count() && item < 0; ++i)
        if (HandleToParam(v_.clstSelectApp.Object(i)) == e.Param) item = i;
      v_.clstSelectApp.SetItemIndex(item);
      if (item < 0) v_.clstSelectApp.SetText(text);
      break;
    }
    case ParamPanel::WaitWindow: ViewWaitWindow(e); break;
    case ParamPanel::WaitColour: ViewWaitColour(e); break;
    case ParamPanel::Label: v_.txtLabelName.SetText(text); break;
    case ParamPanel::Jump: ViewJump(e); break;
    case ParamPanel::WaitElement: ViewWaitElement(e); break;
    case ParamPanel::Mouse:  // filled above
    case ParamPanel::Scroll:
    case ParamPanel::Pause:
    case ParamPanel::None: break;
  }
}

void TfrmMain::ReplaceEntry() {
  const int index = v_.lstQueue.ItemIndex();
  if (index < 0 || index >= queue_.Count()) return;  // no current entry: nothing to replace
  if (!PanelAccepted()) return;
  const TQueueEvent& kept = queue_.At(index);
  auto e = std::make_unique<TQueueEvent>();
  FillFromPanel(*e, &kept);
  ShowChange(history_.Replace(queue_, index, std::move(e)));
}

void QueueListEditing::UndoChange() {
  if (const auto touched = history_.Undo(queue_)) ShowChange(*touched);
}

void QueueListEditing::RedoChange() {
  if (const auto touched = history_.Redo(queue_)) ShowChange(*touched);
}

}  // namespace mavek

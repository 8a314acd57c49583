// The queue list's commands as its keys and its context menu give them: the editing of
// QueueListEditing and the entry changed and replaced through the parameter box.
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
    {u"Изменить", u"Enter", ui::kKeyReturn, false, false, &TfrmMain::ShowEntryInPanel},
    {u"Заменить", u"Ctrl+Enter", ui::kKeyReturn, true, false, &TfrmMain::ReplaceEntry},
    {nullptr, nullptr, 0, false, false, nullptr},
    {u"Отменить", u"Ctrl+Z", ui::kKeyZ, true, false, &TfrmMain::UndoChange},
    {u"Вернуть", u"Ctrl+Y", ui::kKeyY, true, false, &TfrmMain::RedoChange},
    {nullptr, nullptr, ui::kKeyZ, true, true, &TfrmMain::RedoChange},
};

}  // namespace

void TfrmMain::BindQueueEditing() {
  v_.lstQueue.SetMultiSelect(true);
  v_.lstQueue.OnKeyDown = [this](ui::Control* sender, uint16_t& key, ui::ShiftState shift) {
    Guarded([&] { RunQueueListKey(sender, key, shift); });
  };
  v_.lstQueue.OnDblClick = [this](ui::Control*) { Guarded([&] { ShowEntryInPanel(); }); };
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

}  // namespace mavek

// The parameter box ("Параметры действия"): the panel of the catalogue's kind, shown and
// filled for it; the focus mark and the parameter check of every field; the key field that
// records a combination; the window pickers; what Ctrl+Q takes under the chosen kind; and the
// entries made from the panel ("Добавить", "Заменить") and shown in it ("Изменить").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record/element_identity.h"
#include "core/record/picture_step.h"
#include "ui/window_hot_keys.h"

namespace mavek {

// A value the parameter check refuses: the field that holds it and what the user is told.
struct ParamRefusal {
  const ui::Control* field;  // nullptr: an error while reading the fields
  std::u16string message = u"\n\rНеверное значение параметра.";
};

// A parameter panel as the window holds it: the box shown for its kinds and the fields that
// the parameter check reads. None, and the waits' panels of a window without them, have none.
struct PanelControls {
  ui::Panel* box = nullptr;
  std::vector<ui::Control*> fields;
};
PanelControls ControlsOf(const MainView& v, ParamPanel panel);
// Every field, the queue's own and each panel's: marked on entering, checked on leaving.
std::vector<ui::Control*> FieldsOf(const MainView& v);

// Whether the point lies on some monitor, as a pointer's and a colour's point must.
bool OnScreen(Screen& screen, int32_t x, int32_t y);

class ParameterBox : public WindowHotKeys {
 public:
  // A click in the catalogue: its kind's panel, its first field with the focus.
  void lstAllEventsClick(ui::Control* sender);
  void ShowKindPanelFromQueue(ui::Control* sender);  // the catalogue kind's panel, the focus kept in the queue
  // OnEnter of every field, the queue's own and each panel's (FieldsOf): marks it as the one with the focus.
  void txtScrollEnter(ui::Control* sender);
  // OnExit of every field (FieldsOf): unmarks it and runs the whole parameter check of all the fields.
  void txtXCoordExit(ui::Control* sender);

  // "Добавить": the panel's event at the end of the queue.
  void btnAddEventClick(ui::Control* sender);
  // "Изменить" (Enter, a double click): the current entry's kind and values into the panel.
  void ShowEntryInPanel();
  // "Заменить": the current entry made anew from the panel, checked as Add checks.
  void ReplaceEntry();
  // Ctrl+Enter in a field of the parameter panel: "Заменить".
  void ReplaceOnCtrlEnter(ui::Control* sender, uint16_t& key, ui::ShiftState shift);

  // Key combination capture.
  void txtKeybdKeyDown(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  void txtKeybdChange(ui::Control* sender);
  void RefuseLongPaste(ui::Control* sender);  // a paste longer than the event holds

  // The window pickers: the target of a window event, and the window a wait waits for.
  void FillAppList();
  void clstSelectAppDropDown(ui::Control* sender);
  void ListWindowsToWaitFor(ui::Control* sender);
  // "Ждать цвет": the swatch beside the colour shows the colour typed.
  void ShowSwatchColour(ui::Control* sender);

 protected:
  using WindowHotKeys::WindowHotKeys;
  ~ParameterBox() = default;

  // The panels' own lists and handlers, bound once with the window's.
  void BindPanels();
  // Ctrl+Q: what the chosen kind's panel takes under the pointer (the point, else a
  // colour, an element or a picture).
  void TakeUnderPointer();
  // A command from a key rather than a button: the field that has the focus is checked
  // first, as leaving it for a button checks it; false when it is refused.
  bool ActiveFieldAccepted();
  // Whether the key field records a combination now, rather than taking text.
  bool KeyFieldRecords() const;
  // Whether the last refused check's wrong value stands on a visible panel, where the user
  // can correct it (a list click it refused is then cancelled).
  bool WrongValueOnView() const { return wrongOnView_; }

 private:
  bool OnView(const ui::Control* field) const;
  // Shows the panel of the catalogue's kind, filled for it, the others hidden; with
  // focusField its first field takes the focus.
  void ShowKindPanel(bool focusField);
  // What a panel shows anew each time it is shown, for the kind `index`.
  void FillShownPanel(ParamPanel panel, int index);
  // The top-level windows a picker lists: visible, unowned, titled, not this window's.
  void FillWindowList(ui::ComboBox& combo);
  // The panel's own check of its fields, beyond the point and the queue's fields; `making`:
  // for a step that Add or Replace makes, which must also be whole.
  std::optional<ParamRefusal> CheckPanel(ParamPanel panel, bool making) const;
  // The parameter check of the fields, with the checks of the kind `index` (with `making`,
  // of the step Add or Replace makes); ParamError says whether it refused, after telling the
  // user, the focus back in the wrong field.
  void CheckParams(ui::Control* sender, int index, bool making = false);
  // Add and Replace: the check of the field left and a kind chosen; false when refused.
  bool PanelAccepted();
  // Fills a record from the panel as Add makes it; `kept`: the entry replaced, whose values
  // that the panel does not show stay.
  void FillFromPanel(TQueueEvent& e, const TQueueEvent* kept);

  // The waits' panels (ui/wait_panels.cpp): checked, filled from an entry, read into a record.
  void BindWaitPanels();
  std::optional<ParamRefusal> CheckWaitWindowPanel() const;
  std::optional<ParamRefusal> CheckWaitColourPanel() const;
  void ViewWaitWindow(const TQueueEvent& e);
  void ViewWaitColour(const TQueueEvent& e);
  void FillWaitWindow(TQueueEvent& e, const TQueueEvent* kept);
  void FillWaitColour(TQueueEvent& e);
  // Ctrl+Q under "Ждать цвет": the point under the pointer and its colour.
  void TakeColourUnderPointer();
  // The label's and the jump's panels (ui/jump_panels.cpp): the jump's list of the queue's
  // labels, checked, filled from an entry, read into a record.
  void BindJumpPanels();
  void FillJumpLabels();
  std::optional<ParamRefusal> CheckLabelPanel() const;
  std::optional<ParamRefusal> CheckJumpPanel() const;
  void ViewJump(const TQueueEvent& e);
  void FillJump(TQueueEvent& e);
  // The panel of "Ждать элемент" (ui/element_panel.cpp), as the waits' panels; Ctrl+Q under
  // it takes the element under the pointer.
  void BindElementPanel();
  std::optional<ParamRefusal> CheckWaitElementPanel(bool making) const;
  void ViewWaitElement(const TQueueEvent& e);
  void FillWaitElement(TQueueEvent& e);
  void TakeElementUnderPointer();
  // The panel of "Ждать картинку" (ui/picture_panel.cpp), as the waits' panels; Ctrl+Q under
  // it takes the picture of the panel's size around the pointer.
  void BindPicturePanel();
  std::optional<ParamRefusal> CheckWaitPicturePanel(bool making) const;
  void ViewWaitPicture(const TQueueEvent& e);
  void FillWaitPicture(TQueueEvent& e);
  void TakePictureAtPointer();

  // The picture the panel holds (taken by Ctrl+Q or shown from an entry), with where it was
  // taken; none until one is.
  std::optional<StepPicture> heldPicture_;
  ScreenPoint heldPictureAt_;
  // What the panel does not show of the element it holds (taken by Ctrl+Q or from an entry):
  // its place and size, a holder's text and instance, an element's index.
  ElementIdentity heldElement_;
  ScreenPoint heldPlace_;
  bool wrongOnView_ = true;  // the last refused check's wrong value stands on a visible panel
  int panelKind_ = ecMove;   // the kind whose panel was shown last (the designed window shows the pointer's)
};

}  // namespace mavek

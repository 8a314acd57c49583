// TfrmMain: the editor window's handlers, portable. The window's controls come in as the
// component layer's interfaces (ui/editor_core.h); the desktop, the dialogs and the files as
// services.
#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/record/element_identity.h"
#include "core/record/picture_step.h"
#include "platform/input_recorder.h"
#include "platform/picture_files.h"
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

// The editor's handlers, part by part: each part owns what it says and stands on those before
// it. The queue, its lists, history and file (EditorCore, ui/editor_core.h); loading and saving
// it (QueueFiles, ui/queue_files.h); editing the queue list's selection and undoing its changes
// (QueueListEditing, ui/queue_list_editing.h); the hot keys the window holds (WindowHotKeys,
// ui/window_hot_keys.h); and here the parameter box, the entry changed
// and replaced through it, playback and recording, and the window itself.
class TfrmMain : public WindowHotKeys {
 public:
  // guard: the stop key and what surrounds a playback; none, a playback cannot be stopped.
  TfrmMain(MainView& view, ProgramValues& values, Desktop& desktop, Dialogs& dialogs, FileSystem& files,
           PlaybackGuard* guard = nullptr);

  // Binds every control event to its handler. An error a handler raises goes to the
  // standard error handler and the program goes on.
  void BindEvents();

  // Creation and destroy sequences; FormCreate raises what the load raises.
  void FormCreate(const std::optional<std::u16string>& firstArgument);
  void FormDestroy();
  // As the window framework runs them: an error ends the sequence, goes to the standard
  // error handler, and the program goes on.
  void RunFormCreate(const std::optional<std::u16string>& firstArgument) { Guarded([&] { FormCreate(firstArgument); }); }
  void RunFormDestroy() { Guarded([&] { FormDestroy(); }); }

  // Files dropped onto the window: each loaded as the Load command loads it, after the
  // parameter check that pressing a button runs.
  void LoadDroppedFiles(ui::Control* sender, const std::vector<std::u16string>& paths);

  // Playback. "Старт" plays with the window out of the way (ui/step_aside.h); without
  // stepAside the window stays where it is.
  void btnStartClick(ui::Control* sender);
  // "до остановки": the queue repeats until the stop key ends it, and "Повторить" is greyed.
  void TakeRepeatUntilStopped(ui::Control* sender);

  // The global keys' presses: each plays or records as its button does, the window staying
  // where it is and coming up for a refusal.
  void PlayFromAnyProgram();
  void RecordFromAnyProgram();
  void PlayQueueOfWindow(bool stepAside);

  // Recording: the person's input appended to the queue.
  void UseRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  void RecordInput(ui::Control* sender);
  void RecordingEnded(const recording::RecordedInput& input, int32_t anywayPause);

  // The window itself.
  void FormResize(ui::Control* sender);
  // F5, Ctrl+O, Ctrl+S and Ctrl+R anywhere in the window but in a key field that records a combination.
  void RunCommandKey(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  void btnExitClick(ui::Control* sender);
  void pnlButtonsDblClick(ui::Control* sender);

  // Parameter panels and the parameter check.
  void lstAllEventsClick(ui::Control* sender);
  void ShowKindPanelFromQueue(ui::Control* sender);  // the catalogue kind's panel, the focus kept in the queue
  // Every field's OnEnter (FieldsOf): marks the field entered as the one with the focus.
  void txtScrollEnter(ui::Control* sender);
  // Every field's OnExit (FieldsOf): unmarks it and runs the whole parameter check of all the fields.
  void txtXCoordExit(ui::Control* sender);

  // "Добавить": the panel's event at the end of the queue.
  void btnAddEventClick(ui::Control* sender);

  // The picture of the screen when a run stops before a step, kept in the pictures' folder.
  void UsePictureFiles(PictureFiles* pictures) { pictures_ = pictures; }
  // The queue list's keys and context menu, the commands of QueueListEditing and these.
  void RunQueueListKey(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  // Ctrl+Enter in a field of the parameter panel: "Заменить".
  void ReplaceOnCtrlEnter(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  void ChangeEntry();   // the current entry's kind and values into the parameter panel (Enter, a double click)
  void ReplaceEntry();  // the current entry made anew from the panel, checked as Add checks

  // Key combination capture.
  void txtKeybdKeyDown(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  void txtKeybdChange(ui::Control* sender);
  void RefuseLongPaste(ui::Control* sender);  // a paste longer than the event holds

  // The panels of the steps that wait.
  void ListWindowsToWaitFor(ui::Control* sender);
  void ShowSwatchColour(ui::Control* sender);

  // Window picker, and the hot keys' messages.
  void FillAppList();
  void clstSelectAppDropDown(ui::Control* sender);
  void WMHotKey(uint64_t wParam, int64_t lParam);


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
  // The waits' panels: checked, filled from an entry, read into a record.
  void BindWaitPanels();
  // The label's and the jump's panels: the jump's list of the queue's labels, checked, filled
  // from an entry, read into a record.
  void BindJumpPanels();
  void FillJumpLabels();
  std::optional<ParamRefusal> CheckLabelPanel() const;
  std::optional<ParamRefusal> CheckJumpPanel() const;
  void ViewJump(const TQueueEvent& e);
  void FillJump(TQueueEvent& e);
  std::optional<ParamRefusal> CheckWaitWindowPanel() const;
  std::optional<ParamRefusal> CheckWaitColourPanel() const;
  void ViewWaitWindow(const TQueueEvent& e);
  void ViewWaitColour(const TQueueEvent& e);
  void FillWaitWindow(TQueueEvent& e, const TQueueEvent* kept);
  void FillWaitColour(TQueueEvent& e);
  // Ctrl+Q under "Ждать цвет": the point under the pointer and its colour.
  void TakeColourUnderPointer();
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
  // The parameter check of the fields, with the checks of the kind `index` (with `making`,
  // of the step Add or Replace makes); ParamError says whether it refused, after telling the
  // user, the focus back in the wrong field.
  void CheckParams(ui::Control* sender, int index, bool making = false);
  // Add and Replace: the check of the field left and a kind chosen; false when refused.
  bool PanelAccepted();
  // Fills a record from the panel as Add makes it; `kept`: the entry replaced, whose values
  // that the panel does not show stay.
  void FillFromPanel(TQueueEvent& e, const TQueueEvent* kept);
  // A command from a key rather than a button: the field that has the focus is checked
  // first, as leaving it for a button checks it; false when it is refused.
  bool ActiveFieldAccepted();
  // Whether the key field records a combination now, rather than taking text.
  bool KeyFieldRecords() const;
  // Whether a global key's press is answered now: the key is held and no modal window or
  // recording is in the way.
  bool GlobalKeyAnswered(int id) const;
  void BindQueueEditing();
  bool wrongOnView_ = true;  // the last refused check's wrong value stands on a visible panel
  int panelKind_ = ecMove;   // the kind whose panel was shown last (the designed window shows the pointer's)
  InputRecorder* recorder_ = nullptr;
  PictureFiles* pictures_ = nullptr;
};

}  // namespace mavek

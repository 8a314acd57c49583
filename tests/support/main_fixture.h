// The main window's handlers on in-memory controls, a recording desktop and memory files.
#pragma once
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/memory_clipboard.h"
#include "support/memory_fs.h"
#include "support/recording_desktop.h"
#include "ui/main_form.h"

namespace mavek::test {

// The tracker is declared first because every control is given its address: members are built in
// declaration order and destroyed in reverse, so it exists before the controls and outlives them.
struct MainWindowFakes {
  FocusTracker focus;
  FakeForm frmMain{&focus};
  FakePanel pnlButtons{&focus};
  FakeButton btnAddEvent{&focus}, btnDeleteEvent{&focus}, btnDeleteAll{&focus}, btnSave{&focus}, btnLoad{&focus},
      btnStart{&focus}, btnExit{&focus};
  FakeListBox lstAllEvents{&focus}, lstQueue{&focus};
  FakePanel pnlApps{&focus};
  FakeComboBox clstSelectApp{&focus};
  FakePanel grboxQueue{&focus};
  FakeEdit txtRepeatCount{&focus}, txtAnywayPause{&focus}, txtSpeed{&focus};
  FakePanel pnlMouse{&focus};
  FakeEdit txtXCoord{&focus}, txtYCoord{&focus};
  FakePanel pnlUserPause{&focus};
  FakeEdit txtUserPause{&focus};
  FakePanel pnlScroll{&focus};
  FakeEdit txtScroll{&focus};
  FakePanel pnlKeybd{&focus};
  FakeEdit txtKeybd{&focus};
  FakePanel pnlWaitWindow{&focus};
  FakeComboBox clstWaitWindow{&focus}, clstWaitState{&focus};
  FakeEdit txtWaitLimit{&focus};
  FakeCheckBox chkRelative{&focus};
  FakePanel pnlWaitColour{&focus};
  FakeEdit txtColourX{&focus}, txtColourY{&focus}, txtColour{&focus};
  FakePanel pnlSwatch{&focus};
  FakeEdit txtTolerance{&focus}, txtColourLimit{&focus};
  // Declared after the twelve controls it is built from, since they must exist before its
  // initialiser names them.
  WaitView waits{pnlWaitWindow, clstWaitWindow, clstWaitState, txtWaitLimit, chkRelative, pnlWaitColour,
                 txtColourX,    txtColourY,     txtColour,     pnlSwatch,    txtTolerance, txtColourLimit};

  MainWindowFakes() {
    // The designed texts and visibility of a window that has just opened.
    const std::pair<FakeEdit*, const char16_t*> texts[] = {
        {&txtRepeatCount, u"1"}, {&txtAnywayPause, u"100"}, {&txtSpeed, u"100"}, {&txtXCoord, u"0"},         {&txtYCoord, u"0"},
        {&txtUserPause, u"1000"}, {&txtScroll, u"-3"},       {&txtWaitLimit, u"10000"},  {&txtColourX, u"0"},
        {&txtColourY, u"0"},     {&txtColour, u"#000000"},  {&txtTolerance, u"0"},      {&txtColourLimit, u"10000"}};
    // The form's handlers are bound later, in SetUp, so filling the fields here triggers none of
    // them. txtKeybd is the one edit field without a row and keeps its initial text.
    for (auto [field, text] : texts) field->SetText(text);
    // Matches the text #000000 given to txtColour above.
    pnlSwatch.SetColor(ui::kBlack);
    for (FakePanel* p : {&pnlUserPause, &pnlScroll, &pnlKeybd, &pnlWaitWindow, &pnlWaitColour}) p->SetVisible(false);
    frmMain.SetWidth(600);
  }
};

constexpr WindowHandle kMainWindow = 0x10010;

// The members form a chain in which each is built from those above it, so their order must stay:
// controls, view, then the form over all the fakes.
class MainFormTest : public ::testing::Test {
 protected:
  MainWindowFakes w;
  // The order here is the view's own, not that of MainWindowFakes: grboxQueue, for one, comes
  // before lstQueue. A new control has to go in at the matching place.
  MainView view{w.frmMain,      w.pnlButtons,   w.btnAddEvent,  w.btnDeleteEvent, w.btnDeleteAll, w.btnSave,
                w.btnLoad,      w.btnStart,     w.btnExit,      w.lstAllEvents,   w.pnlApps,      w.clstSelectApp,
                w.grboxQueue,   w.lstQueue,     w.txtRepeatCount, w.txtAnywayPause, w.txtSpeed, w.pnlMouse,   w.txtXCoord,
                w.txtYCoord,    w.pnlUserPause, w.txtUserPause, w.pnlScroll,      w.txtScroll,    w.pnlKeybd,
                w.txtKeybd,     kMainWindow,    nullptr,        &w.waits};
  ProgramValues values;
  RecordingDesktop desktop;
  FakeDialogs dialogs;
  MemoryFileSystem files;
  MemoryClipboard clipboard;
  TfrmMain form{view, values, desktop, dialogs, files};

  // Creation is left out so that a test can first prepare values, files or windows, then call
  // Create or run FormCreate with an argument.
  void SetUp() override {
    form.UseClipboard(&clipboard);
    form.BindEvents();
  }
  // The window after its creation sequence without a command-line argument.
  void Create() { form.FormCreate(std::nullopt); }
};

}  // namespace mavek::test

// The main window's handlers on in-memory controls, a recording desktop and memory files.
#pragma once
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/memory_clipboard.h"
#include "support/memory_fs.h"
#include "support/recording_desktop.h"
#include "ui/main_form.h"

namespace mavek::test {

// A field opens with its declared text; the other controls hold none.
inline void OpenWith(FakeEdit& field, const std::u16string& text) { field.SetText(text); }
template <class Control>
void OpenWith(Control&, const std::u16string&) {}

#define MAVEK_FAKE_CONTROL(type, name, panel, part, start) Fake##type name{&focus};
#define MAVEK_FAKE_REF(type, name, panel, part, start) name,
struct MainWindowFakes {
  FocusTracker focus;
  FakeForm frmMain{&focus};
  MAVEK_MAIN_CONTROLS(MAVEK_FAKE_CONTROL)
  MAVEK_WAIT_CONTROLS(MAVEK_FAKE_CONTROL)
  MAVEK_ELEMENT_CONTROLS(MAVEK_FAKE_CONTROL)
  MAVEK_PICTURE_CONTROLS(MAVEK_FAKE_CONTROL)
  WaitView waits{MAVEK_WAIT_CONTROLS(MAVEK_FAKE_REF)};
  ElementView elements{MAVEK_ELEMENT_CONTROLS(MAVEK_FAKE_REF)};
  PictureView pictures{MAVEK_PICTURE_CONTROLS(MAVEK_FAKE_REF)};

  MainWindowFakes() {
    // The designed texts and visibility of a window that has just opened.
#define MAVEK_OPEN_WITH(type, name, panel, part, start) OpenWith(name, Start().name);
    MAVEK_MAIN_CONTROLS(MAVEK_OPEN_WITH)
    MAVEK_WAIT_CONTROLS(MAVEK_OPEN_WITH)
    MAVEK_ELEMENT_CONTROLS(MAVEK_OPEN_WITH)
    MAVEK_PICTURE_CONTROLS(MAVEK_OPEN_WITH)
#undef MAVEK_OPEN_WITH
    pnlSwatch.SetColor(ui::kBlack);
#define MAVEK_HIDE_BOX(type, name, panel, part, start) \
  if (ControlPart::part == ControlPart::Box) name.SetVisible(false);
    MAVEK_MAIN_CONTROLS(MAVEK_HIDE_BOX)
    MAVEK_WAIT_CONTROLS(MAVEK_HIDE_BOX)
    MAVEK_ELEMENT_CONTROLS(MAVEK_HIDE_BOX)
    MAVEK_PICTURE_CONTROLS(MAVEK_HIDE_BOX)
#undef MAVEK_HIDE_BOX
    frmMain.SetWidth(600);
  }
};

#undef MAVEK_FAKE_CONTROL
#undef MAVEK_FAKE_REF

constexpr WindowHandle kMainWindow = 0x10010;

class MainFormTest : public ::testing::Test {
 protected:
  MainWindowFakes w;
#define MAVEK_FAKE_IN_VIEW(type, name, panel, part, start) w.name,
  MainView view{w.frmMain, MAVEK_MAIN_CONTROLS(MAVEK_FAKE_IN_VIEW) kMainWindow, nullptr, &w.waits, &w.elements, &w.pictures};
#undef MAVEK_FAKE_IN_VIEW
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

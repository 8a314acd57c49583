#include <gtest/gtest.h>

#include <functional>

#include "support/main_fixture.h"

namespace mavek::test {
namespace {

// The fake desktop's hotKeys and atomRefs are looked up by this number, and the expected call
// texts below spell it out as 0xC123, so all of them must change together.
constexpr uint16_t kAtom = 0xC123;
// Compared character for character with the dialog's text, including the line feed that stands
// before the carriage return.
const std::u16string kBadValue = u"\n\rНеверное значение параметра.";

struct PanelCase {
  int index;        // the catalogue's current index at the click
  bool viaQueue;    // the click falls in the queue list instead
  ParamPanel shown;
  // For Mouse and WaitColour two fields are joined with a semicolon, as FieldText does, so "12;34"
  // means X 12 and Y 34.
  const char16_t* fieldText;  // the text of the panel's field (the combo's for Apps) afterwards
};

// GoogleTest finds this overload by the argument's type and uses it to name the parameter in its
// output instead of dumping the bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << "index " << c.index << (c.viaQueue ? " via queue" : ""); }

class PanelTest : public MainFormTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  ui::Control* FocusOf(ParamPanel s) {
    switch (s) {
      case ParamPanel::Mouse: return &w.txtXCoord;
      case ParamPanel::Scroll: return &w.txtScroll;
      case ParamPanel::Keys: return &w.txtKeybd;
      case ParamPanel::Pause: return &w.txtUserPause;
      case ParamPanel::Apps: return &w.clstSelectApp;
      case ParamPanel::WaitWindow: return &w.clstWaitWindow;
      case ParamPanel::WaitColour: return &w.txtColourX;
      case ParamPanel::WaitElement: return &w.txtElementClass;
      case ParamPanel::Label: return &w.txtLabelName;
      case ParamPanel::Jump: return &w.clstJumpLabel;
      case ParamPanel::WaitPicture: return &w.txtPictureWidth;
      case ParamPanel::None: break;
    }
    return GetParam().viaQueue ? static_cast<ui::Control*>(&w.lstQueue) : &w.lstAllEvents;
  }
  std::u16string FieldText(ParamPanel s) {
    switch (s) {
      case ParamPanel::Mouse: return w.txtXCoord.Text() + u";" + w.txtYCoord.Text();
      case ParamPanel::Scroll: return w.txtScroll.Text();
      case ParamPanel::Keys: return w.txtKeybd.Text();
      case ParamPanel::Pause: return w.txtUserPause.Text();
      case ParamPanel::Apps: return w.clstSelectApp.Text();
      case ParamPanel::WaitWindow: return w.clstWaitWindow.Text();
      case ParamPanel::WaitColour: return w.txtColourX.Text() + u";" + w.txtColour.Text();
      case ParamPanel::WaitElement: return w.txtElementNumber.Text() + u";" + w.clstElementState.Text();
      case ParamPanel::Label: return w.txtLabelName.Text();
      case ParamPanel::Jump: return w.clstJumpLabel.Text() + u";" + w.clstJumpCondition.Text() + u";" + w.txtJumpCount.Text();
      case ParamPanel::WaitPicture: return w.txtPictureWidth.Text() + u"x" + w.txtPictureHeight.Text();
      case ParamPanel::None: break;
    }
    return u"";
  }
};

TEST_P(PanelTest, ShowsThePanelOfTheCataloguesKindAndTakesCtrlQOnlyForPointerKinds) {
  const PanelCase& c = GetParam();
  desktop.windows = {{0x300, "Target"}};
  Create();
  values.ScrollLines = 7;
  values.UserPause = 250;
  values.KeyComboText = u"Ctrl A";
  w.txtXCoord.SetText(u"12");
  w.txtYCoord.SetText(u"34");
  w.txtKeybd.SetText(u"old text");
  w.clstSelectApp.SetText(u"typed");
  desktop.windows = {{0x301, "Fresh"}};
  desktop.calls.clear();

  if (c.viaQueue) {
    form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecMove, 0, CatalogueEntry(ecMove)}));
    w.lstAllEvents.SetItemIndex(c.index);
    w.lstQueue.ClickRow(0);
  } else {
    w.lstAllEvents.ClickRow(c.index);
  }

  for (int p = 0; p < kPanelCount; ++p) {
    if (const ui::Panel* box = ControlsOf(view, static_cast<ParamPanel>(p)).box) {
      EXPECT_EQ(box->Visible(), box == ControlsOf(view, c.shown).box);
    }
  }
  // A click in the queue list leaves the focus there, for the list's own keys.
  EXPECT_EQ(w.focus.Focused(), c.viaQueue ? &w.lstQueue : FocusOf(c.shown));
  if (c.shown != ParamPanel::None) {
    EXPECT_EQ(FieldText(c.shown), c.fieldText);
  }
  // Ctrl+Q takes a point, a colour, an element or a picture, as the kind's row says
  const bool pointer = c.shown != ParamPanel::None && TakesCtrlQ(c.index);
  EXPECT_EQ(desktop.hotKeys[kAtom], pointer);
  EXPECT_EQ(desktop.atomRefs[kAtom], pointer ? 1 : 0);
  std::vector<std::string> expectedCalls = {"UnregisterHotKey(65552,0xC123)", "GlobalDeleteAtom(0xC123)"};
  if (pointer) expectedCalls.insert(expectedCalls.end(), {"GlobalAddAtomA(RegisterMyHotkey)", "RegisterHotKey(65552,0xC123,2,0x51)"});
  EXPECT_EQ(desktop.calls, expectedCalls);
  if (c.shown != ParamPanel::None && c.shown != ParamPanel::Apps && c.shown != ParamPanel::WaitWindow &&
      c.shown != ParamPanel::Jump) {
    EXPECT_EQ(static_cast<FakeEdit*>(FocusOf(c.shown))->GetColor(), c.viaQueue ? ui::kWhite : ui::kAccent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryIndex, PanelTest,
    ::testing::Values(PanelCase{-1, true, ParamPanel::None, u""}, PanelCase{ecMove, false, ParamPanel::Mouse, u"12;34"},
                      PanelCase{ecLeftClick, false, ParamPanel::Mouse, u"12;34"}, PanelCase{ecLeftDown, false, ParamPanel::Mouse, u"12;34"},
                      PanelCase{ecMiddleUp, false, ParamPanel::Mouse, u"12;34"}, PanelCase{ecWheel, false, ParamPanel::Scroll, u"7"},
                      PanelCase{ecKeys, false, ParamPanel::Keys, u"Ctrl A"}, PanelCase{ecTypeText, false, ParamPanel::Keys, u""},
                      PanelCase{ecPause, false, ParamPanel::Pause, u"250"}, PanelCase{ecPause, true, ParamPanel::Pause, u"250"},
                      PanelCase{ecCloseApp, false, ParamPanel::Apps, u"Fresh"}, PanelCase{ecMinimizeApp, false, ParamPanel::Apps, u"Fresh"},
                      PanelCase{ecRestoreApp, false, ParamPanel::Apps, u"Fresh"}, PanelCase{ecWaitWindow, false, ParamPanel::WaitWindow, u"Fresh"},
                      PanelCase{ecWaitWindow, true, ParamPanel::WaitWindow, u"Fresh"}, PanelCase{ecWaitColour, false, ParamPanel::WaitColour, u"0;#000000"},
                      PanelCase{ecWaitElement, false, ParamPanel::WaitElement, u"0;появится"},
                      PanelCase{ecLabel, false, ParamPanel::Label, u"начало"},
                      PanelCase{ecJump, false, ParamPanel::Jump, u"начало;всегда;0"},
                      PanelCase{ecWaitPicture, false, ParamPanel::WaitPicture, u"32x32"},
                      PanelCase{ecFirstUnknown, true, ParamPanel::None, u""},
                      PanelCase{40, true, ParamPanel::None, u""}, PanelCase{ecMiddleClick, true, ParamPanel::Mouse, u"12;34"}));

TEST_F(MainFormTest, CtrlQIsReleasedAtEveryClickAndTakenAgainOnlyForAPointerKind) {
  struct Click {
    bool inQueue;  // the click falls in the queue list, the catalogue keeps its entry
    int row;
    bool taken;
  };
  const Click clicks[] = {
      {false, ecPause, false}, {true, 0, false},     {false, ecPause, false}, {false, ecMove, true},
      {true, 2, true},         {false, ecMiddleUp, true}, {false, ecCloseApp, false},
      {true, 0, false},        {false, ecLeftClick, true},
  };
  desktop.windows.push_back({0x5001, "Notepad"});  // the picker gets a title: no check refuses a click here
  Create();
  for (int i = 0; i < 3; ++i)  // entries for the queue's clicks to fall on
    form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecMove, 0, CatalogueEntry(ecMove)}));
  int releases = 0, adds = 1, deletes = 0;
  for (const Click& c : clicks) {
    if (c.inQueue) w.lstQueue.ClickRow(c.row); else w.lstAllEvents.ClickRow(c.row);
    ++releases;
    adds += c.taken;
    deletes = static_cast<int>(desktop.OnlyCalls("GlobalDeleteAtom").size());
    EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey").size(), static_cast<size_t>(releases)) << "row " << c.row;
    EXPECT_EQ(desktop.OnlyCalls("GlobalAddAtomA").size(), static_cast<size_t>(adds)) << "row " << c.row;
    EXPECT_EQ(desktop.hotKeys[kAtom], c.taken) << "row " << c.row;
    // Every reference dropped was one the window had added: adds and deletes stay balanced.
    EXPECT_EQ(adds - deletes, c.taken ? 1 : 0) << "row " << c.row;
    EXPECT_EQ(desktop.atomRefs[kAtom], c.taken ? 1 : 0) << "row " << c.row;
  }
  form.FormDestroy();
  EXPECT_FALSE(desktop.hotKeys[kAtom]);
  EXPECT_EQ(desktop.atomRefs[kAtom], 0);
  EXPECT_EQ(desktop.OnlyCalls("GlobalAddAtomA").size(), desktop.OnlyCalls("GlobalDeleteAtom").size());
}

TEST_F(MainFormTest, TheFocusedFieldWearsTheAccentColourUntilItIsLeft) {
  Create();
  for (FakeEdit* field : {&w.txtXCoord, &w.txtYCoord, &w.txtUserPause, &w.txtScroll, &w.txtRepeatCount,
                          &w.txtAnywayPause, &w.txtSpeed, &w.txtKeybd}) {
    // Each move from a field to the queue list also runs the check of all fields, so the empty
    // dialog log at the end shows that the texts of a new form pass it.
    field->SetFocus();
    EXPECT_EQ(field->GetColor(), ui::kAccent);
    w.lstQueue.SetFocus();
    EXPECT_EQ(field->GetColor(), ui::kWhite);
  }
  EXPECT_TRUE(dialogs.calls.empty());
}

// The check: the fields' texts, the catalogue's index and what it leaves behind.
struct CheckCase {
  const char* what;
  // The defaults describe a form that passes with a pointer kind chosen, so a case names only what
  // it changes and a failure points at that change.
  int index = ecLeftClick;
  const char16_t* x = u"0";
  const char16_t* y = u"0";
  const char16_t* scroll = u"-3";
  const char16_t* repeat = u"1";
  const char16_t* anyway = u"100";
  const char16_t* speed = u"100";
  const char16_t* pause = u"1000";
  const char16_t* app = u"";
  bool fails = false;
  // ScrollLines, RepeatCount, AnywayPause, SpeedPercent, UserPause afterwards; they start
  // as -3, 1, 100, 100, 1000.
  int32_t scrollLines = -3, repeatCount = 1, anywayPause = 100, speedPercent = 100, userPause = 1000;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class CheckTest : public MainFormTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, ConvertsInOrderAndTestsTheValues) {
  const CheckCase& c = GetParam();
  Create();
  ASSERT_EQ(desktop.screenWidth, 1920);
  ASSERT_EQ(desktop.screenHeight, 1080);
  w.lstAllEvents.SetItemIndex(c.index);
  form.ShowKindPanelFromQueue(&w.lstQueue);  // the kind's panel shown, the focus left where it is
  w.txtXCoord.SetText(c.x);
  w.txtYCoord.SetText(c.y);
  w.txtScroll.SetText(c.scroll);
  w.txtRepeatCount.SetText(c.repeat);
  w.txtAnywayPause.SetText(c.anyway);
  w.txtSpeed.SetText(c.speed);
  w.txtUserPause.SetText(c.pause);
  w.clstSelectApp.SetText(c.app);
  values.ParamError = !c.fails;  // cleared or set by every run

  w.txtAnywayPause.SetFocus();
  w.txtRepeatCount.SetFocus();  // leaves the pause field

  EXPECT_EQ(values.ParamError, c.fails);
  EXPECT_EQ(values.ScrollLines, c.scrollLines);
  EXPECT_EQ(values.RepeatCount, c.repeatCount);
  EXPECT_EQ(values.AnywayPause, c.anywayPause);
  EXPECT_EQ(values.SpeedPercent, c.speedPercent);
  EXPECT_EQ(values.UserPause, c.userPause);
  ASSERT_EQ(dialogs.calls.size(), c.fails ? 1u : 0u);
  if (c.fails) {
    EXPECT_EQ(dialogs.calls[0].text, kBadValue);
    EXPECT_EQ(dialogs.calls[0].kind, mkError);
    EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnOK}));
    EXPECT_TRUE(w.txtAnywayPause.Focused());
  } else {
    EXPECT_TRUE(w.txtRepeatCount.Focused());
  }
  EXPECT_EQ(w.txtXCoord.Text(), c.x);  // the check never changes a text
  EXPECT_EQ(w.txtRepeatCount.Text(), c.repeat);
}

// Starts from the passing defaults and lets the callback change single members, which keeps each
// table row down to its difference.
CheckCase Case(const char* what, std::function<void(CheckCase&)> set) {
  CheckCase c;
  c.what = what;
  set(c);
  return c;
}

// Conversion runs in the order X, Y, wheel, repeat count, pause between events, speed, pause
// length, and stops at the first text that is no number; values before it stay stored. Ranges are
// tested only after all conversions. The kind then picks the last test: the point for pointer
// kinds and for -1, the window title for window kinds and for ecFirstUnknown, neither for the
// wheel.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTest,
    ::testing::Values(
        Case("all fields converted and stored",
             [](CheckCase& c) {
               c.scroll = u"5"; c.repeat = u"3"; c.anyway = u"-20"; c.pause = u"-7";
               // Negative pauses pass the check and are stored as typed.
               c.scrollLines = 5; c.repeatCount = 3; c.anywayPause = -20; c.userPause = -7;
             }),
        Case("X 1919 on a 1920 screen", [](CheckCase& c) { c.x = u"1919"; }),
        Case("X 1920", [](CheckCase& c) { c.x = u"1920"; c.fails = true; }),
        Case("X -1", [](CheckCase& c) { c.x = u"-1"; c.fails = true; }),
        Case("Y 1079 on a 1080 screen", [](CheckCase& c) { c.y = u"1079"; }),
        Case("Y 1080", [](CheckCase& c) { c.y = u"1080"; c.fails = true; }),
        Case("Y -1", [](CheckCase& c) { c.y = u"-1"; c.fails = true; }),
        Case("leading blank", [](CheckCase& c) { c.x = u" 5"; }),
        Case("trailing blank", [](CheckCase& c) { c.x = u"5 "; c.fails = true; }),
        Case("hexadecimal $1F", [](CheckCase& c) { c.x = u"$1F"; }),
        Case("empty X under the pause kind, nothing after it converted",
             [](CheckCase& c) { c.index = ecPause; c.x = u""; c.scroll = u"9"; c.fails = true; }),
        Case("letters in the repeat field and 7 in the wheel field",
             [](CheckCase& c) {
               // The 7 is stored before "abc" stops the conversion, so repeatCount stays 1 and the
               // 250 behind it is never read, leaving anywayPause at 100.
               c.scroll = u"7"; c.repeat = u"abc"; c.anyway = u"250"; c.fails = true;
               c.scrollLines = 7;
             }),
        Case("a wrong pause length keeps the pause",
             [](CheckCase& c) {
               // The pause length is converted last, so everything before it is already stored:
               // anywayPause becomes 50 while userPause keeps its 1000.
               c.anyway = u"50"; c.pause = u"1s"; c.fails = true;
               c.anywayPause = 50;
             }),
        Case("speed 10 % and 1000 % pass",
             [](CheckCase& c) { c.speed = u"10"; c.speedPercent = 10; }),
        Case("speed 1000 %", [](CheckCase& c) { c.speed = u"1000"; c.speedPercent = 1000; }),
        Case("speed 9 % is stored and fails, after the pause length",
             [](CheckCase& c) {
               // 9 is a valid number, so the conversion goes on to store the pause of 300, and
               // only the range test afterwards refuses the speed.
               c.speed = u"9"; c.pause = u"300"; c.fails = true;
               c.speedPercent = 9; c.userPause = 300;
             }),
        Case("speed 1001 %", [](CheckCase& c) { c.speed = u"1001"; c.fails = true; c.speedPercent = 1001; }),
        Case("a speed that is no number: the pause before it is kept, the length after it not",
             [](CheckCase& c) {
               // "1.5" is no whole number, so the conversion stops there: the 40 before it is
               // stored, while speedPercent stays 100 and userPause stays 1000.
               c.anyway = u"40"; c.speed = u"1.5"; c.pause = u"300"; c.fails = true;
               c.anywayPause = 40;
             }),
        Case("repeat count 0 is stored and fails",
             [](CheckCase& c) {
               c.repeat = u"0"; c.pause = u"500"; c.fails = true;
               c.repeatCount = 0; c.userPause = 500;
             }),
        Case("window kind with an empty title", [](CheckCase& c) { c.index = ecCloseApp; c.fails = true; }),
        Case("window kind with a typed title, X off the screen",
             [](CheckCase& c) { c.index = ecRestoreApp; c.app = u"x"; c.x = u"5000"; }),
        Case("wheel kind: X off the screen passes", [](CheckCase& c) { c.index = ecWheel; c.x = u"5000"; }),
        Case("no kind: X off the screen fails", [](CheckCase& c) { c.index = -1; c.x = u"5000"; c.fails = true; }),
        Case("past the last kind: the title is tested, not X",
             [](CheckCase& c) { c.index = ecFirstUnknown; c.app = u"x"; c.x = u"5000"; }),
        Case("past the last kind with an empty title", [](CheckCase& c) { c.index = ecFirstUnknown; c.fails = true; })));

TEST_F(MainFormTest, TheScreenSizeIsReadAtEachCheck) {
  Create();
  w.lstAllEvents.SetItemIndex(ecMove);
  w.txtXCoord.SetText(u"1500");
  // Calls the exit handler directly, with no change of focus, so the same text can be checked
  // twice: 1500 fits a width of 1920 and fails once the width is 1024.
  form.txtXCoordExit(&w.txtXCoord);
  EXPECT_FALSE(values.ParamError);
  desktop.screenWidth = 1024;
  form.txtXCoordExit(&w.txtXCoord);
  EXPECT_TRUE(values.ParamError);
}

TEST_F(MainFormTest, AWrongFieldCannotBeLeftUntilItIsCorrected) {
  Create();
  w.lstAllEvents.ClickRow(ecMove);
  w.txtXCoord.SetText(u"abc");
  // The attempt to enter Y runs the check for X, which refuses and returns the focus to X.
  w.txtYCoord.SetFocus();
  EXPECT_TRUE(w.txtXCoord.Focused());
  EXPECT_EQ(w.txtXCoord.GetColor(), ui::kAccent);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  w.txtYCoord.SetFocus();  // again: the same message, the focus stays
  EXPECT_TRUE(w.txtXCoord.Focused());
  EXPECT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(w.txtXCoord.Text(), u"abc");
  w.txtXCoord.SetText(u"15");
  w.txtYCoord.SetFocus();
  EXPECT_TRUE(w.txtYCoord.Focused());
  EXPECT_EQ(w.txtXCoord.GetColor(), ui::kWhite);
  EXPECT_FALSE(values.ParamError);
  EXPECT_EQ(dialogs.calls.size(), 2u);
}

// A list click whose focus change the check refuses does nothing else while the wrong value
// is on view: one message, no index change, no panel change, the focus stays.
TEST_F(MainFormTest, ARefusedListClickDoesNothingElse) {
  Create();
  w.lstAllEvents.ClickRow(ecMove);
  w.txtXCoord.SetText(u"abc");
  w.lstAllEvents.ClickRow(ecPause);
  EXPECT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(w.lstAllEvents.ItemIndex(), ecMove);
  EXPECT_TRUE(w.txtXCoord.Focused());
  EXPECT_TRUE(w.pnlMouse.Visible());
  EXPECT_FALSE(w.pnlUserPause.Visible());
  // The starting index is read instead of assumed, and the click aims three rows further, so an
  // unchanged index means the click was dropped and not that it hit the same row.
  const int queueIndex = w.lstQueue.ItemIndex();
  w.lstQueue.ClickRow(queueIndex + 3);  // the queue list the same
  EXPECT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(w.lstQueue.ItemIndex(), queueIndex);
  EXPECT_TRUE(w.txtXCoord.Focused());
}

// A wrong value on a hidden panel never locks the user out: X, wrong while the pause's panel
// is shown, refuses when another kind is chosen, and the click goes through; the focus
// never goes back into a field the click hid.
TEST_F(MainFormTest, AWrongValueOnAHiddenPanelLetsTheListClickThrough) {
  Create();
  w.lstAllEvents.ClickRow(ecPause);
  ASSERT_TRUE(w.txtUserPause.Focused());
  w.txtXCoord.SetText(u"abc");
  w.lstAllEvents.ClickRow(ecWheel);
  EXPECT_FALSE(dialogs.calls.empty());
  EXPECT_EQ(w.lstAllEvents.ItemIndex(), ecWheel);
  EXPECT_TRUE(w.pnlScroll.Visible());
  EXPECT_FALSE(w.pnlUserPause.Visible());
  EXPECT_TRUE(w.txtScroll.Focused());
}

// Leaving a field checks it for the kind whose panel it was filled in, not for the kind just
// chosen: no check of the new kind's empty fields comes before its panel shows, and the
// window still closes. The new kind's fields are checked when they are left.
TEST_F(MainFormTest, ChoosingAKindChecksTheFieldLeftForTheKindItWasFilledFor) {
  Create();  // no window to list yet: the picker's title is empty
  desktop.windows = {{0x300, "Target"}};
  w.clstWaitWindow.SetText(u"");
  for (const int kind : {ecCloseApp, ecWaitWindow, ecMinimizeApp, ecWaitColour}) {
    w.lstAllEvents.ClickRow(ecPause);
    ASSERT_TRUE(w.txtUserPause.Focused());
    w.lstAllEvents.ClickRow(kind);
    EXPECT_TRUE(dialogs.calls.empty()) << kind << ": " << (dialogs.calls.empty() ? "" : "a check came at once");
    EXPECT_FALSE(values.ParamError) << kind;
    EXPECT_EQ(w.lstAllEvents.ItemIndex(), kind);
    dialogs.calls.clear();
  }
  // The empty pattern of "Ждать окно" is checked when its field is left.
  w.lstAllEvents.ClickRow(ecWaitWindow);
  ASSERT_TRUE(w.clstWaitWindow.Focused());
  w.clstWaitWindow.SetText(u"");
  w.txtWaitLimit.SetFocus();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_TRUE(dialogs.calls[0].text.starts_with(u"\n\rУкажите заголовок окна"));
  w.clstWaitWindow.SetText(u"Target");
  w.lstAllEvents.ClickRow(ecCloseApp);
  EXPECT_EQ(w.clstSelectApp.Text(), u"Target");
  w.btnExit.Click();
  EXPECT_TRUE(w.frmMain.closed);
}

}  // namespace
}  // namespace mavek::test

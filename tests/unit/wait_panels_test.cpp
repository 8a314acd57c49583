// The parameter panels of the steps that wait: what they check, what Add makes of them,
// Change and Replace, and Ctrl+Q under "Ждать цвет".
#include <gtest/gtest.h>

#include <algorithm>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/picture_step.h"
#include "core/record/record_io.h"
#include "core/encoding/title_pattern.h"
#include "core/record/waits.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

// Two separate texts, so a test can tell a bad field value from a pattern that would fit any
// window.
const std::u16string kBadValue = u"\n\rНеверное значение параметра.";
const std::u16string kAnyWindow = u"\n\rУкажите заголовок окна: шаблон не может быть пустым или состоять из одних «*».";
// The lParam of WM_HOTKEY holds the modifiers in the low word and the virtual key in the high
// word: 2 is MOD_CONTROL and 0x51 is Q.
constexpr int64_t kCtrlQ = 0x00510002;

// Starts each test with a created form and a desktop holding one window, Target, whose client
// origin is 340, 250. The helpers act through the controls, so the handlers for choosing and
// adding run as they would for a user.
class WaitPanelTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    desktop.windows = {{.handle = 0x300, .title = "Target", .client = {340, 250}}};
    Create();
  }
  // The event code serves as the row number, which holds because the list shows the catalogue in
  // code order.
  void Choose(int code) { w.lstAllEvents.ClickRow(code); }
  // Add, answering that the values were taken; the dialog's text when one came.
  std::u16string Add() {
    // Old messages are dropped first, so the returned text can only come from this click. An empty
    // string means that no dialog appeared.
    dialogs.calls.clear();
    w.btnAddEvent.Click();
    return dialogs.calls.empty() ? u"" : dialogs.calls.back().text;
  }
  // Needs at least one entry, since an empty queue would give index -1.
  const TQueueEvent& Last() { return form.queue().At(form.queue().Count() - 1); }
};

TEST_F(WaitPanelTest, EachWaitShowsItsOwnPanelAndOnlyTheColourTakesCtrlQ) {
  Choose(ecWaitWindow);
  EXPECT_TRUE(w.pnlWaitWindow.Visible());
  EXPECT_FALSE(w.pnlWaitColour.Visible());
  EXPECT_EQ(w.focus.Focused(), &w.clstWaitWindow);
  EXPECT_EQ(w.clstWaitWindow.Text(), u"Target");  // the list is filled, its first window chosen
  // 0xC123 is the id under which the Ctrl+Q hot key is registered, and the same id is handed to
  // WMHotKey further down.
  EXPECT_FALSE(desktop.hotKeys[0xC123]);
  Choose(ecWaitColour);
  EXPECT_FALSE(w.pnlWaitWindow.Visible());
  EXPECT_TRUE(w.pnlWaitColour.Visible());
  EXPECT_FALSE(w.pnlMouse.Visible());
  EXPECT_EQ(w.focus.Focused(), &w.txtColourX);
  EXPECT_TRUE(desktop.hotKeys[0xC123]);
  Choose(ecPause);
  EXPECT_FALSE(w.pnlWaitColour.Visible());
}

TEST_F(WaitPanelTest, PatternThatMatchesAnyWindowIsRefusedWithItsOwnMessage) {
  // Only an empty pattern or one made of stars alone is refused. A single blank is an ordinary
  // character to match, so it passes, as does any pattern with a letter beside its star.
  struct Case {
    const char16_t* pattern;
    bool refused;
  } cases[] = {{u"", true}, {u"*", true}, {u"***", true}, {u"* — Блокнот", false}, {u"*a", false}, {u" ", false}};
  Choose(ecWaitWindow);
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToCp1251(c.pattern));
    const int before = form.queue().Count();
    // Drops the row chosen when the panel opened, so that the text set next counts as typed and
    // not as a picked window.
    w.clstWaitWindow.SetItemIndex(-1);
    w.clstWaitWindow.SetText(c.pattern);
    EXPECT_EQ(Add(), c.refused ? kAnyWindow : u"");
    EXPECT_EQ(form.queue().Count(), before + (c.refused ? 0 : 1));
    if (c.refused) {
      EXPECT_EQ(w.focus.Focused(), &w.clstWaitWindow);
    }
    w.focus.MoveTo(&w.lstAllEvents);  // a wrong value keeps the focus; the next case starts afresh
    // The flag is cleared by hand so that a refusal in one case cannot affect the next.
    values.ParamError = false;
  }
}

TEST_F(WaitPanelTest, ChosenWindowGivesThePatternAndTheClientOriginAndTheFieldsTheRest) {
  Choose(ecWaitWindow);
  w.clstWaitState.SetItemIndex(2);
  w.txtWaitLimit.SetText(u"2500");
  w.chkRelative.SetChecked(true);
  EXPECT_EQ(Add(), u"");
  const TQueueEvent& e = Last();
  EXPECT_EQ(e.EventCode, ecWaitWindow);
  EXPECT_EQ(e.Caption, CatalogueEntry(ecWaitWindow) + ": Target");
  EXPECT_EQ(e.X, 340);
  EXPECT_EQ(e.Y, 250);
  EXPECT_EQ(e.Param, 2500);
  EXPECT_EQ(WaitedState(e), WindowState::Closes);
  EXPECT_TRUE(PointsFollowWindow(e));
  EXPECT_EQ(w.lstQueue.Text(0), ListedLabel(e));
}

TEST_F(WaitPanelTest, TitleLongerThanTheCaptionsRoomIsStoredCutWithAStar) {
  // The caption also holds the catalogue entry, so the pattern gets only what is left of
  // kCaptionMax. A title of exactly that length is kept whole. One letter more and the last place
  // goes to the star: with room for 10, a title of 11 is stored as 9 letters and a star.
  const int room = CaptionRoom(ecWaitWindow);
  struct Case {
    size_t length;
    std::string stored;  // the pattern kept in the caption
  } cases[] = {{static_cast<size_t>(room), std::string(room, 'a')},
               {static_cast<size_t>(room) + 1, std::string(room - 1, 'a') + "*"},
               {127, std::string(room - 1, 'a') + "*"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    desktop.windows = {{.handle = 0x301, .title = std::string(c.length, 'a')}};
    Choose(ecWaitWindow);
    EXPECT_EQ(Add(), u"");
    EXPECT_EQ(CaptionText(Last()), c.stored);
    EXPECT_LE(Last().Caption.size(), static_cast<size_t>(kCaptionMax));
    // A cut title is still useful because its star stands for the missing rest, so the stored
    // pattern must match the full title.
    EXPECT_TRUE(TitleMatches(std::string(CaptionText(Last())), desktop.windows[0].title));
  }
}

TEST_F(WaitPanelTest, ColourPanelRefusesEachWrongValueInItsField) {
  // Pointers to members let one table name the field that each wrong text goes into.
  const std::pair<FakeEdit MainWindowFakes::*, const char16_t*> wrong[] = {
      {&MainWindowFakes::txtColourX, u"-1"},      {&MainWindowFakes::txtColourY, u"1080"},
      {&MainWindowFakes::txtColourX, u"x"},       {&MainWindowFakes::txtColour, u"#12345"},
      {&MainWindowFakes::txtColour, u"123456"},   {&MainWindowFakes::txtColour, u"#12345G"},
      {&MainWindowFakes::txtTolerance, u"256"},   {&MainWindowFakes::txtTolerance, u"-1"},
      {&MainWindowFakes::txtColourLimit, u"-1"},  {&MainWindowFakes::txtColourLimit, u""}};
  Choose(ecWaitColour);
  for (auto [member, text] : wrong) {
    FakeEdit& field = w.*member;
    SCOPED_TRACE(Utf16ToCp1251(text));
    // The good text is put back after each case, so just one field is wrong at a time. The Add
    // after the loop succeeds only if every field was restored.
    const std::u16string good = field.Text();
    field.SetText(text);
    EXPECT_EQ(Add(), kBadValue);
    EXPECT_EQ(form.queue().Count(), 0);
    field.SetText(good);
    w.focus.MoveTo(&w.lstAllEvents);
  }
  EXPECT_EQ(Add(), u"");
  EXPECT_EQ(form.queue().Count(), 1);
}

TEST_F(WaitPanelTest, CtrlQFillsThePointAndItsColourAndAddKeepsThem) {
  desktop.cursor = {640, 480};
  desktop.pixels[{640, 480}] = 0x00563412;  // red 0x12, green 0x34, blue 0x56
  Choose(ecWaitColour);
  form.WMHotKey(0xC123, kCtrlQ);
  EXPECT_EQ(w.txtColourX.Text(), u"640");
  EXPECT_EQ(w.txtColourY.Text(), u"480");
  EXPECT_EQ(w.txtColour.Text(), u"#123456");
  EXPECT_EQ(w.pnlSwatch.GetColor(), 0x00563412u);
  EXPECT_EQ(w.txtXCoord.Text(), u"0");  // the pointer kinds' point stays
  w.txtTolerance.SetText(u"7");
  // A limit of 0 is a valid value, while -1 and an empty field are refused in the test above.
  w.txtColourLimit.SetText(u"0");
  EXPECT_EQ(Add(), u"");
  const TQueueEvent& e = Last();
  EXPECT_EQ(e.EventCode, ecWaitColour);
  EXPECT_EQ(e.Caption, CatalogueEntry(ecWaitColour));
  EXPECT_EQ(e.X, 640);
  EXPECT_EQ(e.Y, 480);
  EXPECT_EQ(WaitedColour(e), 0x00563412u);
  EXPECT_EQ(e.Tolerance, 7);
  EXPECT_EQ(e.Param, 0);
  // A typed colour moves the swatch too; a half-typed one leaves it.
  w.txtColour.SetText(u"#abcdef");
  // The text runs red, green, blue, but the colour value keeps red in its lowest byte, so #abcdef
  // becomes 0x00EFCDAB.
  EXPECT_EQ(w.pnlSwatch.GetColor(), 0x00EFCDABu);
  w.txtColour.SetText(u"#abc");
  EXPECT_EQ(w.pnlSwatch.GetColor(), 0x00EFCDABu);
}

TEST_F(WaitPanelTest, ChangeFillsThePanelFromTheEntryAndReplaceKeepsTheOriginUnlessAWindowIsPicked) {
  Choose(ecWaitWindow);
  w.clstWaitState.SetItemIndex(1);
  w.txtWaitLimit.SetText(u"0");
  w.chkRelative.SetChecked(true);
  Add();
  Choose(ecWaitColour);
  w.txtColourX.SetText(u"5");
  w.txtColourY.SetText(u"6");
  w.txtColour.SetText(u"#FF0080");
  w.txtTolerance.SetText(u"3");
  w.txtColourLimit.SetText(u"1500");
  Add();
  // These are copies, not references, because ReplaceEntry changes the entries they are compared
  // with.
  const TQueueEvent window = form.queue().At(0), colour = form.queue().At(1);

  // The window's origin and the check box now differ from what the entry stores. If the
  // replacement took either from the present state, the record would no longer equal the copy.
  desktop.windows[0].client = {1, 2};  // the window has moved since
  w.chkRelative.SetChecked(false);
  w.lstQueue.DoubleClickRow(0);
  EXPECT_TRUE(w.pnlWaitWindow.Visible());
  EXPECT_EQ(w.clstWaitWindow.Text(), u"Target");
  EXPECT_EQ(w.clstWaitState.Text(), u"впереди");
  EXPECT_EQ(w.txtWaitLimit.Text(), u"0");
  EXPECT_TRUE(w.chkRelative.Checked());
  form.ReplaceEntry();
  // Comparing the encoded records checks all that would be written to a file at once, including
  // the origin 340, 250.
  EXPECT_EQ(EncodeRecord(form.queue().At(0)), EncodeRecord(window));

  w.lstQueue.DoubleClickRow(1);
  EXPECT_TRUE(w.pnlWaitColour.Visible());
  EXPECT_EQ(w.txtColour.Text(), u"#FF0080");
  EXPECT_EQ(w.pnlSwatch.GetColor(), 0x008000FFu);
  form.ReplaceEntry();
  EXPECT_EQ(EncodeRecord(form.queue().At(1)), EncodeRecord(colour));

  // A window picked from the list gives its origin as it is now.
  w.lstQueue.DoubleClickRow(0);
  // Row 0 is the same window as before, yet choosing it counts as a pick, so the stored origin is
  // replaced by 1, 2.
  w.clstWaitWindow.SetItemIndex(0);
  form.ReplaceEntry();
  EXPECT_EQ(form.queue().At(0).X, 1);
  EXPECT_EQ(form.queue().At(0).Y, 2);
}

}  // namespace
}  // namespace mavek::test

namespace mavek::test {
namespace {

// "Не останавливать, если не дождались": Add stores it, Change shows it, Replace keeps it,
// and the list says so.
TEST_F(WaitPanelTest, EachWaitsPanelSaysWhetherItMayMiss) {
  struct Case {
    int code;
    FakeCheckBox& box;
  };
  for (Case c : {Case{ecWaitWindow, w.chkWindowMayMiss}, Case{ecWaitColour, w.chkColourMayMiss}}) {
    SCOPED_TRACE(c.code);
    Choose(c.code);
    c.box.SetChecked(true);
    EXPECT_EQ(Add(), u"");
    const int at = form.queue().Count() - 1;
    EXPECT_TRUE(MayMiss(Last()));
    EXPECT_EQ(EncodeRecord(Last())[78], 0x01);
    EXPECT_TRUE(w.lstQueue.Text(at).ends_with(u" (можно не дождаться)"));
    c.box.SetChecked(false);
    w.lstQueue.DoubleClickRow(at);
    EXPECT_TRUE(c.box.Checked());
    form.ReplaceEntry();
    EXPECT_TRUE(MayMiss(form.queue().At(at)));
    c.box.SetChecked(false);
    form.ReplaceEntry();
    EXPECT_FALSE(MayMiss(form.queue().At(at)));
  }
}

}  // namespace
}  // namespace mavek::test

namespace mavek::test {
namespace {

// The picture's panel shows no picture while a run plays, so that a wait over the whole
// screen never finds it in this window (which the play key leaves on view); then it shows it
// again.
TEST_F(WaitPanelTest, ThePicturesPanelShowsNoPictureWhileARunPlays) {
  PixelImage shown(48, 48);
  for (size_t i = 0; i < shown.pixels.size(); ++i) shown.pixels[i] = static_cast<uint32_t>(i * 2654435761u) >> 8;
  desktop.pictures = {{{100, 100}, shown}};
  Choose(ecWaitPicture);
  desktop.cursor = {124, 124};
  form.WMHotKey(0xC123, kCtrlQ);
  const PixelImage taken = w.imgPicture.Picture();
  ASSERT_EQ(taken.width, kNewPictureSide);
  w.txtPictureLimit.SetText(u"300");
  w.chkPictureMayMiss.SetChecked(true);
  ASSERT_EQ(Add(), u"");
  desktop.pictures.clear();  // gone from the screen: the wait looks until its limit
  std::vector<bool> pictureOnView;
  desktop.afterWait = [&] { pictureOnView.push_back(!w.imgPicture.Picture().Empty()); };
  w.btnStart.Click();
  ASSERT_FALSE(pictureOnView.empty()) << "the run waited";
  EXPECT_EQ(std::count(pictureOnView.begin(), pictureOnView.end(), true), 0);
  EXPECT_EQ(w.imgPicture.Picture(), taken);
}

}  // namespace
}  // namespace mavek::test

// The panel of "Ждать элемент": a half-made step refused, what Add makes of the fields,
// Change and Replace, and Ctrl+Q, which takes the element under the pointer.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

// The lParam of WM_HOTKEY: the modifiers in the low word, 2 for Ctrl, and the virtual key in the
// high word, 0x51 for Q.
constexpr int64_t kCtrlQ = 0x00510002;

// The window "Dialog" (0x300), its client area at (340, 250), holds a toolbar (0x310) with
// two buttons drawn in it, then two buttons "OK" (0x320) and "Отмена" (0x330), and a field.
class ElementPanelTest : public MainFormTest {
 protected:
  // The desktop is filled before Create, and the click on the list's row, which is the event's
  // code, then opens the panel. Each test therefore starts with the panel showing and an empty
  // queue.
  void SetUp() override {
    MainFormTest::SetUp();
    FakeWindow dialog{.handle = 0x300, .title = "Dialog", .rect = {330, 220, 830, 620}, .client = {340, 250}};
    desktop.windows = {dialog};
    desktop.controls = {{0x300, test::ShownControl(0x310, u"ToolbarWindow32", 0, u"", {340, 250, 830, 280})},
                        {0x300, test::ShownControl(0x320, u"Button", 1, u"OK", {500, 500, 580, 523})},
                        {0x300, test::ShownControl(0x330, u"Button", 2, u"Отмена", {600, 500, 680, 523})},
                        {0x300, test::ShownControl(0x340, u"Edit", 0, u"", {400, 300, 600, 320})}};
    // The same role and name twice, so only the place or the index can tell these two apart.
    desktop.elements = {{0x310, Element(0x2B, u"Печать", {345, 252, 368, 275})},
                        {0x310, Element(0x2B, u"Печать", {370, 252, 393, 275})}};
    Create();
    w.lstAllEvents.ClickRow(ecWaitElement);
  }
  static AccessibleFacts Element(uint32_t role, std::u16string name, ScreenRect rect) {
    AccessibleFacts f;
    f.role = role;
    f.name = std::move(name);
    f.visible = f.enabled = true;
    f.rect = rect;
    return f;
  }
  // Clears earlier messages first, so the text returned belongs to this click. An empty string
  // means that no message came.
  std::u16string Add() {
    dialogs.calls.clear();
    w.btnAddEvent.Click();
    return dialogs.calls.empty() ? u"" : dialogs.calls.back().text;
  }
  // Types the fields as raw text, so that "x" or "-1" can be tried. The number is the instance of
  // a control, but the role of an element without a window. State and limit are not touched.
  void Fill(const char16_t* cls, const char16_t* id, const char16_t* text, const char16_t* number, bool windowless) {
    w.txtElementClass.SetText(cls);
    w.txtElementId.SetText(id);
    w.txtElementText.SetText(text);
    w.txtElementNumber.SetText(number);
    w.chkWindowless.SetChecked(windowless);
  }
  // The queue must hold a step already; with none, the index would be -1.
  const TQueueEvent& Last() { return form.queue().At(form.queue().Count() - 1); }
};

TEST_F(ElementPanelTest, AStepThatNamesNothingToFindIsRefusedAndAWholeOneAdded) {
  EXPECT_TRUE(w.pnlWaitElement.Visible());
  EXPECT_EQ(w.focus.Focused(), &w.txtElementClass);
  EXPECT_TRUE(desktop.hotKeys[0xC123]) << "Ctrl+Q takes the element";
  struct Case {
    const char16_t *cls, *id, *text, *number;
    bool windowless;
    const char16_t* refused;  // the message; nullptr: added
  };
  // A number of 0 names no instance: "Button" with ID 0 and no text is refused for it, but passes
  // once the text is "OK". An element without a window needs a role and a name, while its class
  // may stay empty.
  const Case cases[] = {
      {u"", u"1", u"OK", u"1", false, u"\n\rУкажите класс элемента (Ctrl+Q берёт элемент под указателем)."},
      {u"Button", u"0", u"", u"0", false, u"\n\rУкажите ID, текст или номер элемента среди элементов его класса."},
      {u"", u"0", u"Печать", u"0", true, u"\n\rУкажите роль элемента без своего окна."},
      {u"", u"0", u"", u"43", true, u"\n\rУкажите имя элемента без своего окна."},
      {u"Button", u"x", u"OK", u"1", false, u"\n\rНеверное значение параметра."},
      {u"Button", u"0", u"OK", u"-1", false, u"\n\rНеверное значение параметра."},
      {u"Button", u"0", u"OK", u"0", false, nullptr},
      {u"Button", u"1", u"", u"0", false, nullptr},
      {u"Edit", u"0", u"", u"1", false, nullptr},
      {u"", u"0", u"Печать", u"43", true, nullptr},  // drawn in the window itself
  };
  int added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToCp1251(std::u16string(c.cls) + u"/" + c.text + u"/" + c.number));
    Fill(c.cls, c.id, c.text, c.number, c.windowless);
    EXPECT_EQ(Add(), c.refused ? c.refused : u"");
    added += c.refused == nullptr;
    // A refused step must leave the queue as long as it was; the four rows without a message bring
    // it to 4.
    EXPECT_EQ(form.queue().Count(), added);
    if (!c.refused) {
      EXPECT_TRUE(IdentifiesSomething(ElementOf(Last())));
    }
    // Leaves the field and clears the error flag, so that a refused value cannot affect the next
    // case.
    w.focus.MoveTo(&w.lstAllEvents);
    values.ParamError = false;
  }
  // A panel left half filled stops no run and no other field: only the step it would make.
  Fill(u"", u"0", u"", u"0", false);
  w.focus.MoveTo(&w.txtElementClass);
  w.focus.MoveTo(&w.txtRepeatCount);
  EXPECT_FALSE(values.ParamError);
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(ElementPanelTest, CtrlQTakesTheControlOrTheElementDrawnUnderThePointerAndAddKeepsIt) {
  desktop.cursor = {620, 510};  // on "Отмена"
  form.WMHotKey(0xC123, kCtrlQ);
  EXPECT_EQ(w.txtElementClass.Text(), u"Button");
  EXPECT_EQ(w.txtElementId.Text(), u"2");
  EXPECT_EQ(w.txtElementText.Text(), u"Отмена");
  EXPECT_EQ(w.txtElementNumber.Text(), u"2") << "the second button of the window";
  EXPECT_FALSE(w.chkWindowless.Checked());
  w.clstElementState.SetItemIndex(static_cast<int>(ElementState::Enabled));
  w.txtElementLimit.SetText(u"2500");
  EXPECT_EQ(Add(), u"");
  const TQueueEvent& button = Last();
  EXPECT_EQ(button.EventCode, ecWaitElement);
  EXPECT_EQ(button.Caption, CatalogueEntry(ecWaitElement));
  // The step keeps the control's top left corner, not the pointer's place of (620, 510).
  EXPECT_EQ(button.X, 600);
  EXPECT_EQ(button.Y, 500);
  EXPECT_EQ(button.Param, 2500);
  EXPECT_EQ(WaitedElementState(button), ElementState::Enabled);
  EXPECT_TRUE(PointsFollowElement(button)) << "on for a new step";
  ElementIdentity el = ElementOf(button);
  EXPECT_EQ(el.control, (ControlIdentity{u"Button", 2, u"Отмена", 2}));
  EXPECT_EQ(el.width, 80);
  EXPECT_EQ(el.height, 23);
  // From the client area at (340, 250), not from the window's frame at (330, 220): 600 - 340 =
  // 260, and 500 - 250 = 250 for y.
  EXPECT_EQ(el.offsetX, 260);
  EXPECT_EQ(el.offsetY, 250);
  EXPECT_EQ(Cp1251ToUtf16(EventLabel(button)), u" Ждать элемент: Button «Отмена» (доступен, 2,5 с)");

  desktop.cursor = {375, 260};  // on the second "Печать" of the toolbar
  form.WMHotKey(0xC123, kCtrlQ);
  EXPECT_TRUE(w.chkWindowless.Checked());
  EXPECT_EQ(w.txtElementClass.Text(), u"ToolbarWindow32");
  EXPECT_EQ(w.txtElementText.Text(), u"Печать");
  // For an element without a window this field shows the role, 0x2B, in decimal.
  EXPECT_EQ(w.txtElementNumber.Text(), u"43");
  EXPECT_EQ(Add(), u"");
  el = ElementOf(Last());
  EXPECT_TRUE(el.windowless);
  EXPECT_EQ(el.role, 0x2Bu);
  EXPECT_EQ(el.name, u"Печать");
  // None of the fields checked above shows the index; Add has to carry it over from the element
  // that was taken.
  EXPECT_EQ(el.index, 2);
  EXPECT_EQ(el.control, (ControlIdentity{u"ToolbarWindow32", 0, u"", 1}));
  EXPECT_EQ(Last().X, 370);

  // The window's own client area, and a field (a control, found by its instance).
  desktop.cursor = {700, 400};
  // Counted here to show below that Ctrl+Q only fills the panel and adds no step by itself.
  const int before = form.queue().Count();
  form.WMHotKey(0xC123, kCtrlQ);
  // Add emptied the list before its click, so this one message can only come from the press over
  // the bare client area.
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_NE(dialogs.calls[0].text.find(u"Под указателем нет элемента"), std::u16string::npos);
  EXPECT_EQ(w.txtElementText.Text(), u"Печать") << "the panel stays";
  desktop.cursor = {450, 310};
  form.WMHotKey(0xC123, kCtrlQ);
  EXPECT_EQ(w.txtElementClass.Text(), u"Edit");
  EXPECT_EQ(w.txtElementText.Text(), u"");
  EXPECT_EQ(w.txtElementNumber.Text(), u"1");
  EXPECT_EQ(form.queue().Count(), before);
}

TEST_F(ElementPanelTest, ChangeShowsTheEntryAndReplaceGivesItBackByteForByte) {
  desktop.cursor = {375, 260};
  form.WMHotKey(0xC123, kCtrlQ);
  // Differs from a new step, where following is on, so a Replace that fell back to that default
  // would show in the comparison.
  w.chkFollowElement.SetChecked(false);
  w.clstElementState.SetItemIndex(static_cast<int>(ElementState::Gone));
  EXPECT_EQ(Add(), u"");
  desktop.cursor = {520, 510};
  form.WMHotKey(0xC123, kCtrlQ);
  w.chkFollowElement.SetChecked(true);
  EXPECT_EQ(Add(), u"");
  // Copies, not references: ReplaceEntry changes the queue, and the comparisons below need the
  // steps as they were.
  const TQueueEvent toolbar = form.queue().At(0), ok = form.queue().At(1);

  w.lstQueue.DoubleClickRow(0);
  EXPECT_TRUE(w.chkWindowless.Checked());
  EXPECT_EQ(w.txtElementText.Text(), u"Печать");
  EXPECT_EQ(w.clstElementState.Text(), u"исчезнет");
  EXPECT_FALSE(w.chkFollowElement.Checked());
  form.ReplaceEntry();
  // Compares the whole step, so index, size and offsets must survive although no field was edited.
  EXPECT_EQ(form.queue().At(0), toolbar);

  w.lstQueue.DoubleClickRow(1);
  EXPECT_EQ(w.txtElementText.Text(), u"OK");
  w.txtElementText.SetText(u"O*");  // a pattern now; the rest stays as the entry has it
  form.ReplaceEntry();
  // The expected identity is the old one with the text alone changed. An edit of one field must
  // not drop the ID, the instance or the measures taken with Ctrl+Q.
  ElementIdentity el = ElementOf(ok);
  el.control.text = u"O*";
  EXPECT_EQ(ElementOf(form.queue().At(1)), el);
  EXPECT_EQ(form.queue().At(1).X, ok.X);
}

}  // namespace
}  // namespace mavek::test

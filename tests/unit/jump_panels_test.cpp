// The panels of "Метка" and "Перейти к метке": what they check, what Add makes of them,
// Change and Replace, the jump's list of the queue's labels, and the queue list's mark of a
// jump whose label is missing.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/jumps.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

// Runs the base SetUp first and then builds the form, so each test starts with the fake controls
// in `w` ready. A test fills those controls, clicks "Добавить" and reads the result twice: as the
// stored step through At and as the wording of the list's row.
class JumpPanelTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
  }
  std::u16string Add(int code) {
    w.lstAllEvents.ClickRow(code);
    return Add();
  }
  // Empties the dialog log before the click, so the text returned belongs to this click alone. An
  // empty result means that no dialog came up, which the tests read as the step being accepted.
  std::u16string Add() {
    dialogs.calls.clear();
    w.btnAddEvent.Click();
    return dialogs.calls.empty() ? u"" : dialogs.calls.back().text;
  }
  const TQueueEvent& At(int i) { return form.queue().At(i); }
};

TEST_F(JumpPanelTest, AddMakesALabelAndAJumpFromTheirPanels) {
  w.lstAllEvents.ClickRow(ecLabel);
  EXPECT_TRUE(w.pnlLabel.Visible());
  EXPECT_EQ(w.focus.Focused(), &w.txtLabelName);
  w.txtLabelName.SetText(u"конец");
  EXPECT_EQ(Add(), u"");
  EXPECT_EQ(At(0), MakeLabel(Utf16ToCp1251(u"конец")));

  w.lstAllEvents.ClickRow(ecJump);
  EXPECT_TRUE(w.pnlJump.Visible());
  EXPECT_FALSE(w.pnlLabel.Visible());
  ASSERT_EQ(w.clstJumpLabel.Count(), 1);  // the queue's labels
  EXPECT_EQ(w.clstJumpLabel.ItemText(0), u"конец");
  // The capital differs from the label's own spelling. The jump stores the name as typed, yet its
  // row below carries no mark of a missing label, so names match whatever their case.
  w.clstJumpLabel.SetText(u"Конец");
  w.clstJumpCondition.SetItemIndex(2);
  w.txtJumpCount.SetText(u"3");
  EXPECT_EQ(Add(), u"");
  EXPECT_EQ(At(1), MakeJump(Utf16ToCp1251(u"Конец"), JumpCondition::IfMissed, 3));
  EXPECT_EQ(w.lstQueue.Text(1), u" Перейти к метке: Конец (если не дождались, 3 раза)");
}

TEST_F(JumpPanelTest, ThePanelsRefuseWhatNoStepCanHold) {
  struct Case {
    int code;
    std::function<void(MainWindowFakes&)> fill;
    const char16_t* message;
  };
  // A name's length is counted in characters: 41 letters are one past the limit, and the message
  // reports the number found. A negative count and a condition outside the list's words share one
  // message.
  const Case cases[] = {
      {ecLabel, [](MainWindowFakes& w) { w.txtLabelName.SetText(u""); }, u"\n\rИмя метки: у метки должно быть имя."},
      {ecLabel, [](MainWindowFakes& w) { w.txtLabelName.SetText(std::u16string(41, u'я')); },
       u"\n\rИмя метки: имя метки длиннее 40 знаков: в нём 41."},
      {ecJump, [](MainWindowFakes& w) { w.clstJumpLabel.SetText(u""); }, u"\n\rИмя метки: у метки должно быть имя."},
      {ecJump, [](MainWindowFakes& w) { w.txtJumpCount.SetText(u"-1"); }, u"\n\rНеверное значение параметра."},
      {ecJump, [](MainWindowFakes& w) { w.clstJumpCondition.SetText(u"иногда"); }, u"\n\rНеверное значение параметра."},
  };
  for (const Case& c : cases) {
    // Every field right, so that leaving one for the list refuses nothing.
    w.txtLabelName.SetText(u"a");
    w.clstJumpLabel.SetText(u"a");
    w.clstJumpCondition.SetItemIndex(0);
    w.txtJumpCount.SetText(u"0");
    w.lstAllEvents.ClickRow(c.code);
    // The bad value goes in after the click on the row, so it is "Добавить" that has to refuse it.
    c.fill(w);
    EXPECT_EQ(Add(), c.message) << c.code;
    EXPECT_EQ(form.queue().Count(), 0);
  }
  // Forty characters are a name.
  w.clstJumpCondition.SetItemIndex(0);
  w.lstAllEvents.ClickRow(ecLabel);
  w.txtLabelName.SetText(std::u16string(40, u'я'));
  EXPECT_EQ(Add(), u"");
}

TEST_F(JumpPanelTest, ChangeFillsThePanelAndReplaceKeepsTheStep) {
  form.AddEventToQueue(std::make_unique<TQueueEvent>(MakeJump("x", JumpCondition::IfHeld, 7)));
  w.lstQueue.DoubleClickRow(0);
  EXPECT_TRUE(w.pnlJump.Visible());
  EXPECT_EQ(w.clstJumpLabel.Text(), u"x");
  EXPECT_EQ(w.clstJumpCondition.Text(), u"если дождались");
  EXPECT_EQ(w.txtJumpCount.Text(), u"7");
  const RecordBytes before = EncodeRecord(At(0));
  // Nothing was edited, so the record must come back byte for byte. A ReplaceEntry that did
  // nothing would pass this check too; the count going from 7 to 0 below shows that the panel is
  // really written back.
  form.ReplaceEntry();
  EXPECT_EQ(EncodeRecord(At(0)), before);
  w.txtJumpCount.SetText(u"0");
  form.ReplaceEntry();
  EXPECT_EQ(At(0).Param, 0);
}

// The list marks a jump whose label the queue lacks, and follows the queue's changes.
TEST_F(JumpPanelTest, TheListMarksAJumpWithoutItsLabel) {
  form.AddEventToQueue(std::make_unique<TQueueEvent>(MakeJump(Utf16ToCp1251(u"КОНЕЦ"), JumpCondition::Always, 0)));
  EXPECT_EQ(w.lstQueue.Text(0), u" Перейти к метке: КОНЕЦ (всегда, без ограничения) — нет такой метки");
  w.lstAllEvents.ClickRow(ecLabel);
  // The new label differs from the jump's name in case and lands behind it, at row 1. Row 0 itself
  // was not edited, so it loses its mark only if the list renews the rows that depend on labels.
  w.txtLabelName.SetText(u"конец");
  EXPECT_EQ(Add(), u"");
  EXPECT_EQ(w.lstQueue.Text(0), u" Перейти к метке: КОНЕЦ (всегда, без ограничения)");
  form.UndoChange();
  EXPECT_EQ(w.lstQueue.Text(0), u" Перейти к метке: КОНЕЦ (всегда, без ограничения) — нет такой метки");
}

}  // namespace
}  // namespace mavek::test

// Text queues through the main window's commands: loaded, saved and dropped onto the window.
#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The comment on the third line is not part of any record, so a save loses it. The handle
// 0x0000000B is shown as [11] in the list.
const std::string kText =
    "mavek-queue 1\n"
    "click left 1 2\n"
    "type \"Привет\"  # a comment\n"
    "close-window 0x0000000B \"Блокнот\"\n";

class TextQueueFileTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
  }
};

TEST_F(TextQueueFileTest, ATextQueueLoadsAppended) {
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{9, 9, ecMove, 0, CatalogueEntry(ecMove)}));
  values.QueueSaved = false;
  // The extension is in capitals, yet the file is still read as text.
  files.files[u"C:\\q\\a.TXT"] = Bytes(kText);
  form.LoadQueue(u"C:\\q\\a.TXT");
  EXPECT_EQ(w.lstQueue.Texts(),
            (std::vector<std::u16string>{u" Переместить указатель: X=9; Y=9", u" Щелчок левой кнопкой: X=1; Y=2",
                                         u" Набрать текст: Привет", u" Закрыть программу: Блокнот [11]"}));
  EXPECT_FALSE(values.QueueSaved) << "behind an entry: no file holds the queue";
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(TextQueueFileTest, ABadLineLoadsNothingAndNamesItsPlace) {
  // The third line is 12 characters long and ends before its Y, so the error stands at column 13.
  // The good second line is not loaded either.
  files.files[u"C:\\q\\bad.txt"] = Bytes("mavek-queue 1\nclick left 1 2\nclick left 1\n");
  values.QueueSaved = false;
  // With the handler cleared, the click below can only reach one that BindEvents has set.
  w.btnLoad.OnClick = nullptr;
  dialogs.openPaths.push_back(u"C:\\q\\bad.txt");
  form.BindEvents();
  w.btnLoad.Click();
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_FALSE(values.QueueSaved);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rC:\\q\\bad.txt:3:13: не хватает: координата Y");
  EXPECT_EQ(dialogs.calls[0].kind, mkError);
  EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnOK}));
  // The file must be closed on the failing path as well.
  EXPECT_EQ(files.openFiles, 0);
}

TEST_F(TextQueueFileTest, TheNameDecidesTheFormOfASave) {
  files.files[u"in.txt"] = Bytes(kText);
  form.LoadQueue(u"in.txt");
  // One answer for each of the two saves, since the queue holds a close-window event.
  dialogs.answers = {mrYes, mrYes};  // the window event's question
  dialogs.savePaths = {u"C:\\out.txt", u"C:\\out.que"};
  w.btnSave.Click();
  w.btnSave.Click();
  // The expected text is the source up to the two blanks before the comment, then the line end and
  // the last line again.
  EXPECT_EQ(files.files[u"C:\\out.txt"], Bytes(kText.substr(0, kText.find("  #")) + "\n" +
                                                  "close-window 0x0000000B \"Блокнот\"\n"));
  std::vector<uint8_t> records;
  // The binary form is the encoded records one behind the other, with nothing before or between
  // them.
  for (int i = 0; i < form.queue().Count(); ++i) {
    const RecordBytes r = EncodeRecord(form.queue().At(i));
    records.insert(records.end(), r.begin(), r.end());
  }
  EXPECT_EQ(files.files[u"C:\\out.que"], records);
  EXPECT_TRUE(values.QueueSaved);
}

TEST_F(TextQueueFileTest, DroppedFilesLoadInTurnAsTheLoadCommandLoadsThem) {
  files.files[u"a.txt"] = Bytes("mavek-queue 1\npause 5\n");
  const RecordBytes wheel = EncodeRecord({0, 0, ecWheel, 2, CatalogueEntry(ecWheel)});
  files.files[u"b.que"] = std::vector<uint8_t>(wheel.begin(), wheel.end());
  w.frmMain.OnDropFiles(&w.frmMain, {u"a.txt", u"b.que"});
  EXPECT_EQ(w.lstQueue.Texts(), (std::vector<std::u16string>{u" Пауза: 5", u" Прокрутить ролик: 2"}));
  EXPECT_FALSE(values.QueueSaved) << "the second behind the first: no file holds both";
}

TEST_F(TextQueueFileTest, ADropChecksTheFieldBeingEditedFirst) {
  files.files[u"a.txt"] = Bytes("mavek-queue 1\npause 5\n");
  // The focused field holds no number, so the drop stops at its check and the queue stays empty.
  // Once the field reads 5, the same drop loads its one event.
  w.txtXCoord.SetFocus();
  w.txtXCoord.SetText(u"x");
  w.frmMain.OnDropFiles(&w.frmMain, {u"a.txt"});
  EXPECT_EQ(form.queue().Count(), 0);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение параметра.");
  dialogs.calls.clear();
  w.txtXCoord.SetText(u"5");
  w.frmMain.OnDropFiles(&w.frmMain, {u"a.txt"});
  EXPECT_EQ(form.queue().Count(), 1);
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(TextQueueFileTest, ADroppedFileThatCannotBeReadReachesTheErrorHandler) {
  // No such file was put into the fake file system. The failure arrives in the list of errors, not
  // as a message box like that of a bad line.
  w.frmMain.OnDropFiles(&w.frmMain, {u"C:\\nowhere.txt"});
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(form.queue().Count(), 0);
}

}  // namespace
}  // namespace mavek::test

// Loading and saving queue files through the main window's commands.
#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

const std::u16string kFile = u"C:\\q\\queue.que";

std::vector<uint8_t> Records(std::initializer_list<TQueueEvent> events) {
  std::vector<uint8_t> out;
  for (const auto& e : events) {
    auto r = EncodeRecord(e);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

TQueueEvent Pointer(int x, int y) { return {x, y, ecLeftClick, 0, CatalogueEntry(ecLeftClick)}; }
TQueueEvent Window(int32_t handle) { return {0, 0, ecCloseApp, handle, MakeCaption(ecCloseApp, "Notepad")}; }

class QueueFileTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
  }
  std::vector<std::u16string> Warnings() const {
    std::vector<std::u16string> out;
    for (auto& c : dialogs.calls) out.push_back(c.text);
    return out;
  }
};

TEST_F(QueueFileTest, EmptyFileAddsNothingAndMarksSaved) {
  files.files[kFile] = {};
  form.LoadQueue(kFile);
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_TRUE(values.QueueSaved);
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(QueueFileTest, AShortTailIsNeverRead) {
  auto bytes = Records({Pointer(1, 2), Pointer(3, 4)});
  bytes.resize(170, 0xAB);
  files.files[kFile] = bytes;
  form.LoadQueue(kFile);
  ASSERT_EQ(w.lstQueue.Count(), 2);
  EXPECT_EQ(w.lstQueue.Text(1), u" Щелчок левой кнопкой: X=3; Y=4");
  EXPECT_TRUE(values.QueueSaved);
}

TEST_F(QueueFileTest, ABadCodeStopsTheLoadWithOneWarning) {
  TQueueEvent bad = Pointer(5, 6);
  bad.EventCode = ecFirstUnknown;
  files.files[kFile] = Records({Pointer(1, 2), Pointer(3, 4), bad, Pointer(7, 8)});
  int openWhileWarning = -1, listChangesWhileWarning = -1;
  const int listChangesBefore = w.lstQueue.changes;
  dialogs.onShow = [&] {
    openWhileWarning = files.openFiles;
    listChangesWhileWarning = w.lstQueue.changes;
  };
  form.LoadQueue(kFile);
  // The list was told of the two entries before the warning came up, not only afterwards.
  EXPECT_GT(listChangesWhileWarning, listChangesBefore);
  EXPECT_EQ(form.queue().Count(), 2);
  EXPECT_EQ(w.lstQueue.Count(), 2);  // the list shows them while the warning is up
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение кода события");
  EXPECT_EQ(dialogs.calls[0].kind, mkWarning);
  EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnOK}));
  EXPECT_FALSE(values.QueueSaved);
  EXPECT_EQ(values.CurrentEvent, nullptr);  // the refused record is freed
  EXPECT_EQ(files.openFiles, 0);
  EXPECT_EQ(files.log, (std::vector<std::u16string>{u"open " + kFile, u"close " + kFile}));
}

TEST_F(QueueFileTest, ARecordOfCode254BehindAKindWithoutDataStopsTheLoadLikeAnUnknownCode) {
  std::vector<uint8_t> bytes = Records({Pointer(1, 2), Pointer(3, 4), Pointer(5, 6), Pointer(7, 8)});
  bytes[2 * kRecordSize + 8] = kContinuationCode;  // continues the click before it, which takes no data
  files.files[kFile] = bytes;
  form.LoadQueue(kFile);
  EXPECT_EQ(form.queue().Count(), 2);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение кода события");
  EXPECT_EQ(values.CurrentEvent, nullptr);
}

// A file of n pauses, each holding its own position as its length.
std::vector<uint8_t> Pauses(int n) {
  std::vector<uint8_t> out;
  for (int i = 0; i < n; ++i) {
    auto r = EncodeRecord({0, 0, ecPause, i, CatalogueEntry(ecPause)});
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// Records are read in blocks of thousands; what the user gets must not depend on where
// a block begins.
TEST_F(QueueFileTest, AReadErrorKeepsEveryRecordBeforeIt) {
  for (int failAt : {0, 10, 4095, 4096, 4100}) {
    const int before = form.queue().Count();
    files.files[kFile] = Pauses(5000);
    files.failReadAt = int64_t{failAt} * 80;
    values.QueueSaved = false;
    EXPECT_THROW(form.LoadQueue(kFile), IoError) << failAt;
    ASSERT_EQ(form.queue().Count() - before, failAt);
    if (failAt > 0) {
      EXPECT_EQ(form.queue().At(before + failAt - 1).Param, failAt - 1);
    }
    EXPECT_EQ(w.lstQueue.Count(), before + failAt);
    EXPECT_FALSE(values.QueueSaved) << failAt;
    EXPECT_EQ(files.openFiles, 0);
  }
}

TEST_F(QueueFileTest, ARefusedCodeIsTheOnlyReportEvenWithAReadErrorBehindIt) {
  auto bytes = Pauses(20);
  bytes[3 * 80 + 8] = ecFirstUnknown;
  files.files[kFile] = bytes;
  files.failReadAt = 7 * 80;  // in the same block, behind the refused record
  dialogs.openPaths.push_back(kFile);
  w.btnLoad.Click();
  EXPECT_EQ(form.queue().Count(), 3);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение кода события");
  EXPECT_TRUE(dialogs.errors.empty());
}

// Another program changes the file during the load: each block goes by the size it has now.
TEST_F(QueueFileTest, TheSizeIsTakenAgainAsTheLoadGoes) {
  struct Case {
    int before, after;  // records before and after the change, which follows the first block
    int loaded;
  } const cases[] = {
      {5000, 9000, 9000},  // records appended meanwhile are read too
      {5000, 4100, 4100},  // a shrink ends the load as the end of the file does
      {5000, 3000, 4096},  // what was read before the shrink stays
  };
  for (const Case& c : cases) {
    if (!form.queue().Empty()) w.btnDeleteAll.Click();  // into an empty queue, which the load leaves saved
    const int before = form.queue().Count();
    files.files[kFile] = Pauses(c.before);
    bool changed = false;
    files.afterRead = [&] {
      if (!changed) files.files[kFile] = Pauses(c.after);
      changed = true;
    };
    values.QueueSaved = false;
    form.LoadQueue(kFile);
    EXPECT_EQ(form.queue().Count() - before, c.loaded) << c.after;
    EXPECT_TRUE(values.QueueSaved) << c.after;
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

TEST_F(QueueFileTest, LoadAppendsAndKeepsTheCurrentEntry) {
  form.AddEventToQueue(std::make_unique<TQueueEvent>(Pointer(9, 9)));
  w.lstQueue.SetItemIndex(0);
  values.QueueSaved = false;
  files.files[kFile] = Records({Pointer(1, 2)});
  form.LoadQueue(kFile);
  form.LoadQueue(kFile);
  EXPECT_EQ(w.lstQueue.Texts(),
            (std::vector<std::u16string>{u" Щелчок левой кнопкой: X=9; Y=9", u" Щелчок левой кнопкой: X=1; Y=2",
                                         u" Щелчок левой кнопкой: X=1; Y=2"}));
  EXPECT_EQ(w.lstQueue.ItemIndex(), 0);
  EXPECT_FALSE(values.QueueSaved) << "no file holds the queue";
}

// A load leaves the queue saved only when the queue was empty before it: behind other
// entries, saved or not, it makes a queue that no file holds, and closing asks.
TEST_F(QueueFileTest, ALoadMarksSavedOnlyWhatItBroughtIntoAnEmptyQueue) {
  TQueueEvent bad = Pointer(5, 6);
  bad.EventCode = ecFirstUnknown;
  files.files[u"two.que"] = Records({Pointer(1, 2), Pointer(3, 4)});
  files.files[u"stops.que"] = Records({Pointer(1, 2), bad});
  files.files[u"empty.que"] = {};
  struct Case {
    const char* what;
    int byHand;       // entries added with "Добавить" first
    bool loadedFirst; // the queue loaded from two.que before
    const char16_t* file;
    bool saved;
  };
  const Case cases[] = {
      {"into an empty queue", 0, false, u"two.que", true},
      {"behind entries added by hand", 2, false, u"two.que", false},
      {"behind a loaded queue", 0, true, u"two.que", false},
      {"an empty file behind entries added by hand", 2, false, u"empty.que", false},
      {"an empty file behind a loaded queue", 0, true, u"empty.que", true},
      {"stopped at a bad code behind a loaded queue", 0, true, u"stops.que", false},
      {"stopped at a bad code in an empty queue", 0, false, u"stops.que", false},
  };
  for (const Case& c : cases) {
    if (!form.queue().Empty()) w.btnDeleteAll.Click();
    if (c.loadedFirst) form.LoadQueue(u"two.que");
    w.lstAllEvents.ClickRow(ecMove);
    for (int i = 0; i < c.byHand; ++i) w.btnAddEvent.Click();
    dialogs.openPaths.push_back(c.file);
    w.btnLoad.Click();
    EXPECT_EQ(values.QueueSaved, c.saved) << c.what;
    dialogs.calls.clear();
    dialogs.answers = {mrCancel};
    w.btnExit.Click();
    EXPECT_EQ(w.frmMain.closed, c.saved) << c.what;
    EXPECT_EQ(dialogs.calls.size(), c.saved ? 0u : 1u) << c.what;
    w.frmMain.closed = false;
    if (c.loadedFirst && !c.saved) {
      w.lstQueue.PressKey(ui::kKeyZ, {false, true, false});
      EXPECT_TRUE(values.QueueSaved) << c.what << ": undone back to the queue loaded";
    }
  }
}

TEST_F(QueueFileTest, AMissingFileReachesTheErrorHandlerAndChangesNothing) {
  w.btnLoad.OnClick = nullptr;
  dialogs.openPaths.push_back(u"C:\\nowhere.que");
  form.BindEvents();
  w.btnLoad.Click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find(u"nowhere.que"), std::u16string::npos);
  EXPECT_EQ(form.queue().Count(), 0);
  EXPECT_FALSE(values.QueueSaved);
}

TEST_F(QueueFileTest, SaveWritesEveryRecordWithZeroPadding) {
  files.files[kFile] = Records({Pointer(-1, 0), {0, 0, ecWheel, -3, CatalogueEntry(ecWheel)},
                                {0, 0, ecTypeText, 0, MakeCaption(ecTypeText, Utf16ToCp1251(u"Привет"))}});
  form.LoadQueue(kFile);
  const auto original = files.files[kFile];
  files.files.erase(kFile);
  dialogs.savePaths.push_back(u"C:\\q\\copy.que");
  values.QueueSaved = false;
  w.btnSave.Click();
  EXPECT_TRUE(values.QueueSaved);
  EXPECT_EQ(files.files[u"C:\\q\\copy.que"], original);  // byte for byte, padding zero
  // Reloaded: the same records and labels in the same order.
  const auto labels = w.lstQueue.Texts();
  form.LoadQueue(u"C:\\q\\copy.que");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(form.queue().At(i + 3), form.queue().At(i));
    EXPECT_EQ(w.lstQueue.Text(i + 3), labels[i]);
  }
}

TEST_F(QueueFileTest, SaveOnAnEmptyQueueOnlyTellsSo) {
  values.QueueSaved = true;
  w.btnSave.Click();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rСписок пуст.");
  EXPECT_EQ(dialogs.calls[0].kind, mkInformation);
  EXPECT_TRUE(values.QueueSaved);
  EXPECT_TRUE(files.log.empty());
}

TEST_F(QueueFileTest, WindowEventsAskOnceBeforeTheSaveDialog) {
  files.files[kFile] = Records({Pointer(1, 1), Window(11), Pointer(2, 2), Pointer(3, 3), Window(12)});
  form.LoadQueue(kFile);
  files.files.clear();
  files.log.clear();

  struct Case {
    int answer;
    bool written;
  };
  for (const Case c : {Case{mrNo, false}, Case{mrYes, true}, Case{mrCancel, true}}) {
    dialogs.calls.clear();
    dialogs.answers = {c.answer};
    dialogs.savePaths = {u"C:\\out.que"};
    values.QueueSaved = false;
    files.files.clear();
    w.btnSave.Click();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text,
              u"\n\r В очереди находятся операции с окнами. После загрузки окно, которого уже нет, "
              u"ищется по заголовку. Сохранить?");
    EXPECT_EQ(dialogs.calls[0].kind, mkWarning);
    EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnYes, btnNo}));
    EXPECT_EQ(files.files.count(u"C:\\out.que"), c.written ? 1u : 0u) << c.answer;
    EXPECT_EQ(values.QueueSaved, c.written);
    EXPECT_EQ(dialogs.savePaths.empty(), c.written);  // No ends before the save dialog
  }
}

// Every window event asks before the save, whichever of the three it is.
TEST_F(QueueFileTest, EachWindowEventKindAsksBeforeSaving) {
  for (uint8_t code : {ecCloseApp, ecMinimizeApp, ecRestoreApp}) {
    files.files[kFile] = Records({Pointer(1, 2), {0, 0, code, 7, MakeCaption(code, "x")}});
    const int before = form.queue().Count();
    form.LoadQueue(kFile);
    ASSERT_EQ(form.queue().Count(), before + 2);
    dialogs.calls.clear();
    dialogs.answers = {mrNo};
    w.btnSave.Click();
    ASSERT_EQ(dialogs.calls.size(), 1u) << int{code};
    EXPECT_EQ(dialogs.calls[0].kind, mkWarning);
    EXPECT_EQ(dialogs.calls[0].buttons, Buttons({btnYes, btnNo}));
    w.btnDeleteAll.Click();  // the next kind alone in the queue
    dialogs.answers.clear();
  }
}

TEST_F(QueueFileTest, CancelingTheSaveDialogClearsSaved) {
  files.files[kFile] = Records({Pointer(1, 1)});
  form.LoadQueue(kFile);
  ASSERT_TRUE(values.QueueSaved);
  dialogs.savePaths.push_back(std::nullopt);
  w.btnSave.Click();
  EXPECT_FALSE(values.QueueSaved);
}

// A save that fails anywhere leaves the previous file as it was, no temporary behind,
// reports the error and leaves QueueSaved alone.
TEST_F(QueueFileTest, AFailedSaveKeepsThePreviousFile) {
  // Enough records for several writes, so that the disk can fill up at the first, a middle
  // or the last one, or the final replace can fail.
  const int n = 9000;
  for (int i = 0; i < n; ++i) form.AddEventToQueue(std::make_unique<TQueueEvent>(Pointer(i, i)));
  const std::vector<uint8_t> previous = {1, 2, 3};
  struct Case {
    int64_t failWriteAt;  // bytes written before the disk is full
    bool failCommit;
  };
  for (const Case c : {Case{0, false}, Case{80 * 5000, false}, Case{80 * (n - 1), false}, Case{-1, true}}) {
    files.files = {{u"C:\\keep.que", previous}};
    files.failWriteAt = c.failWriteAt;
    files.failCommit = c.failCommit;
    dialogs.errors.clear();
    dialogs.savePaths = {u"C:\\keep.que"};
    values.QueueSaved = false;
    w.btnSave.Click();
    EXPECT_EQ(files.files.size(), 1u);
    EXPECT_EQ(files.files[u"C:\\keep.que"], previous);
    EXPECT_EQ(files.openFiles, 0);
    EXPECT_EQ(dialogs.errors.size(), 1u);
    EXPECT_FALSE(values.QueueSaved);
  }
}

}  // namespace
}  // namespace mavek::test

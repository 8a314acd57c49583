// The global keys: their settings (defaults, damaged values, changing, turning off), what
// the system refuses, and the play key: the fields checked first, the window left where it
// is, the keys let go for the run and a press meanwhile not answered.
#include <gtest/gtest.h>

#include "core/record/labels.h"
#include "support/fake_recorder.h"
#include "support/main_fixture.h"
#include "support/memory_settings.h"

namespace mavek::test {
namespace {

// A combination is one 16-bit value: a Windows virtual key, here 0x78 for F9, with the bits of its
// modifiers set beside it. The value 0 stands for a key turned off.
constexpr uint16_t kCtrlAltF9 = kCtrlBit | kAltBit | 0x78;

// One row serves both keys. Their defaults differ, so `read` cannot name the default itself and
// holds 0xFFFF where the default is expected.
struct StoredCase {
  const char* what;
  // The outer optional decides whether the setting is put into the store at all, the inner one is
  // what the store then holds for it.
  std::optional<std::optional<uint32_t>> stored;  // none: no value; nullopt inside: not a number
  uint16_t read;
};

class StoredKeyTest : public ::testing::TestWithParam<StoredCase> {};

// Each row is run once for the play key and once for the record key, each time on a fresh store
// holding at most that one value. A damaged value must fall back to its own key's default without
// touching the other key.
TEST_P(StoredKeyTest, ReadsWhatIsKeptOrTheDefault) {
  const StoredCase& c = GetParam();
  for (const char16_t* name : {kPlayKeySetting, kRecordKeySetting}) {
    MemorySettings store;
    if (c.stored) store.numbers[name] = *c.stored;
    const GlobalKeys keys = ReadHotKeys(store);
    const bool play = name == kPlayKeySetting;
    // The 0xFFFF here is the same mark as kDefault, which is declared only below this body; the
    // two must be changed together.
    EXPECT_EQ(play ? keys.play : keys.record, c.read == 0xFFFF ? (play ? kDefaultPlayKey : kDefaultRecordKey) : c.read)
        << c.what;
    EXPECT_EQ(play ? keys.record : keys.play, play ? kDefaultRecordKey : kDefaultPlayKey) << c.what;  // the other alone
  }
}

// No row can expect this value as a real combination, because the test turns it into the default
// of the key under test.
constexpr uint16_t kDefault = 0xFFFF;
// Only a missing or unusable value gives the default; a stored 0 is a valid choice and stays 0.
// The bits above 16 are checked before the value is narrowed: 0x10000 | kCtrlAltF9 cut to 16 bits
// would pass as Ctrl Alt F9, yet the default is expected.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredKeyTest,
    ::testing::Values(StoredCase{"missing", std::nullopt, kDefault},
                      StoredCase{"not a number", std::optional<uint32_t>{}, kDefault},
                      StoredCase{"turned off", std::optional<uint32_t>{0}, 0},
                      StoredCase{"Ctrl Alt F9", std::optional<uint32_t>{kCtrlAltF9}, kCtrlAltF9},
                      StoredCase{"Shift F9: neither Ctrl nor Alt", std::optional<uint32_t>{kShiftBit | 0x78}, kDefault},
                      StoredCase{"bits above a combination's", std::optional<uint32_t>{0x10000u | kCtrlAltF9}, kDefault},
                      StoredCase{"Ctrl Alt and no key", std::optional<uint32_t>{kCtrlBit | kAltBit}, kDefault},
                      StoredCase{"Ctrl Q, the pointer's key", std::optional<uint32_t>{kCtrlBit | 0x51}, kDefault},
                      StoredCase{"Ctrl Break, a stop key", std::optional<uint32_t>{kCtrlBit | 0x03}, kDefault},
                      StoredCase{"Alt Esc, a stop key", std::optional<uint32_t>{kAltBit | 0x1B}, kDefault}));

// A key turned off is written as the number 0 and not left out, since a missing value would be
// read back as the default and turn the key on again. A store that refuses the write is reported
// by the result.
TEST(HotKeySettings, WritesBothValuesAndNothingElse) {
  MemorySettings store;
  EXPECT_TRUE(WriteHotKeys(store, {kCtrlAltF9, 0}));
  EXPECT_EQ(store.numbers, (std::map<std::u16string, std::optional<uint32_t>>{{u"PlayKey", kCtrlAltF9}, {u"RecordKey", 0u}}));
  EXPECT_EQ(ReadHotKeys(store), (GlobalKeys{kCtrlAltF9, 0}));
  store.refuseWrites = true;
  EXPECT_FALSE(WriteHotKeys(store, {}));
}

TEST(HotKeySettings, ModifiersForTheSystem) {
  EXPECT_EQ(HotKeyModifiers(kDefaultPlayKey), MOD_CONTROL_ | MOD_SHIFT_ | MOD_ALT_);
  EXPECT_EQ(HotKeyModifiers(kCtrlAltF9), MOD_CONTROL_ | MOD_ALT_);
}

// A queue of one move, and the window after its creation sequence, with the store's keys.
class GlobalKeysTest : public MainFormTest {
 protected:
  // The store has to be handed over before Create, because the keys are registered during the
  // creation sequence.
  void SetUp() override {
    MainFormTest::SetUp();
    form.UseHotKeys(&store);
  }
  // The calls are cleared last, so that a test sees only what happens after creation and not the
  // first registrations.
  void CreateWithMove() {
    Create();
    auto e = std::make_unique<TQueueEvent>();
    e->EventCode = ecMove;
    e->X = 10, e->Y = 20;
    form.AddEventToQueue(std::move(e));
    desktop.calls.clear();
  }
  // The queue's one move makes one mouse_event each time it is played, so this count is the number
  // of passes through the queue: one press with a repeat count of 2 gives 2.
  size_t Played() const { return desktop.OnlyCalls("mouse_event").size(); }
  MemorySettings store;
};

// The arguments are those of the Windows call: window, id, modifiers, key. 16391 is 0x4007, that
// is MOD_NOREPEAT (0x4000) with Alt 1, Ctrl 2 and Shift 4; 0x50 is P and 0x52 is R. Each key is
// released once when the form is destroyed.
TEST_F(GlobalKeysTest, BothKeysAreTakenAtTheEndOfTheCreationSequence) {
  Create();
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey(65552,0x1"), (std::vector<std::string>{"RegisterHotKey(65552,0x1,16391,0x50)"}));
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey(65552,0x2"), (std::vector<std::string>{"RegisterHotKey(65552,0x2,16391,0x52)"}));
  EXPECT_TRUE(dialogs.calls.empty());
  form.FormDestroy();
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey(65552,0x1)").size(), 1u);
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey(65552,0x2)").size(), 1u);
}

// The id is marked as held before Create, so the registration of the play key fails there. The
// message must name that key alone, and the record key must still be registered and start a
// recording.
TEST_F(GlobalKeysTest, AKeyTheSystemRefusesGivesOneMessageAndTheOtherWorks) {
  desktop.hotKeys[TfrmMain::kPlayKeyId] = true;  // another program holds it
  CreateWithMove();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_NE(dialogs.calls[0].text.find(u"Ctrl Shift Alt P (воспроизведение) не назначена"), std::u16string::npos);
  EXPECT_EQ(dialogs.calls[0].text.find(u"Ctrl Shift Alt R"), std::u16string::npos);
  // As in WM_HOTKEY, the second argument carries the modifiers in its low word and the key in its
  // high word: 0x0050 is P, 0x0007 is Ctrl Shift Alt.
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);  // not ours: nothing plays
  EXPECT_EQ(Played(), 0u);
  FakeRecorder recorder;
  form.UseRecorder(&recorder);
  form.WMHotKey(TfrmMain::kRecordKeyId, 0x00520007);
  EXPECT_EQ(recorder.starts, 1);
}

TEST_F(GlobalKeysTest, TurnedOffKeysAreNotTaken) {
  store.numbers[kPlayKeySetting] = 0;
  // SetUp handed the store over while it was still empty, so it is handed over again now that it
  // holds the 0.
  form.UseHotKeys(&store);
  Create();
  EXPECT_TRUE(desktop.OnlyCalls("RegisterHotKey(65552,0x1").empty());
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey(65552,0x2").size(), 1u);
}

TEST_F(GlobalKeysTest, WithoutAStoreThereAreNoGlobalKeys) {
  form.UseHotKeys(nullptr);
  Create();
  EXPECT_TRUE(desktop.OnlyCalls("RegisterHotKey(65552,0x1").empty());
  EXPECT_TRUE(desktop.OnlyCalls("RegisterHotKey(65552,0x2").empty());
}

TEST_F(GlobalKeysTest, ThePlayKeyPlaysWithTheKeysLetGoAndLeavesTheWindowWhereItIs) {
  CreateWithMove();
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(Played(), 1u);
  EXPECT_EQ(w.frmMain.broughtToFront, 0);
  std::vector<std::string> keys;
  // Each call of interest is cut to its name and id, so "RegisterHotKey(65552,0x1,16391,0x50)"
  // becomes "RegisterHotKey,0x1". Searching for "HotKey(" finds both the Register and the
  // Unregister calls; hot keys with other ids are left out.
  for (const std::string& c : desktop.calls)
    if (c.starts_with("mouse_event") || c.find("HotKey(65552,0x1") != std::string::npos ||
        c.find("HotKey(65552,0x2") != std::string::npos)
      keys.push_back(c.substr(0, c.find('(')) + (c.starts_with("mouse") ? "" : c.substr(c.find(",0x"), 4)));
  // Both keys are released before the first event and taken back after the last one, so the order
  // matters here as much as the calls do.
  EXPECT_EQ(keys, (std::vector<std::string>{"UnregisterHotKey,0x1", "UnregisterHotKey,0x2", "mouse_event",
                                            "RegisterHotKey,0x1", "RegisterHotKey,0x2"}));
  EXPECT_TRUE(dialogs.calls.empty());
}

// The press comes while the person holds Ctrl, Shift and Alt: the queue plays once they
// are let go, so that its keys do not take them on; a person who holds on does not hold it
// back for long.
TEST_F(GlobalKeysTest, ThePlayKeyPlaysOnceThePersonHasLetGoOfItsModifiers) {
  CreateWithMove();
  desktop.heldKeys = {0x11, 0x10, 0x12};
  int waits = 0;
  // Runs after each wait and scripts the person's hands: Ctrl goes up after the third wait, Shift
  // and Alt after the fifth. The run may start only when all three are up, hence five sleeps
  // before the first mouse_event.
  desktop.afterWait = [&] {
    if (++waits == 3) desktop.heldKeys.erase(0x11);
    if (waits == 5) desktop.heldKeys = {'P'};  // the main key may stay down
  };
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  std::vector<std::string> seen;
  for (const std::string& c : desktop.calls)
    if (c.starts_with("mouse_event") || c.starts_with("Sleep(10)")) seen.push_back(c.substr(0, c.find('(')));
  ASSERT_GE(seen.size(), 6u);
  // Only the first six entries are compared, as the run itself may sleep after its move.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
            (std::vector<std::string>{"Sleep", "Sleep", "Sleep", "Sleep", "Sleep", "mouse_event"}));
  desktop.calls.clear();
  // Without this the script would go on changing heldKeys; now Alt stays down for good and only
  // the time limit ends the wait.
  desktop.afterWait = nullptr;
  desktop.heldKeys = {0x12};  // held on
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(Played(), 1u);
  // 200 waits of 10 ms make the 2000 ms limit.
  EXPECT_EQ(desktop.OnlyCalls("Sleep(10)").size(), 200u);  // two seconds, then the run
}

TEST_F(GlobalKeysTest, APressDuringTheRunIsNotAnswered) {
  Create();
  auto close = std::make_unique<TQueueEvent>();
  close->EventCode = ecCloseApp;
  close->Param = 0x999;  // no such window: a message during the run
  close->Caption = MakeCaption(ecCloseApp, "Gone");
  form.AddEventToQueue(std::move(close));
  int presses = 0;
  dialogs.onShow = [&] {
    // Only the first message presses the key again. Were that press answered, the nested run would
    // show a second message and the count would be 2; the guard keeps such a failure from nesting
    // without end.
    if (presses++ == 0) form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  };
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(dialogs.calls.size(), 1u);  // one run, one message
}

TEST_F(GlobalKeysTest, APressWhileAModalWindowHoldsTheWindowIsNotAnswered) {
  CreateWithMove();
  // A modal window disables its owner, and the form goes by that state. The count of 1 after the
  // second press also shows that the first was dropped and not kept for later.
  w.frmMain.enabled = false;
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(Played(), 0u);
  w.frmMain.enabled = true;
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(Played(), 1u);
}

// A repeat count of 0 is refused before anything plays, and only then does the window come to the
// front. After the correction the second press plays twice and the counter stays at 1, so a run
// that succeeds does not raise the window.
TEST_F(GlobalKeysTest, ARefusedFieldBringsTheWindowUpWithItsMessage) {
  CreateWithMove();
  w.txtRepeatCount.SetFocus();
  w.txtRepeatCount.SetText(u"0");
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(Played(), 0u);
  EXPECT_EQ(w.frmMain.broughtToFront, 1);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, mkError);
  w.txtRepeatCount.SetText(u"2");
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(Played(), 2u);
  EXPECT_EQ(w.frmMain.broughtToFront, 1);
  EXPECT_EQ(w.txtRepeatCount.GetColor(), ui::kAccent);  // it still has the focus
}

TEST_F(GlobalKeysTest, AnEmptyQueueBringsTheWindowUpWithItsMessage) {
  Create();
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);
  EXPECT_EQ(w.frmMain.broughtToFront, 1);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rСписок пуст.");
}

// The whole call list is compared: both old keys are released before the new one is taken, and the
// key set to 0 is never registered. 16387 is 0x4003, the same flags as for the defaults without
// Shift.
TEST_F(GlobalKeysTest, ChangingKeepsTheKeysAndTakesThem) {
  CreateWithMove();
  EXPECT_FALSE(form.ChangeHotKeys({kCtrlAltF9, 0}));  // nothing refused
  EXPECT_EQ(ReadHotKeys(store), (GlobalKeys{kCtrlAltF9, 0}));
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"UnregisterHotKey(65552,0x1)", "UnregisterHotKey(65552,0x2)",
                                                     "RegisterHotKey(65552,0x1,16387,0x78)"}));
  EXPECT_EQ(form.hotKeys(), (GlobalKeys{kCtrlAltF9, 0}));
  form.WMHotKey(TfrmMain::kRecordKeyId, 0);  // turned off: stays unanswered
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00780003);
  EXPECT_EQ(Played(), 1u);
  EXPECT_TRUE(dialogs.calls.empty());
  store.refuseWrites = true;
  // The result speaks only of a key the system refused. A failed write is told by a message
  // instead, and the new keys stay in force.
  EXPECT_FALSE(form.ChangeHotKeys({}));
  EXPECT_EQ(form.hotKeys(), GlobalKeys{});  // in force for this run all the same
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_NE(dialogs.calls[0].text.find(u"не сохранены"), std::u16string::npos);
}

}  // namespace
}  // namespace mavek::test

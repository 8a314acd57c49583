// The dialog "Горячие клавиши": combinations recorded in its fields, keys turned off, what
// OK refuses (a combination, the system), Enter and Esc; and the main window's side: the
// window menu's entry, the keys let go while the dialog is open and held again after it,
// a key the system refuses changing nothing.
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/main_fixture.h"
#include "support/memory_settings.h"
#include "ui/hot_keys_dialog.h"

namespace mavek::test {
namespace {

constexpr uint16_t kF9 = 0x78;
constexpr uint16_t kCtrlAltF9 = kCtrlBit | kAltBit | kF9;
// The fields are in the order Shift, Ctrl, Alt.
constexpr ui::ShiftState kCtrlAlt{false, true, true};

// Members are built in the order they are declared: the tracker comes first because every control
// takes its address, and the view last because it is made from the controls. All controls share
// the one tracker, so focus is followed across the dialog.
struct DialogFakes {
  FocusTracker focus;
  FakeForm frmHotKeys{&focus};
  FakeEdit txtPlayKey{&focus};
  FakeCheckBox chkNoPlayKey{&focus};
  FakeEdit txtRecordKey{&focus};
  FakeCheckBox chkNoRecordKey{&focus};
  FakeButton btnOK{&focus};
  FakeButton btnCancel{&focus};
  HotKeysView view{frmHotKeys, txtPlayKey, chkNoPlayKey, txtRecordKey, chkNoRecordKey, btnOK, btnCancel};
};

// The dialog is opened on the default keys before each test. `w` and `dialogs` must stay declared
// above `dialog`, which is built from them.
class HotKeysDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.BindEvents();
    Open({});
  }
  // Stands in for the main window: it notes the keys that OK offers and answers with `refusal`.
  // That member is read at the time of the call, so a test may set it after the dialog is open.
  // `taken` is not emptied by another Open, so its count runs on through a test.
  void Open(const GlobalKeys& keys) {
    dialog.Open(keys, [this](const GlobalKeys& k) {
      taken.push_back(k);
      return refusal;
    });
  }

  DialogFakes w;
  FakeDialogs dialogs;
  TfrmHotKeys dialog{w.view, dialogs};
  std::vector<GlobalKeys> taken;       // every call of take
  std::optional<KeysRefused> refusal;  // what take answers
};

// An empty GlobalKeys means both defaults, which is why the fields show Ctrl Shift Alt P and R.
// For a key turned off, Chosen gives 0 although its greyed field still shows the default's text.
TEST_F(HotKeysDialogTest, OpensWithTheKeysInForceAndTheFirstFieldFocused) {
  EXPECT_EQ(w.txtPlayKey.Text(), u"Ctrl Shift Alt P");
  EXPECT_EQ(w.txtRecordKey.Text(), u"Ctrl Shift Alt R");
  EXPECT_FALSE(w.chkNoPlayKey.Checked());
  EXPECT_FALSE(w.chkNoRecordKey.Checked());
  EXPECT_TRUE(w.txtPlayKey.Focused());
  // A key turned off shows its default, greyed.
  Open({kCtrlAltF9, 0});
  EXPECT_EQ(w.txtPlayKey.Text(), u"Ctrl Alt F9");
  EXPECT_TRUE(w.chkNoRecordKey.Checked());
  EXPECT_FALSE(w.txtRecordKey.Enabled());
  EXPECT_EQ(w.txtRecordKey.Text(), u"Ctrl Shift Alt R");
  EXPECT_EQ(dialog.Chosen(), (GlobalKeys{kCtrlAltF9, 0}));
}

TEST_F(HotKeysDialogTest, AFieldRecordsTheCombinationPressedAndOkHasItTaken) {
  w.txtPlayKey.PressKey(0x11, {false, true, false});  // Ctrl alone, on its way to the combination
  EXPECT_EQ(w.txtPlayKey.Text(), u"Ctrl");
  // The third argument is the character the key press would type; the field must swallow it and
  // show only the combination's name.
  w.txtPlayKey.PressKey(kF9, kCtrlAlt, u'x');
  EXPECT_EQ(w.txtPlayKey.Text(), u"Ctrl Alt F9");  // the character was not typed
  w.txtPlayKey.Paste(u"text");                    // nor is a paste
  EXPECT_EQ(w.txtPlayKey.Text(), u"Ctrl Alt F9");
  w.btnOK.Click();
  EXPECT_TRUE(dialogs.calls.empty());
  // The play key is the recorded one, and the record key, whose field was not touched, goes along
  // unchanged: OK hands over both keys in one call.
  EXPECT_EQ(taken, (std::vector<GlobalKeys>{{kCtrlAltF9, kDefaultRecordKey}}));
  EXPECT_TRUE(dialog.Accepted());
  EXPECT_TRUE(w.frmHotKeys.closed);
}

TEST_F(HotKeysDialogTest, ABoxTurnsItsKeyOffAndOnAgain) {
  w.chkNoRecordKey.Click();
  EXPECT_FALSE(w.txtRecordKey.Enabled());
  w.chkNoPlayKey.Click();
  w.chkNoPlayKey.Click();  // on again: its field, with the focus
  EXPECT_TRUE(w.txtPlayKey.Enabled());
  EXPECT_TRUE(w.txtPlayKey.Focused());
  // The fake edit passes the press on even though the field is disabled. It must not turn the
  // record key on: the ticked box decides, and OK offers 0 for it.
  w.txtRecordKey.PressKey(kF9, kCtrlAlt);  // a field greyed takes no keys in a window; nothing is kept of it here
  w.chkNoPlayKey.Click();
  w.btnOK.Click();
  EXPECT_EQ(taken, (std::vector<GlobalKeys>{{0, 0}}));
  EXPECT_TRUE(dialog.Accepted());
}

// `record` says which field gets the press. The other field keeps its default, which the row about
// equal keys depends on.
struct RefusedCase {
  const char* what;
  uint16_t key;
  ui::ShiftState shift;
  bool record;  // pressed in the record key's field
  const char16_t* message;
};

// HotKeysDialogTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class RefusedComboTest : public HotKeysDialogTest, public ::testing::WithParamInterface<RefusedCase> {};

// The dialog checks the combinations itself before it offers them: `taken` stays empty, so the
// main window is not asked to register anything. The focus goes back to the field at fault, ready
// for another try.
TEST_P(RefusedComboTest, OkRefusesWithOneMessageAndTheDialogStays) {
  const RefusedCase& c = GetParam();
  FakeEdit& field = c.record ? w.txtRecordKey : w.txtPlayKey;
  field.PressKey(c.key, c.shift);
  w.btnOK.Click();
  ASSERT_EQ(dialogs.calls.size(), 1u) << c.what;
  EXPECT_EQ(dialogs.calls[0].text, c.message) << c.what;
  EXPECT_EQ(dialogs.calls[0].kind, mkWarning);
  EXPECT_TRUE(taken.empty());
  EXPECT_FALSE(w.frmHotKeys.closed);
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_TRUE(field.Focused()) << c.what;
}

// The rows cover both fields, and the messages show which label belongs to which key. In the last
// row the record field gets Ctrl Shift Alt P, a valid combination by itself, refused only because
// it equals the play key's default.
INSTANTIATE_TEST_SUITE_P(
    Combinations, RefusedComboTest,
    ::testing::Values(
        RefusedCase{"neither Ctrl nor Alt", kF9, {true, false, false}, false,
                    u"\n\rВоспроизвести очередь: Shift F9.\n\rСочетание должно включать Ctrl или Alt."},
        RefusedCase{"a modifier alone", 0x12, {false, true, true}, true,
                    u"\n\rНачать запись: Ctrl Alt.\n\rНажмите клавишу вместе с Ctrl или Alt."},
        RefusedCase{"the pointer's key", 'Q', {false, true, false}, false,
                    u"\n\rВоспроизвести очередь: Ctrl Q.\n\rCtrl+Q занята: ею берётся точка под указателем."},
        RefusedCase{"a stop key", 0x13, {false, true, true}, true,
                    u"\n\rНачать запись: Ctrl Alt BREAK.\n\rPause/Break и Esc останавливают воспроизведение."},
        RefusedCase{"the other key's", 'P', {true, true, true}, true,
                    u"\n\rУ воспроизведения и записи должны быть разные клавиши."}));

TEST_F(HotKeysDialogTest, AKeyTheSystemRefusesGivesItsMessageAndTheDialogStays) {
  // The first member tells which key was refused: true is the play key, false the record key. The
  // dialog uses it to choose the field that gets the focus and shows the message as it was given.
  refusal = KeysRefused{false, u"\n\rКлавиша Ctrl Alt F9 (запись) не назначена."};
  w.txtRecordKey.PressKey(kF9, kCtrlAlt);
  w.btnOK.Click();
  EXPECT_EQ(taken.size(), 1u);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, refusal->message);
  EXPECT_FALSE(w.frmHotKeys.closed);
  EXPECT_TRUE(w.txtRecordKey.Focused());
  // Another combination, taken.
  refusal.reset();
  w.txtRecordKey.PressKey('K', kCtrlAlt);
  w.btnOK.Click();
  EXPECT_TRUE(dialog.Accepted());
  // The refused try is in `taken` as well, so the accepted one is its last entry.
  EXPECT_EQ(taken.back().record, kCtrlBit | kAltBit | 'K');
}

TEST_F(HotKeysDialogTest, EnterIsOkAndEscCancelsInTheFieldsToo) {
  // The handler takes the key by reference and sets it to 0 once it has dealt with it, so that the
  // control with the focus does not get it too. That matters here because the fields record what
  // is pressed in them.
  uint16_t key = 0x1B;
  w.frmHotKeys.OnKeyDown(&w.frmHotKeys, key, {});
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(w.frmHotKeys.closed);
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_TRUE(taken.empty());

  Open({});
  // The fake form only ever sets this flag when it is closed, so it is cleared by hand for the
  // next round.
  w.frmHotKeys.closed = false;
  key = 0x0D;
  w.frmHotKeys.OnKeyDown(&w.frmHotKeys, key, {});
  EXPECT_TRUE(dialog.Accepted());
  EXPECT_EQ(taken.size(), 1u);

  // Enter on "Отмена" cancels; Ctrl+Enter is a combination for the field.
  Open({});
  w.frmHotKeys.closed = false;
  key = 0x0D;
  w.frmHotKeys.OnKeyDown(&w.frmHotKeys, key, {false, true, false});
  // The key is left as it was, so the press goes on to the field. The same variable then serves
  // for the plain Enter below.
  EXPECT_EQ(key, 0x0D);
  w.btnCancel.SetFocus();
  w.frmHotKeys.OnKeyDown(&w.frmHotKeys, key, {});
  EXPECT_TRUE(w.frmHotKeys.closed);
  // The round before ended with Accepted true, so this also shows that an earlier OK does not
  // carry over to a cancelled dialog.
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_EQ(taken.size(), 1u);
}

// The main window's side, with a dialog that answers from the test's script.
class ScriptedHotKeysDialog : public HotKeysDialog {
 public:
  bool Ask(const GlobalKeys& keys, const TakeKeys& take) override {
    shown = keys;
    // Runs before the first try, so it sees the desktop as it is while the person would be
    // choosing.
    if (whileOpen) whileOpen();
    for (const GlobalKeys& k : tries) {
      answers.push_back(take(k));
      if (!answers.back()) return true;
    }
    return false;
  }
  std::optional<GlobalKeys> shown;
  std::vector<GlobalKeys> tries;  // OK pressed with each in turn until one is taken
  std::vector<std::optional<KeysRefused>> answers;
  std::function<void()> whileOpen;
};

// The menu entry is made only if both the store and the dialog are known when the events are
// bound, so both are given before the base set-up and Create. Clearing the calls drops the
// registrations made during creation.
class ChooseHotKeysTest : public MainFormTest {
 protected:
  void SetUp() override {
    form.UseHotKeys(&store);
    form.UseHotKeysDialog(&dialog);
    MainFormTest::SetUp();
    Create();
    desktop.calls.clear();
  }
  bool Choose() { return w.frmMain.RunWindowMenu(u"Горячие клавиши…"); }
  // Keeps the Register and Unregister calls for the play key (id 1) and the record key (id 2), in
  // the order they were made.
  std::vector<std::string> KeyCalls() const {
    std::vector<std::string> out;
    for (const std::string& c : desktop.calls)
      if (c.find("HotKey(65552,0x1") != std::string::npos || c.find("HotKey(65552,0x2") != std::string::npos)
        out.push_back(c);
    return out;
  }
  MemorySettings store;
  ScriptedHotKeysDialog dialog;
};

// Windows delivers a registered combination as a hot key message and not as ordinary typing, so
// the keys in force could not be recorded in a field while they are held. They must be released
// before the dialog opens, not after OK.
TEST_F(ChooseHotKeysTest, TheKeysAreLetGoWhileTheDialogIsOpenAndTheChosenOnesHeldAndKept) {
  dialog.whileOpen = [&] {
    EXPECT_EQ(KeyCalls(), (std::vector<std::string>{"UnregisterHotKey(65552,0x1)", "UnregisterHotKey(65552,0x2)"}));
    EXPECT_FALSE(desktop.hotKeys[TfrmMain::kPlayKeyId] || desktop.hotKeys[TfrmMain::kRecordKeyId]);
  };
  dialog.tries = {{kCtrlAltF9, 0}};
  ASSERT_TRUE(Choose());
  EXPECT_EQ(dialog.shown, GlobalKeys{});
  // One registration only: the key is taken while the dialog asks, and closing the dialog does not
  // register it again. The record key is 0 and gets none.
  EXPECT_EQ(KeyCalls(), (std::vector<std::string>{"UnregisterHotKey(65552,0x1)", "UnregisterHotKey(65552,0x2)",
                                                  "RegisterHotKey(65552,0x1,16387,0x78)"}));
  EXPECT_EQ(ReadHotKeys(store), (GlobalKeys{kCtrlAltF9, 0}));
  EXPECT_EQ(form.hotKeys(), (GlobalKeys{kCtrlAltF9, 0}));
  EXPECT_TRUE(dialogs.calls.empty());
}

// With no tries the dialog returns false. The released defaults are registered again, and the
// store stays empty: not even the defaults are written to it.
TEST_F(ChooseHotKeysTest, CancelledTheKeysBeforeAreHeldAgainAndNothingIsKept) {
  ASSERT_TRUE(Choose());
  EXPECT_EQ(KeyCalls(), (std::vector<std::string>{"UnregisterHotKey(65552,0x1)", "UnregisterHotKey(65552,0x2)",
                                                  "RegisterHotKey(65552,0x1,16391,0x50)",
                                                  "RegisterHotKey(65552,0x2,16391,0x52)"}));
  EXPECT_TRUE(store.numbers.empty());
}

TEST_F(ChooseHotKeysTest, AKeyTheSystemRefusesIsNamedAndChangesNothing) {
  // The fake's key for a combination has the virtual key in the low word and the modifiers in the
  // high word: F9 with Ctrl and Alt is 0x00030078. The brackets are needed because << binds more
  // tightly than |.
  desktop.keysHeldElsewhere.insert(kF9 | (MOD_CONTROL_ | MOD_ALT_) << 16);
  // Ctrl Alt F9 fails for the record key, then Ctrl Alt K succeeds in the same dialog. The play
  // key is the same in both tries and must still be held at the end, so the failed try may not
  // leave it in the way of the second.
  dialog.tries = {{kDefaultPlayKey, kCtrlAltF9}, {kDefaultPlayKey, kCtrlBit | kAltBit | 'K'}};
  ASSERT_TRUE(Choose());
  ASSERT_EQ(dialog.answers.size(), 2u);
  ASSERT_TRUE(dialog.answers[0]);
  EXPECT_FALSE(dialog.answers[0]->play);
  EXPECT_EQ(dialog.answers[0]->message,
            u"\n\rКлавиша Ctrl Alt F9 (запись) не назначена: её уже заняла система или другая программа."
            u"\n\rВыберите другое сочетание или выключите клавишу.");
  EXPECT_FALSE(dialog.answers[1]);
  EXPECT_EQ(ReadHotKeys(store), (GlobalKeys{kDefaultPlayKey, kCtrlBit | kAltBit | 'K'}));
  EXPECT_TRUE(desktop.hotKeys[TfrmMain::kPlayKeyId]);
  EXPECT_TRUE(desktop.hotKeys[TfrmMain::kRecordKeyId]);
  EXPECT_TRUE(dialogs.calls.empty());  // the dialog said it
}

// Here the play key is the refused one and no other try follows. The form must go back to the keys
// it had, register both again and write nothing, although the other key of the refused pair was
// free.
TEST_F(ChooseHotKeysTest, RefusedAndCancelledTheKeysBeforeAreHeldAgain) {
  desktop.keysHeldElsewhere.insert(kF9 | (MOD_CONTROL_ | MOD_ALT_) << 16);
  dialog.tries = {{kCtrlAltF9, kDefaultRecordKey}};
  ASSERT_TRUE(Choose());
  ASSERT_TRUE(dialog.answers[0]);
  EXPECT_TRUE(dialog.answers[0]->play);
  EXPECT_EQ(form.hotKeys(), GlobalKeys{});
  EXPECT_TRUE(store.numbers.empty());
  EXPECT_TRUE(desktop.hotKeys[TfrmMain::kPlayKeyId]);
  EXPECT_TRUE(desktop.hotKeys[TfrmMain::kRecordKeyId]);
}

class HotKeysMenuTest : public MainFormTest {};

// The menu is made by BindEvents, so it is called again after each part is handed over. With the
// dialog alone there is still no entry; with the store as well there is exactly one.
TEST_F(HotKeysMenuTest, OfferedOnlyWithADialogAndAStore) {
  EXPECT_TRUE(w.frmMain.windowMenu.empty());
  ScriptedHotKeysDialog dialog;
  form.UseHotKeysDialog(&dialog);
  form.BindEvents();
  EXPECT_TRUE(w.frmMain.windowMenu.empty());  // no store: no global keys
  MemorySettings store;
  form.UseHotKeys(&store);
  form.BindEvents();
  ASSERT_EQ(w.frmMain.windowMenu.size(), 1u);
  EXPECT_EQ(w.frmMain.windowMenu[0].text, u"Горячие клавиши…");
}

}  // namespace
}  // namespace mavek::test

// "Запись" on in-memory controls: the fields checked first, Ctrl+Q let go while recording
// and taken again after, the recorded events listed, and one message for what had no kind.
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "support/fake_recorder.h"
#include "support/main_fixture.h"
#include "support/memory_settings.h"

namespace mavek::test {
namespace {

recording::HookEvent Key(uint32_t t, uint16_t vk, std::u16string chars = {}) {
  recording::HookEvent h;
  h.kind = recording::HookKind::KeyDown;
  h.time = t;
  h.vk = vk;
  h.chars = std::move(chars);
  return h;
}

recording::RecordedInput Input(std::vector<recording::HookEvent> events) {
  recording::RecordedInput in;
  in.events = std::move(events);
  in.metrics.monitors = {{0, 0, 1920, 1080, true}};
  return in;
}

class RecordCommandTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Create();
    form.UseRecorder(&recorder);
    values.QueueSaved = true;
    desktop.calls.clear();
  }
  std::vector<std::u16string> Labels() const {
    std::vector<std::u16string> out;
    for (int i = 0; i < form.queue().Count(); ++i) out.push_back(Cp1251ToUtf16(EventLabel(form.queue().At(i))));
    return out;
  }
  FakeRecorder recorder;
};

TEST_F(RecordCommandTest, RecordsWithTheHotKeyLetGoAndListsWhatWasRecorded) {
  w.txtAnywayPause.SetText(u"50");
  form.RecordInput(nullptr);
  ASSERT_EQ(recorder.starts, 1);
  // Ctrl+Q goes to the program recorded.
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey").size(), 1u);
  EXPECT_TRUE(desktop.OnlyCalls("RegisterHotKey").empty());
  form.RecordInput(nullptr);  // a second press while recording starts nothing
  EXPECT_EQ(recorder.starts, 1);

  w.txtAnywayPause.SetText(u"1000");  // the pause when recording started counts
  recorder.End(Input({Key(0, 0x0D, u"\r"), Key(400, 0x1B, u"\x1b")}));
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u" Нажать клавишу/комбинацию: ENTER", u" Пауза: 300",
                                                   u" Нажать клавишу/комбинацию: ESC"}));
  EXPECT_EQ(w.lstQueue.Count(), 3);
  EXPECT_FALSE(values.QueueSaved);
  EXPECT_TRUE(dialogs.calls.empty());
  // The pointer kind is current: the hot key is taken again.
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey").size(), 1u);
  // The whole recording is one step to undo, and one to redo.
  form.UndoChange();
  EXPECT_TRUE(Labels().empty());
  form.RedoChange();
  EXPECT_EQ(Labels().size(), 3u);
}

// The hot key comes back after a recording for each kind whose panel takes it, and only for those.
TEST_F(RecordCommandTest, TheHotKeyIsTakenAgainForEveryKindThatTakesIt) {
  const std::pair<int, bool> cases[] = {{ecLeftClick, true}, {ecWaitColour, true}, {ecKeys, false}, {ecWaitWindow, false}};
  desktop.windows = {{0x5001, "Notepad"}};
  for (auto [chosen, taken] : cases) {
    SCOPED_TRACE(chosen);
    w.lstAllEvents.ClickRow(chosen);
    form.RecordInput(nullptr);
    ASSERT_TRUE(recorder.Recording());
    EXPECT_FALSE(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)]);
    recorder.End(Input({}));
    EXPECT_EQ(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)], taken);
  }
}

TEST_F(RecordCommandTest, AWrongFieldStopsItAsItStopsAdd) {
  w.txtRepeatCount.SetText(u"x");
  form.RecordInput(nullptr);
  EXPECT_EQ(recorder.starts, 0);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение параметра.");
}

TEST_F(RecordCommandTest, OneMessageSaysWhatWasLeftOutAndWhy) {
  form.RecordInput(nullptr);
  recording::HookEvent side;
  side.kind = recording::HookKind::ButtonDown;
  side.button = recording::MouseButton::Side;
  recording::RecordedInput in =
      Input({Key(0, 0x5B), Key(10, 0x45, u"e"), Key(20, 0x52, u"r"), side, side, Key(30, 0x14), Key(40, 0x14)});
  in.lost = 3;
  recorder.End(in);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text,
            u"\n\rНе записано действий: 8.\n\rсочетания с клавишей Win: 2\n\rбоковые кнопки мыши: 2\n\r"
            u"нажатия Caps Lock: 1\n\rне успели записаться: 3");
  EXPECT_EQ(dialogs.calls[0].kind, mkInformation);
  EXPECT_TRUE(Labels().empty());
  EXPECT_TRUE(values.QueueSaved);  // nothing was added
}

// From the record key: the global keys let go while it records and taken again after, and
// the record key's presses left out of what is recorded.
TEST_F(RecordCommandTest, TheRecordKeyRecordsWithTheGlobalKeysLetGoAndLeavesItsOwnPressesOut) {
  MemorySettings store;
  form.UseHotKeys(&store);
  form.ChangeHotKeys({});
  desktop.calls.clear();
  form.WMHotKey(TfrmMain::kRecordKeyId, 0x00520007);
  ASSERT_EQ(recorder.starts, 1);
  EXPECT_EQ(w.frmMain.broughtToFront, 0);
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey(65552,0x1)").size(), 1u);
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey(65552,0x2)").size(), 1u);
  form.WMHotKey(TfrmMain::kPlayKeyId, 0x00500007);  // queued before they went: not answered
  form.WMHotKey(TfrmMain::kRecordKeyId, 0x00520007);
  EXPECT_EQ(recorder.starts, 1);
  EXPECT_TRUE(dialogs.calls.empty());
  using recording::HookKind;
  auto up = [](uint32_t t, uint16_t vk) {
    recording::HookEvent h = Key(t, vk);
    h.kind = HookKind::KeyUp;
    return h;
  };
  // The start's press ends, a later press of the key, then Enter.
  recorder.End(Input({up(0, 0x52), up(5, 0xA4), up(6, 0xA0), up(7, 0xA2), Key(100, 0xA2), Key(101, 0xA0), Key(102, 0xA4),
                      Key(103, 0x52), up(104, 0x52), up(105, 0xA4), up(106, 0xA0), up(107, 0xA2), Key(600, 0x0D, u"\r")}));
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u" Нажать клавишу/комбинацию: ENTER"}));
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey(65552,0x1").size(), 1u);
  EXPECT_EQ(desktop.OnlyCalls("RegisterHotKey(65552,0x2").size(), 1u);
}

TEST_F(RecordCommandTest, FromTheRecordKeyARefusedFieldBringsTheWindowUp) {
  MemorySettings store;
  form.UseHotKeys(&store);
  form.ChangeHotKeys({});
  w.txtRepeatCount.SetText(u"x");
  form.WMHotKey(TfrmMain::kRecordKeyId, 0x00520007);
  EXPECT_EQ(recorder.starts, 0);
  EXPECT_EQ(w.frmMain.broughtToFront, 1);
  ASSERT_EQ(dialogs.calls.size(), 1u);
}

}  // namespace
}  // namespace mavek::test

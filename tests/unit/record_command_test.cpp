// "Запись" on in-memory controls: the fields checked first, Ctrl+Q let go while recording
// and taken again after, the recorded events listed, and one message for what had no kind.
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/labels.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

// Hands the recording over when the test says the person ended it.
class FakeRecorder : public InputRecorder {
 public:
  void Start(std::function<void(recording::RecordedInput)> ended) override {
    ++starts;
    ended_ = std::move(ended);
  }
  bool Recording() const override { return ended_ != nullptr; }
  void End(recording::RecordedInput input) {
    auto ended = std::move(ended_);
    ended_ = nullptr;
    ended(std::move(input));
  }
  int starts = 0;

 private:
  std::function<void(recording::RecordedInput)> ended_;
};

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
  form.btnRecordClick(nullptr);
  ASSERT_EQ(recorder.starts, 1);
  // Ctrl+Q goes to the program recorded.
  EXPECT_EQ(desktop.OnlyCalls("UnregisterHotKey").size(), 1u);
  EXPECT_TRUE(desktop.OnlyCalls("RegisterHotKey").empty());
  form.btnRecordClick(nullptr);  // a second press while recording starts nothing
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
    form.btnRecordClick(nullptr);
    ASSERT_TRUE(recorder.Recording());
    EXPECT_FALSE(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)]);
    recorder.End(Input({}));
    EXPECT_EQ(desktop.hotKeys[static_cast<int>(values.HotKeyAtom)], taken);
  }
}

TEST_F(RecordCommandTest, AWrongFieldStopsItAsItStopsAdd) {
  w.txtRepeatCount.SetText(u"x");
  form.btnRecordClick(nullptr);
  EXPECT_EQ(recorder.starts, 0);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение параметра.");
}

TEST_F(RecordCommandTest, OneMessageSaysWhatWasLeftOutAndWhy) {
  form.btnRecordClick(nullptr);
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

}  // namespace
}  // namespace mavek::test

// The recorder's tick against input stored at the worst moments: the person's last input
// arriving just before the end key, as the tick asks about the end, and input stored after
// the tick's drain, as the window comes back. Nothing of it may be lost. And the hooks,
// which outlive the recording until the end key's release.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/win32/input_recorder_win32.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

// Far from the test's own window, so that the recorder keeps it.
constexpr POINT kAway{1200, 1000};

win32::RawInput MoveAt(DWORD time, LONG x) {
  win32::RawInput in;
  in.message = WM_MOUSEMOVE;
  in.time = time;
  in.pt = {x, kAway.y};
  return in;
}

class ScriptedInput : public win32::RecordingInput {
 public:
  // What becomes of the hooks after the end, the end key's release never coming: whether
  // they were gone when the recording ended, how long their owner waited for the release,
  // whether they went at last.
  struct Fate {
    bool goneAtTheEnd = false;
    DWORD waited = 0;
    bool gone = false;
  };
  ~ScriptedInput() override {
    if (fate) fate->gone = true;
  }
  bool Installed() const override { return true; }
  // The end key comes right as it is asked about, after a last move.
  bool Ended() const override {
    if (endWhenAsked && !ended) {
      ring.push_back(MoveAt(100, kAway.x));
      ended = true;
    }
    return ended;
  }
  DWORD EndTime() const override { return ended ? 150 : 0; }
  void Take(std::vector<win32::RawInput>& out, std::vector<win32::SeenWindow>&) override {
    out.insert(out.end(), ring.begin(), ring.end());
    ring.clear();
  }
  uint32_t Lost() const override { return 0; }
  // A move stored after the tick's drain, before the hooks stop.
  void Close() override {
    ring.push_back(MoveAt(200, kAway.x + 1));
    ++closes;
  }
  bool WaitForRelease(DWORD ms) override {
    if (fate) fate->waited = ms;
    return false;
  }

  bool endWhenAsked = false;
  mutable bool ended = false;
  mutable std::vector<win32::RawInput> ring;
  int closes = 0;
  Fate* fate = nullptr;
};

class RecorderTick : public ::testing::Test {
 protected:
  void SetUp() override {
    main = CreateWindowW(L"STATIC", L"recorded", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(main, nullptr);
  }
  void TearDown() override { DestroyWindow(main); }

  // Records until the recorder ends: the end key comes as the tick asks, or the window is
  // brought back at once.
  std::optional<recording::RecordedInput> Record(bool endWhenAsked, bool bringBack,
                                                 ScriptedInput::Fate* fate = nullptr) {
    ScriptedInput* input = nullptr;
    win32::Win32InputRecorder recorder(main, [&](win32::PressAsk) {
      auto made = std::make_unique<ScriptedInput>();
      made->endWhenAsked = endWhenAsked;
      made->fate = fate;
      input = made.get();
      return made;
    });
    std::optional<recording::RecordedInput> got;
    recorder.Start([&](recording::RecordedInput in) { got = std::move(in); });
    if (bringBack) ShowWindow(main, SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    if (fate) fate->goneAtTheEnd = fate->gone;
    EXPECT_EQ(input->closes, 1);
    EXPECT_FALSE(recorder.Recording());
    return got;
  }

  static std::vector<LONG> Xs(const recording::RecordedInput& in) {
    std::vector<LONG> out;
    for (const recording::HookEvent& h : in.events) out.push_back(h.x);
    return out;
  }

  HWND main = nullptr;
};

// The end key is asked about first, then the ring is emptied: the move stored just before
// the end is taken, and so is the one stored before the hooks closed.
TEST_F(RecorderTick, TheEndIsAskedBeforeTheRingIsEmptiedAndOnceMoreAfterTheClose) {
  const auto got = Record(true, false);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->end, recording::RecordingEnd::EndKey);
  EXPECT_EQ(got->endTime, 150u);
  EXPECT_EQ(Xs(*got), (std::vector<LONG>{kAway.x, kAway.x + 1}));
}

// The window brought back: what the hooks stored after the tick's drain is still taken.
TEST_F(RecorderTick, ABroughtBackWindowLosesNothingStoredAfterTheDrain) {
  const auto got = Record(false, true);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->end, recording::RecordingEnd::WindowBroughtBack);
  EXPECT_EQ(Xs(*got), (std::vector<LONG>{kAway.x + 1}));
}

// The end key is still held when the recording ends: the hooks stay for its release, and
// a recorder that goes waits for it a limited time, then takes them with it.
TEST_F(RecorderTick, TheHooksStayForTheEndKeysReleaseALimitedTime) {
  ScriptedInput::Fate fate;
  ASSERT_TRUE(Record(true, false, &fate));
  EXPECT_FALSE(fate.goneAtTheEnd);
  EXPECT_GT(fate.waited, 0u);
  EXPECT_NE(fate.waited, INFINITE);
  EXPECT_TRUE(fate.gone);
}

// Input with presses, each handed to the reader as the hooks hand them, on its own thread.
class PressingInput : public win32::RecordingInput {
 public:
  explicit PressingInput(win32::PressAsk ask) : ask_(std::move(ask)) {}
  bool Installed() const override { return true; }
  bool Ended() const override { return true; }
  DWORD EndTime() const override { return 500; }
  void Take(std::vector<win32::RawInput>& out, std::vector<win32::SeenWindow>&) override {
    if (taken_) return;
    taken_ = true;
    for (LONG x : {kAway.x, kAway.x - 100}) {
      win32::RawInput down;
      down.message = WM_LBUTTONDOWN;
      down.time = static_cast<DWORD>(x);
      down.pt = {x, kAway.y};
      down.window = GetDesktopWindow();  // another program's window
      if (ask_) down.press = ask_(down.pt);
      win32::RawInput up = down;
      up.message = WM_LBUTTONUP;
      up.press = 0;
      out.push_back(down);
      out.push_back(up);
    }
  }
  uint32_t Lost() const override { return 0; }
  void Close() override {}
  bool WaitForRelease(DWORD) override { return true; }

 private:
  win32::PressAsk ask_;
  bool taken_ = false;
};

// What the reader found under each press comes with that press, whenever the reader is
// done with it before the end; a recorder with no way to read leaves presses without.
TEST_F(RecorderTick, EachPressCarriesWhatTheReaderFoundUnderIt) {
  for (const bool reads : {true, false}) {
    DWORD readOn = 0;
    win32::Win32InputRecorder::ReadPress read;
    if (reads)
      read = [&readOn](POINT p) -> std::optional<recording::PressedElement> {
        readOn = GetCurrentThreadId();
        if (p.x != kAway.x) return std::nullopt;  // nothing there to find again
        recording::PressedElement e;
        e.left = p.x - 5;
        e.element.control.className = u"Button";
        return e;
      };
    win32::Win32InputRecorder recorder(
        main, [](win32::PressAsk ask) { return std::make_unique<PressingInput>(std::move(ask)); }, read);
    std::optional<recording::RecordedInput> got;
    recorder.Start([&](recording::RecordedInput in) { got = std::move(in); });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->events.size(), 4u);
    const recording::HookEvent& first = got->events[0];
    EXPECT_EQ(first.kind, recording::HookKind::ButtonDown);
    EXPECT_EQ(first.element.has_value(), reads);
    if (reads) {
      EXPECT_EQ(first.element->left, kAway.x - 5);
      EXPECT_EQ(first.element->element.control.className, u"Button");
      EXPECT_NE(readOn, GetCurrentThreadId());
    }
    EXPECT_FALSE(got->events[1].element);  // a release
    EXPECT_FALSE(got->events[2].element);  // the second press, where nothing was found
  }
}

}  // namespace
}  // namespace mavek::test

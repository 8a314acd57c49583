// Windows that run above the program's integrity level take no input from it: the run
// stops before the first input aimed at one, with one message; others play as before.
#include <gtest/gtest.h>

#include "app/command_line_run.h"
#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/text/queue_text.h"
#include "playback/engine.h"
#include "playback/input_target.h"
#include "support/main_fixture.h"
#include "support/command_line_fixture.h"
#include "ui/playback_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

constexpr WindowHandle kPlain = 0x100, kAdmin = 0x200, kOther = 0x300;
const std::u16string kAdminMessage =
    u"\n\rОкно «Диспетчер» запущено с правами администратора, и Windows не передаёт ему ввод. Запустите Mavek от "
    u"имени администратора.";

// Two windows side by side on a 1920 x 1080 screen: the left one plain, the right one
// elevated; a third, plain, window below them.
const std::string kAdminTitle = Utf16ToCp1251(u"Диспетчер");

struct Rig {
  Queue queue;
  FakeListBox lstQueue;
  ProgramValues values;
  RecordingDesktop desktop;
  FakeDialogs dialogs;

  Rig() {
    desktop.windows = {{kPlain, "Блокнот", true, 0, {0, 0, 960, 540}},
                       {kAdmin, kAdminTitle, true, 0, {960, 0, 1920, 540}, true},
                       {kOther, "Other", true, 0, {0, 540, 1920, 1080}}};
    values.RepeatCount = 1;
  }
  Rig& Add(uint8_t code, int32_t x = 0, int32_t y = 0, int32_t param = 0, std::string caption = "") {
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{x, y, code, param, std::move(caption)}));
    return *this;
  }
  Calls Play() {
    WindowPlaybackReport report(lstQueue, values, dialogs);
    PlaybackContext ctx{queue, {values.RepeatCount, values.AnywayPause, {}}, desktop, report};
    PlayQueue(ctx);
    return desktop.calls;
  }
};

const std::string kText = Utf16ToCp1251(u" Набрать текст: a");

// Each kind of input, aimed at the elevated window, stops before its first call; the same
// aimed at a plain window makes exactly the calls it makes where no window is checked.
TEST(PlaybackIntegrity, EachKindOfInputIsCheckedBeforeItsFirstCall) {
  struct Case {
    const char* what;
    uint8_t code;
    int32_t x, param;
    std::string caption;
    WindowHandle foreground;
    ScreenPoint cursor;
  };
  const Case cases[] = {
      {"click", ecLeftClick, 1000, 0, "", 0, {}},
      {"move", ecMove, 1000, 0, "", 0, {}},
      {"wheel under the pointer", ecWheel, 0, -3, "", 0, {1500, 10}},
      {"keys to the window in front", ecKeys, 0, 0x141, "", kAdmin, {}},
      {"text to the window in front", ecTypeText, 0, 0, kText, kAdmin, {}},
      {"close", ecCloseApp, 0, static_cast<int32_t>(kAdmin), MakeCaption(ecCloseApp, kAdminTitle), 0, {}},
      {"restore", ecRestoreApp, 0, static_cast<int32_t>(kAdmin), MakeCaption(ecRestoreApp, kAdminTitle), 0, {}},
  };
  for (const Case& c : cases) {
    Rig elevated;
    elevated.desktop.foreground = c.foreground;
    elevated.desktop.cursor = c.cursor;
    elevated.Add(ecPause, 0, 0, 5).Add(c.code, c.x, 10, c.param, c.caption).Add(ecMove, 10, 10);
    const Calls calls = elevated.Play();
    // The pause, its wait, and for a window command the test that the window exists.
    const bool command = c.code >= ecCloseApp;
    Calls expected{"Sleep(5)", "Sleep(0)"};
    if (command) expected.push_back("IsWindow(" + std::to_string(kAdmin) + ")");
    EXPECT_EQ(calls, expected) << c.what;
    ASSERT_EQ(elevated.dialogs.calls.size(), 1u) << c.what;
    EXPECT_EQ(elevated.dialogs.calls[0].text, kAdminMessage) << c.what;
    EXPECT_EQ(elevated.dialogs.calls[0].kind, mkError);

    // Aimed at the plain window: the calls of a desktop that knows no window at all.
    Rig plain, unknown;
    unknown.desktop.windows = {{kPlain, "Блокнот"}};
    for (Rig* r : {&plain, &unknown}) {
      r->desktop.foreground = c.foreground == kAdmin ? kPlain : 0;
      r->desktop.cursor = {10, 10};
      const int32_t param = command ? static_cast<int32_t>(kPlain) : c.param;
      const std::string caption = command ? MakeCaption(c.code, "Блокнот") : c.caption;
      r->Add(c.code, c.x - 960 * (c.x >= 960), 10, param, caption).Add(ecMove, 10, 10);
      r->Play();
    }
    EXPECT_EQ(plain.desktop.calls, unknown.desktop.calls) << c.what;
    EXPECT_TRUE(plain.dialogs.calls.empty()) << c.what;
  }
}

// What a kind's input is aimed at follows from its class: every kind of a class is checked
// where the first of that class is.
TEST(PlaybackIntegrity, EveryKindIsAimedAsTheFirstOfItsClass) {
  Rig rig;
  rig.desktop.foreground = kAdmin;
  rig.desktop.cursor = {1500, 10};
  InputTargets targets(rig.desktop, rig.desktop);
  std::map<KindClass, WindowHandle> aimed;
  for (const Kind& k : kKinds) {
    const TQueueEvent e{1000, 10, k.code, 0, CatalogueEntry(k.code)};
    const WindowHandle target = targets.TargetOf(e, {e.X, e.Y});
    const auto [first, added] = aimed.try_emplace(k.cls, target);
    EXPECT_EQ(target, first->second) << "code " << static_cast<int>(k.code);
  }
  EXPECT_EQ(aimed.at(KindClass::Wheel), kAdmin);
  EXPECT_EQ(aimed.at(KindClass::Text), kAdmin);
  EXPECT_EQ(aimed.at(KindClass::Wait), 0u);
}

// Asked once per window and run, and only when the target changes.
TEST(PlaybackIntegrity, AskedWhenTheTargetChangesOncePerWindow) {
  Rig rig;
  rig.values.RepeatCount = 2;
  rig.desktop.foreground = kOther;
  rig.Add(ecLeftClick, 10, 10).Add(ecMove, 20, 20).Add(ecMove, 10, 600).Add(ecKeys, 0, 0, 0x41).Add(ecMove, 30, 30);
  rig.Play();
  EXPECT_EQ(rig.desktop.integrityAsked, (std::vector<WindowHandle>{kPlain, kOther}));
  EXPECT_EQ(rig.desktop.OnlyCalls("mouse_event").size(), 2u * 6u);
  rig.desktop.integrityAsked.clear();
  rig.Play();  // a new run asks anew
  EXPECT_EQ(rig.desktop.integrityAsked, (std::vector<WindowHandle>{kPlain, kOther}));
}

TEST(PlaybackIntegrity, AWindowWhoseLevelCannotBeReadCountsAsAbove) {
  Rig rig;
  rig.desktop.foreground = 0x999;  // no such window in the fake: its level cannot be read
  rig.Add(ecKeys, 0, 0, 0x41);
  rig.Play();
  EXPECT_TRUE(rig.desktop.OnlyCalls("keybd_event").empty());
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text,
            u"\n\rОкно «» запущено с правами администратора, и Windows не передаёт ему ввод. Запустите Mavek от имени "
            u"администратора.");
}

// A point that moved with its window is checked where it plays: here it moved from the
// plain window onto the elevated one.
TEST(PlaybackIntegrity, APointMovedWithItsWindowIsCheckedWhereItPlays) {
  Rig rig;
  FakeWindow target{0x600, "Target"};
  target.rect = {1060, 100, 1460, 400};  // made with its client area at (104, 130)
  target.client = {1064, 130};
  rig.desktop.windows.push_back(target);  // below the elevated window, which covers it
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText("mavek-queue 1\nwait-window appears 1000 104 130 follow \"Target\"\n", events));
  rig.queue.Append(std::make_unique<TQueueEvent>(events[0]));
  rig.Add(ecLeftClick, 200, 200);
  rig.Play();
  EXPECT_TRUE(rig.desktop.OnlyCalls("mouse_event").empty());
  ASSERT_EQ(rig.dialogs.calls.size(), 1u);
  EXPECT_EQ(rig.dialogs.calls[0].text, kAdminMessage);
}

class CommandLineIntegrity : public CommandLineFixture {};

TEST_F(CommandLineIntegrity, AnElevatedTargetExitsWithFourAndTheMessage) {
  desktop.windows = {{kAdmin, Utf16ToCp1251(u"Диспетчер"), true, 0, {0, 0, 100, 100}, true}};
  const std::string text = "mavek-queue 1\nclick left 10 10\n";
  files.files[u"q.txt"] = {text.begin(), text.end()};
  EXPECT_EQ(Run({u"--play", u"q.txt"}), kExitUnplayable);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{kAdminMessage.substr(2)}));
  EXPECT_TRUE(desktop.OnlyCalls("mouse_event").empty());
}

}  // namespace
}  // namespace mavek::test

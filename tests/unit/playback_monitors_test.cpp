// Every monitor: points in virtual-desktop coordinates are checked, captured, recorded and
// played on each monitor of a fake layout; a point on none stops the run before it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/command_line_run.h"
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/labels.h"
#include "playback/coords.h"
#include "playback/engine.h"
#include "recording/convert.h"
#include "support/main_fixture.h"
#include "support/command_line_fixture.h"
#include "support/quiet_report.h"
#include "ui/playback_report.h"

namespace mavek::test {
namespace {

using Calls = std::vector<std::string>;

// Every layout below starts with this monitor, so it supplies the origin; the other monitor is
// what pushes coordinates below zero or past 1919 and 1079.
const MonitorRect kPrimary{0, 0, 1920, 1080, true};

// The second monitor differs from the primary in size or offset, so each bounding rectangle has
// corners that no monitor covers. Each `none` point lies in such a corner: (2500, 1050) is inside
// the 3200 x 1080 rectangle but below the 1024 rows of the right monitor. A test against the
// bounding rectangle alone would accept it.
struct Layout {
  const char* name;
  MonitorLayout monitors;
  ScreenPoint other;  // a point on the second monitor
  ScreenPoint none;   // a point on no monitor
};

// Each `other` point sits on an outermost row or column of its monitor, where an off-by-one in the
// bounds would show. Tests pick layouts by index, so the order matters: 1 is the one with negative
// x, 2 the one with negative y.
const Layout kLayouts[] = {
    {"side by side", {kPrimary, {1920, 0, 1280, 1024, false}}, {3199, 1023}, {2500, 1050}},
    {"left of the primary", {kPrimary, {-1280, 100, 1280, 1024, false}}, {-1280, 100}, {-5, 50}},
    {"above the primary", {kPrimary, {200, -900, 1600, 900, false}}, {1000, -1}, {100, -1}},
};

// Each pixel along a monitor's four edges.
std::vector<ScreenPoint> EdgePixels(const MonitorRect& m) {
  // Corners come out twice, which only repeats a check. The last column is left + width - 1: for
  // the left monitor -1280 + 1280 - 1 = -1, next to the primary's column 0.
  std::vector<ScreenPoint> out;
  for (int32_t x = m.left; x < m.left + m.width; ++x) {
    out.push_back({x, m.top});
    out.push_back({x, m.top + m.height - 1});
  }
  for (int32_t y = m.top; y < m.top + m.height; ++y) {
    out.push_back({m.left, y});
    out.push_back({m.left + m.width - 1, y});
  }
  return out;
}

// The system takes n back to origin + n * extent / 65536 rounded down; another reading
// takes origin + n * (extent - 1) / 65535 to the nearest. Either lands on the pixel.
TEST(VirtualDesk, EveryEdgePixelOfEveryMonitorIsReached) {
  for (const Layout& l : kLayouts) {
    const MonitorRect v = VirtualScreen(l.monitors);
    for (const MonitorRect& m : l.monitors)
      for (const ScreenPoint p : EdgePixels(m)) {
        // Both readings must agree, which narrows the choice. For x = 3199 on a width of 3200,
        // rounding down accepts 65516 to 65535, but rounding to the nearest accepts only 65525 to
        // 65535.
        const int64_t nx = VirtualDeskCoord(p.x, v.left, v.width), ny = VirtualDeskCoord(p.y, v.top, v.height);
        ASSERT_TRUE(nx >= 0 && nx <= 65535 && ny >= 0 && ny <= 65535) << l.name;
        // The origin is added after the division. The range check above keeps nx from being
        // negative, so integer division really rounds down, even where v.left is -1280.
        ASSERT_EQ(v.left + nx * v.width / 65536, p.x) << l.name << " x " << p.x;
        ASSERT_EQ(v.top + ny * v.height / 65536, p.y) << l.name << " y " << p.y;
        // Adding 65535, half of the divisor 2 * 65535, before dividing turns truncation into
        // rounding to the nearest.
        ASSERT_EQ(v.left + (2 * nx * (v.width - 1) + 65535) / (2 * 65535), p.x) << l.name << " x " << p.x;
        ASSERT_EQ(v.top + (2 * ny * (v.height - 1) + 65535) / (2 * 65535), p.y) << l.name << " y " << p.y;
      }
  }
}

TEST(VirtualDesk, TheScreenHoldsEveryMonitor) {
  EXPECT_EQ(VirtualScreen(kLayouts[1].monitors).left, -1280);
  EXPECT_EQ(VirtualScreen(kLayouts[1].monitors).width, 3200);
  // The left monitor starts at 100 and is 1024 high, so it ends at 1124, below the primary's 1080.
  // In the other layout, -900 to 1080 gives 1980.
  EXPECT_EQ(VirtualScreen(kLayouts[1].monitors).height, 1124);
  EXPECT_EQ(VirtualScreen(kLayouts[2].monitors).top, -900);
  EXPECT_EQ(VirtualScreen(kLayouts[2].monitors).height, 1980);
}

struct Rig {
  Queue queue;
  RecordingDesktop desktop;
  struct Report : QuietReport {
    std::vector<std::pair<PlaybackStep, std::u16string>> unplayable;
    void StepUnplayable(const PlaybackStep& s, const std::u16string& text) override { unplayable.emplace_back(s, text); }
  } report;

  Rig& Add(uint8_t code, ScreenPoint p) {
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{p.x, p.y, code, 0, ""}));
    return *this;
  }
  // The result does not tell a finished run from a stopped one: the tests below get false from
  // both. Look at report.unplayable for that.
  bool Play(int32_t repeat = 1) {
    PlaybackContext ctx{queue, {repeat, 0, {}}, desktop, report};
    return PlayQueue(ctx);
  }
};

// On the primary monitor the calls are those of a desktop of one monitor; on another the
// same flags with VIRTUALDESK and the virtual screen's scale.
TEST(PlaybackMonitors, ThePrimaryPlaysAsAloneTheOthersOnTheVirtualScale) {
  for (const Layout& l : kLayouts) {
    Rig one, many;
    many.desktop.monitors = l.monitors;
    // Both desktops get the same primary size, so the second monitor is the one difference between
    // them. The points are the primary's first pixel, its last and its middle.
    for (Rig* r : {&one, &many}) {
      r->desktop.screenWidth = 1920;
      r->desktop.screenHeight = 1080;
      r->Add(ecLeftClick, {0, 0}).Add(ecMove, {1919, 1079}).Add(ecRightDown, {960, 540});
      r->Play();
    }
    EXPECT_EQ(many.desktop.calls, one.desktop.calls) << l.name;

    Rig rig;
    rig.desktop.monitors = l.monitors;
    rig.Add(ecLeftDblClick, l.other);
    EXPECT_FALSE(rig.Play());
    const MonitorRect v = VirtualScreen(l.monitors);
    const std::string at = std::to_string(VirtualDeskCoord(l.other.x, v.left, v.width)) + "," +
                           std::to_string(VirtualDeskCoord(l.other.y, v.top, v.height)) + ",0,0)";
    // 0xC000 is the absolute flag 0x8000 plus VIRTUALDESK 0x4000; the low bits are move 1, left
    // down 2 and left up 4. Every call of the double click repeats the position, so all five need
    // the virtual scale.
    EXPECT_EQ(rig.desktop.OnlyCalls("mouse_event"),
              (Calls{"mouse_event(0xC001," + at, "mouse_event(0xC002," + at, "mouse_event(0xC004," + at,
                     "mouse_event(0xC002," + at, "mouse_event(0xC004," + at}))
        << l.name;
    EXPECT_TRUE(rig.report.unplayable.empty());
  }
}

TEST(PlaybackMonitors, APointOnNoMonitorStopsTheRunBeforeIt) {
  for (const Layout& l : kLayouts) {
    Rig rig;
    rig.desktop.monitors = l.monitors;
    rig.Add(ecLeftDown, {10, 10}).Add(ecMove, l.other).Add(ecLeftUp, l.none).Add(ecMove, {20, 20});
    EXPECT_FALSE(rig.Play(2));
    // The button pressed before is released where the pointer is; nothing of the step.
    const Calls mouse = rig.desktop.OnlyCalls("mouse_event");
    // Two calls for the press (move and down), one for the move, one for the release. A second
    // pass would add more, so the count also shows that the stop ends the whole run.
    ASSERT_EQ(mouse.size(), 4u) << l.name;
    // Without 0x8000 and the move bit the zeros are no position, so the button comes up without
    // the pointer jumping to the corner.
    EXPECT_EQ(mouse[3], "mouse_event(0x4,0,0,0,0)") << l.name;
    ASSERT_EQ(rig.report.unplayable.size(), 1u);
    const auto& [step, text] = rig.report.unplayable[0];
    // Index and pass count from 0, the message from 1: index 2 in pass 0 reads as step 3, pass 1.
    EXPECT_EQ(step.index, 2);
    EXPECT_EQ(step.pass, 0);
    EXPECT_EQ(text, u"\n\rШаг 3, проход 1: точка (" + ToDecimal16(l.none.x) + u", " + ToDecimal16(l.none.y) +
                        u") не лежит ни на одном мониторе. Воспроизведение остановлено.")
        << l.name;
  }
}

// One monitor: what used to play clamped to the edge now stops.
TEST(PlaybackMonitors, OffTheOnlyScreenStopsToo) {
  // Each point is one pixel outside a different edge; 1919 and 1079 are the last column and row
  // that count.
  for (ScreenPoint p : {ScreenPoint{-1, 0}, ScreenPoint{0, -1}, ScreenPoint{1920, 0}, ScreenPoint{0, 1080}}) {
    Rig rig;
    rig.Add(ecMove, p);
    rig.Play();
    EXPECT_TRUE(rig.desktop.OnlyCalls("mouse_event").empty()) << p.x << "," << p.y;
    EXPECT_EQ(rig.report.unplayable.size(), 1u);
  }
  Rig wheel;  // the wheel turns where the pointer is: its point is not looked at
  // Add passes a parameter of 0, so the wheel turns by nothing, yet its one call is still made.
  wheel.Add(ecWheel, {-1, -1});
  wheel.Play();
  EXPECT_EQ(wheel.desktop.OnlyCalls("mouse_event").size(), 1u);
}

// In the window: a message with the step, and the run ends.
TEST_F(MainFormTest, APointOnNoMonitorIsAnErrorMessageAndTheRunEnds) {
  Create();
  desktop.monitors = kLayouts[1].monitors;
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{-5, 50, ecMove, 0, CatalogueEntry(ecMove)}));
  // This point is on the primary and would play. That no mouse call follows shows the run ends at
  // the bad step instead of skipping it.
  form.AddEventToQueue(std::make_unique<TQueueEvent>(TQueueEvent{5, 50, ecMove, 0, CatalogueEntry(ecMove)}));
  form.btnStartClick(nullptr);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rШаг 1, проход 1: точка (-5, 50) не лежит ни на одном мониторе. Воспроизведение остановлено.");
  EXPECT_EQ(dialogs.calls[0].kind, mkError);
  EXPECT_TRUE(desktop.OnlyCalls("mouse_event").empty());
}

// Ctrl+Q takes the pointer on any monitor, and the check takes what lies on one.
TEST_F(MainFormTest, CaptureAndCheckOnEveryMonitor) {
  Create();
  for (const Layout& l : kLayouts) {
    desktop.monitors = l.monitors;
    w.lstAllEvents.ClickRow(ecLeftClick);
    // A good point follows the bad one, so the error flag must be cleared again as well as set.
    for (const auto& [p, fails] : {std::pair{l.other, false}, std::pair{l.none, true}, std::pair{ScreenPoint{0, 0}, false}}) {
      desktop.cursor = p;
      // The hot key message carries the key in the high word, 0x51 for Q, and the modifiers in the
      // low word, 2 for Ctrl. Capture fills the fields even for a point on no monitor; the check
      // on leaving the field rejects it.
      form.WMHotKey(0, 0x00510002);
      EXPECT_EQ(w.txtXCoord.Text(), ToDecimal16(p.x));
      EXPECT_EQ(w.txtYCoord.Text(), ToDecimal16(p.y));
      // Leaving the X field has to judge the pair: in the first layout x = 2500 and y = 1050 each
      // occur on some monitor, but not together.
      form.txtXCoordExit(&w.txtXCoord);
      EXPECT_EQ(values.ParamError, fails) << l.name << " " << p.x << "," << p.y;
    }
  }
}

TEST(RecordingMonitors, KeepsPointsOnEveryMonitorAndDropsThoseOnNone) {
  using namespace recording;
  for (const Layout& l : kLayouts) {
    RecordedInput in;
    in.metrics.monitors = l.monitors;
    const auto press = [](HookKind k, uint32_t t, ScreenPoint p) {
      HookEvent h;
      h.kind = k;
      h.time = t;
      h.x = p.x;
      h.y = p.y;
      h.button = MouseButton::Left;
      return h;
    };
    in.events = {press(HookKind::ButtonDown, 0, l.other), press(HookKind::ButtonUp, 10, l.other),
                 press(HookKind::ButtonDown, 1000, l.none), press(HookKind::ButtonUp, 1010, l.none)};
    const Recording r = Convert(in, {});
    std::vector<std::pair<int32_t, int32_t>> points;
    // Other kinds of event, such as pauses, may stand between the clicks, so pointer events are
    // picked out first.
    for (const TQueueEvent& e : r.events)
      if (IsPointerEvent(e.EventCode)) points.emplace_back(e.X, e.Y);
    EXPECT_EQ(points, (std::vector<std::pair<int32_t, int32_t>>{{l.other.x, l.other.y}})) << l.name;
    // The press and release off the monitors count as one dropped action, not two.
    EXPECT_EQ(r.dropped[kOffScreen], 1u) << l.name;
  }
}

class CommandLineMonitors : public CommandLineFixture {};

// A pointer event's point, and the point of a colour's wait without a limit.
TEST_F(CommandLineMonitors, APointOnNoMonitorExitsWithFourAndTheReportMarksIt) {
  struct Case {
    const char* line;
    const char16_t* text;
  };
  const Case cases[] = {
      {"move -1 5", u"Шаг 2, проход 1: точка (-1, 5) не лежит ни на одном мониторе. Воспроизведение остановлено."},
      {"wait-colour 5000 100 0x000000 255 0",
       u"Шаг 2, проход 1: точка (5000, 100) не лежит ни на одном мониторе. Воспроизведение остановлено."},
  };
  for (const Case& c : cases) {
    console = {};
    desktop.calls.clear();
    // A wait that went on would pass an hour of the clock: that ends the run otherwise.
    desktop.afterWait = [this] {
      if (desktop.nowUs > 3'600'000'000) throw std::runtime_error("still waiting");
    };
    const std::string text = "mavek-queue 1\nmove 10 10\n" + std::string(c.line) + "\nmove 20 20\n";
    files.files[u"q.txt"] = {text.begin(), text.end()};
    EXPECT_EQ(Run({u"--play", u"q.txt", u"--pause", u"0", u"--report", u"r.tsv"}), kExitUnplayable) << c.line;
    EXPECT_EQ(console.err, (std::vector<std::u16string>{c.text})) << c.line;
    EXPECT_EQ(desktop.OnlyCalls("mouse_event").size(), 1u) << c.line;
    const std::string report(files.files[u"r.tsv"].begin(), files.files[u"r.tsv"].end());
    EXPECT_TRUE(report.ends_with("# not_played\t1\t2\n")) << report;
  }
}

}  // namespace
}  // namespace mavek::test

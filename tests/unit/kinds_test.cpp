// Every row of the table of kinds, walked through every layer that reads it: a row left
// half-filled shows up as two layers that disagree about the kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "core/encoding/cp1251.h"
#include "core/encoding/utf8.h"
#include "core/record/element_identity.h"
#include "core/record/jumps.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "core/text/queue_text.h"
#include "core/record/waits.h"
#include "playback/engine.h"
#include "playback/keystrokes.h"
#include "support/main_fixture.h"
#include "support/quiet_report.h"

namespace mavek::test {
namespace {

constexpr WindowHandle kTarget = 0x300;
constexpr ScreenPoint kShown{200, 300};

// The wait an event asks for, as playback schedules the event behind it, and what it says.
class ScheduleLog : public QuietReport {
 public:
  std::vector<int64_t> scheduled;
  std::vector<std::u16string> messages;
  void EventStarting(const PlaybackStep& step, const TQueueEvent&) override { scheduled.push_back(step.scheduledUs); }
  void ShowMessage(const std::u16string& text, MessageKind) override { messages.push_back(text); }
};

// When each step was planned to begin and when it began.
class StartLog : public QuietReport {
 public:
  std::vector<std::pair<int64_t, int64_t>> starts;  // scheduled, started
  void EventStarting(const PlaybackStep& step, const TQueueEvent&) override {
    starts.emplace_back(step.scheduledUs, step.startedUs);
  }
};

// The panels that the table's rows name, in the order of their first row.
std::vector<ParamPanel> Panels() {
  std::vector<ParamPanel> out;
  for (const Kind& k : kKinds)
    if (std::find(out.begin(), out.end(), k.panel) == out.end()) out.push_back(k.panel);
  return out;
}

class KindTable : public MainFormTest {
 protected:
  // The event that "Добавить" makes of the catalogue's row `code`, its panel filled in.
  TQueueEvent Added(int code) {
    w.lstAllEvents.ClickRow(code);
    // "Добавить" stores the point's fields whatever the kind: a point only where it counts.
    for (ui::Edit* field : {&w.txtXCoord, &w.txtYCoord}) field->SetText(w.pnlMouse.Visible() ? u"5" : u"0");
    w.txtScroll.SetText(u"-3");
    w.txtUserPause.SetText(u"250");
    if (w.pnlKeybd.Visible()) {
      w.txtKeybd.SetText(u"ab");
      w.txtKeybd.PressKey('A', {.ctrl = true}, u'c');  // a combination where one is recorded, else a character
    }
    if (w.pnlApps.Visible()) w.clstSelectApp.SetItemIndex(0);
    if (w.pnlWaitPicture.Visible()) {  // Ctrl+Q on a picture that the screen shows
      desktop.cursor = {kShown.x + 16, kShown.y + 16};
      form.WMHotKey(0xC123, MOD_CONTROL_ | 0x51 << 16);
    }
    if (w.pnlWaitElement.Visible()) {  // an element by its class and text, that is gone at once
      w.txtElementClass.SetText(u"Button");
      w.txtElementText.SetText(u"OK");
      w.clstElementState.SetItemIndex(static_cast<int>(ElementState::Gone));
    }
    if (w.pnlLabel.Visible()) w.txtLabelName.SetText(u"конец");
    if (w.pnlJump.Visible()) w.clstJumpLabel.SetText(u"конец");
    w.btnAddEvent.Click();
    EXPECT_TRUE(dialogs.calls.empty()) << "code " << code << ": " << (dialogs.calls.empty() ? "" : Utf16ToCp1251(dialogs.calls[0].text));
    return queue().At(queue().Count() - 1);
  }
  const Queue& queue() { return form.queue(); }

  // The panels on view after a click on the catalogue's row `code`.
  int PanelsShown(int code) {
    w.lstAllEvents.ClickRow(code);
    int shown = 0;
    for (ParamPanel p : Panels()) shown += ControlsOf(view, p).box->Visible();
    return shown;
  }
};

bool PointWords(Words s) { return s == Words::Point || s == Words::ButtonPoint; }

TEST_F(KindTable, EveryPanelOfTheTableHasItsBoxAndFieldsAndEveryFieldIsChecked) {
  std::set<const ui::Control*> seen;
  for (ParamPanel p : Panels()) {
    SCOPED_TRACE(testing::Message() << "panel " << static_cast<int>(p));
    const PanelControls panel = ControlsOf(view, p);
    ASSERT_NE(panel.box, nullptr);
    EXPECT_FALSE(panel.fields.empty());
    for (const ui::Control* field : panel.fields) {
      EXPECT_TRUE(seen.insert(field).second) << "a field of one panel";
      EXPECT_TRUE(field->OnEnter && field->OnExit) << "bound to the mark and the parameter check";
    }
  }
  EXPECT_EQ(ControlsOf(view, ParamPanel::None).box, nullptr);
}

// Where the screen shows a picture (the one a picture's wait takes and finds).
void ShowPicture(RecordingDesktop& d) {
  PixelImage picture(64, 64);
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<uint32_t>(i * 2654435761u) >> 8;
  d.pictures = {{kShown, picture}};
}

TEST_F(KindTable, EveryWaitSaysWhatItWaitsForInItsLabelProgressAndMessage) {
  std::set<std::u16string> waiting;
  for (const Kind& k : kKinds) {
    if (k.cls != KindClass::Wait) continue;
    SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(k.code));
    ASSERT_TRUE(k.label && k.missed[0] && k.waiting && *k.waiting);
    EXPECT_TRUE(waiting.insert(k.waiting).second) << "a progress text of its own";
    const TQueueEvent e{1, 2, k.code, 3000, MakeCaption(k.code, "x")};
    EXPECT_FALSE(WaitLabelTail(e).empty());
    EXPECT_TRUE(WaitFailedText(e).find(u"3 с)") != std::u16string::npos) << "the message names the limit";
  }
}

TEST_F(KindTable, EveryCodeIsOneKindToEveryLayer) {
  desktop.windows = {{kTarget, "Target"}};
  ShowPicture(desktop);
  Create();
  std::set<std::string> names, words;
  for (int code = 0; code < kEventCount; ++code) {
    const Kind& k = KindOf(code);
    SCOPED_TRACE(testing::Message() << "code " << code);
    ASSERT_TRUE(k.name && *k.name);
    ASSERT_FALSE(k.verb.empty());
    EXPECT_TRUE(names.insert(CatalogueEntry(code)).second) << "a name of its own";
    EXPECT_EQ(Cp1251ToUtf16(CatalogueEntry(code)), u" " + std::u16string(k.name));
    EXPECT_EQ(w.lstAllEvents.Text(code), Cp1251ToUtf16(CatalogueEntry(code)));

    // The class, the words, the panel and Param tell the same kind.
    const bool pointer = k.cls == KindClass::Pointer;
    EXPECT_EQ(PointWords(k.words), pointer);
    EXPECT_EQ(k.panel == ParamPanel::Mouse, pointer);
    EXPECT_EQ(k.button != Button::None, k.stroke != Stroke::None);
    EXPECT_TRUE(pointer || k.button == Button::None);
    EXPECT_EQ(k.words == Words::ButtonPoint, pointer && k.stroke != Stroke::DoubleClick && k.button != Button::None);
    EXPECT_EQ(k.param == ParamUse::Lines || k.param == ParamUse::Milliseconds, k.words == Words::Number);
    EXPECT_EQ(k.param == ParamUse::Combo, k.words == Words::Combo);
    EXPECT_EQ(k.param == ParamUse::WindowHandle, k.words == Words::Window);
    EXPECT_EQ(k.captionText, k.words == Words::Combo || k.words == Words::Text || k.words == Words::Window ||
                                 k.words == Words::WaitWindow || k.words == Words::Label || k.words == Words::Jump);
    const bool flow = k.cls == KindClass::Label || k.cls == KindClass::Jump;
    EXPECT_EQ(k.words == Words::Label || k.words == Words::Jump, flow);
    EXPECT_EQ(k.param == ParamUse::Count, k.cls == KindClass::Jump);
    EXPECT_EQ(k.param == ParamUse::TimeLimit, k.cls == KindClass::Wait);
    EXPECT_NE(k.panel, ParamPanel::None) << "every kind is made by \"Добавить\"";
    EXPECT_EQ(k.captionText, k.panel == ParamPanel::Keys || k.panel == ParamPanel::Apps || k.panel == ParamPanel::WaitWindow ||
                                 k.panel == ParamPanel::Label || k.panel == ParamPanel::Jump)
        << "the panel holds the text";

    // The editor: one panel, and "Добавить" makes an event of this code.
    EXPECT_EQ(PanelsShown(code), 1);
    const TQueueEvent e = Added(code);
    EXPECT_EQ(e.EventCode, code);
    if (k.captionText) {
      EXPECT_GT(e.Caption.size(), CatalogueEntry(code).size() + 2) << "the caption carries the panel's text";
      EXPECT_GT(CaptionRoom(code), 30);
    } else {
      EXPECT_EQ(e.Caption, CatalogueEntry(code));
    }

    // The label begins with the caption and shows what Param or the point means.
    const std::string label = EventLabel(e);
    EXPECT_TRUE(label.starts_with(e.Caption));
    EXPECT_EQ(label.find("X=5; Y=5") != std::string::npos, pointer);
    EXPECT_EQ(label.size() > e.Caption.size(), pointer || k.param == ParamUse::Lines ||
                                                   k.param == ParamUse::Milliseconds ||
                                                   k.param == ParamUse::WindowHandle || k.param == ParamUse::TimeLimit ||
                                                   k.param == ParamUse::Count);

    // The text line: its words alone hold what "Добавить" stored, and read back the same event.
    const std::string line = EventLine(e);
    EXPECT_TRUE(words.insert(std::string(KindWords(code))).second) << "words of its own";
    EXPECT_TRUE(line.starts_with(std::string(k.verb) + " ")) << line;
    if (k.cls != KindClass::Text) {  // a typed text's Param keeps the combination the key field recorded
      EXPECT_EQ(line.find('|'), std::string::npos) << line;
    }
    std::vector<TQueueEvent> back;
    EXPECT_FALSE(ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + line + "\n", back)) << line;
    EXPECT_EQ(back, std::vector<TQueueEvent>{e}) << line;

    // The file: the step's records read back the same step, its extra data too.
    std::vector<uint8_t> records(StepRecords(e) * kRecordSize);
    EncodeStepInto(e, records.data());
    StepReader reader;
    bool whole = false;
    for (size_t at = 0; at < records.size(); at += kRecordSize)
      whole = reader.Feed(&records[at]) == StepReader::Fed::Step;
    ASSERT_TRUE(whole);
    EXPECT_EQ(reader.Step(), e);

    // Playback: the wait this event asks for before the next one.
    // A jump goes to its label, which stands behind it.
    Queue played;
    played.Append(std::make_unique<TQueueEvent>(e));
    if (k.cls == KindClass::Jump) played.Append(std::make_unique<TQueueEvent>(MakeLabel(LabelNameOf(e))));
    played.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecMove, 0, CatalogueEntry(ecMove)}));
    ScheduleLog log;
    RecordingDesktop d;
    d.windows = {{kTarget, "Target"}};
    ShowPicture(d);
    PlaybackContext ctx{played, {1, 100}, d, log};
    PlayQueue(ctx);
    for (const std::u16string& m : log.messages)
      EXPECT_EQ(m.find(kUnknownCodeText), std::u16string::npos) << "a known code plays as its kind";
    ASSERT_EQ(log.scheduled.size(), static_cast<size_t>(played.Count()));
    const auto typed = TypedCharacters(GetTypedText(e));  // as playback types it
    const int64_t extra = k.param == ParamUse::Milliseconds ? 250 : k.cls == KindClass::Text ? typed * 100 : 0;
    EXPECT_EQ(log.scheduled.back(), flow ? 0 : (100 + extra) * 1000) << "a label and a jump play as nothing";
  }
  EXPECT_EQ(w.lstAllEvents.Count(), kEventCount);
  // Past the last row (an index a program sets: a click there changes nothing) no panel shows.
  w.lstAllEvents.SetItemIndex(ecFirstUnknown);
  form.lstAllEventsClick(&w.lstAllEvents);
  for (ParamPanel p : Panels()) EXPECT_FALSE(ControlsOf(view, p).box->Visible()) << "panel " << static_cast<int>(p);
}

std::string Readme() {
  std::ifstream in(std::string(MAVEK_EXAMPLES_DIR) + "/../README.md", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The README's section `title`, up to the next of its level.
std::string ReadmeSection(const std::string& title) {
  const std::string readme = Readme();
  const size_t at = readme.find("\n" + title + "\n");
  if (at == std::string::npos) return {};
  return readme.substr(at, readme.find("\n## ", at + 1) - at);
}

// The codes a table row's last cell lists: "12", "1, 2, 3", "5-10".
std::set<int> CodesOfRow(const std::string& row) {
  const size_t end = row.rfind('|'), begin = row.rfind('|', end - 1);
  std::istringstream cell(row.substr(begin + 1, end - begin - 1));
  std::set<int> codes;
  for (std::string item; std::getline(cell, item, ',');) {
    int from = 0, to = 0;
    char dash = 0;
    std::istringstream one(item);
    if (!(one >> from)) continue;
    to = one >> dash >> to && dash == '-' ? to : from;
    for (int c = from; c <= to; ++c) codes.insert(c);
  }
  return codes;
}

// A kind's lines in the README: its verb's row in the text form's table, and past the first
// two waits its row in the table of the codes.
TEST(KindTableReadme, TheReadmeListsEveryKindInItsTables) {
  const std::string text = ReadmeSection("## Queues as text"), file = ReadmeSection("## The queue file");
  ASSERT_FALSE(text.empty());
  ASSERT_FALSE(file.empty());
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(k.code));
    bool listed = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("  | `") && line.find("`" + std::string(k.verb) + " ") != std::string::npos)
        listed = listed || CodesOfRow(line).contains(k.code);
    EXPECT_TRUE(listed) << "a row of the text form's table: `" << k.verb << " ...` | " << static_cast<int>(k.code);
    if (k.code > ecWaitColour) {
      EXPECT_NE(file.find("\n| " + std::to_string(k.code) + " | \"" + Utf16ToUtf8(k.name) + "\""), std::string::npos)
          << "a row of the table of codes";
    }
  }
  // Where it names the first code a reader refuses.
  const std::string first = std::to_string(ecFirstUnknown), readme = Readme();
  for (const std::string& said :
       {"\n" + first + " is the first code a reader refuses.", "(a code of " + first + " or more)"})
    EXPECT_NE(readme.find(said), std::string::npos) << said;
}

// The plan of a run is what its steps wait: with a clock that only the waits move, the step
// behind any kind begins exactly when it was planned to, at every speed and pause, and the run
// ends with the pause after it. A row whose own wait the plan reckons otherwise than its
// playback waits it shows here as a step begun early or late.
TEST_F(KindTable, EveryKindIsPlannedAsItPlays) {
  desktop.windows = {{kTarget, "Target"}};
  ShowPicture(desktop);
  Create();
  for (int code = 0; code < kEventCount; ++code) {
    const TQueueEvent e = Added(code);
    for (const uint32_t millionths : {PlaybackSpeed::kOne, PlaybackSpeed::kOne * 4, PlaybackSpeed::kOne / 3}) {
      for (const int32_t pause : {0, 100}) {
        SCOPED_TRACE(testing::Message() << "code " << code << ", speed " << millionths << ", pause " << pause);
        Queue played;
        played.Append(std::make_unique<TQueueEvent>(e));
        if (KindOf(code).cls == KindClass::Jump) played.Append(std::make_unique<TQueueEvent>(MakeLabel(LabelNameOf(e))));
        played.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecMove, 0, CatalogueEntry(ecMove)}));
        RecordingDesktop d;
        d.windows = {{kTarget, "Target"}};
        ShowPicture(d);
        StartLog log;
        PlaybackContext ctx{played, {1, pause, {millionths}}, d, log};
        PlayQueue(ctx);
        ASSERT_EQ(log.starts.size(), static_cast<size_t>(played.Count())) << "every step plays";
        const auto [scheduled, started] = log.starts.back();
        EXPECT_EQ(scheduled, started) << "the step behind it begins when planned";
        EXPECT_EQ(d.nowUs, started + static_cast<int64_t>(PlaybackSpeed{millionths}.WaitUs(pause)));
      }
    }
  }
}

}  // namespace
}  // namespace mavek::test

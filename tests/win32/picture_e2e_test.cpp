// "Ждать картинку" end to end under Wine, made in the editor as a person makes it (xdotool on
// the test's display): the kind chosen in the catalogue, Ctrl+Q over a pattern that the probe
// draws, "Добавить"; a click taken by Ctrl+Q inside the picture, "Добавить"; "Старт". Meanwhile
// the probe has taken the pattern away, and draws it 150 px further only once the wait is
// looking, 1.5 s later. The probe's log says what was clicked, and where the pattern was then.
// And the same wait as text, played by the console program.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/encoding/base64.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

namespace fs = std::filesystem;

// The probe: its client area's top left, size and pattern, clear of the editor, which the
// test puts at the top left. The picture is 32 x 32 around the pattern's middle; the click
// lies inside it, off its middle. The pattern comes back 90 px right and 120 px down: 150 px
// away.
constexpr POINT kProbeAt{700, 80};
constexpr SIZE kProbeSize{460, 380};
constexpr POINT kPatternAt{220, 60};
constexpr int kPatternSide = 64;
constexpr POINT kMoved{kPatternAt.x + 90, kPatternAt.y + 120};
constexpr POINT kClickInPattern{25, 37};  // in the picture, which spans 16..47 of the pattern
constexpr UINT kPatternAway = WM_APP, kPatternBack = WM_APP + 1;
constexpr UINT kBackAfterMs = 1500;

std::wstring At(POINT p) { return std::to_wstring(p.x) + L" " + std::to_wstring(p.y); }

std::string Shown(const Lines& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The pattern as the probe draws it.
std::vector<uint32_t> Pattern() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kPatternSide) * kPatternSide);
  uint32_t state = 12345;
  for (uint32_t& p : pixels) p = (state = state * 1664525u + 1013904223u) >> 8;
  return pixels;
}

// The probe with its pattern on view.
class PictureProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    log = fs::temp_directory_path() / ("mavek-picture-" + std::to_string(GetCurrentProcessId()) + ".log");
    fs::remove(log);
    probe = std::make_unique<Process>(ProbeCommand(log, kProbeAt) + L" --size " + At({kProbeSize.cx, kProbeSize.cy}) +
                                      L" --pattern " + At(kPatternAt) + L" " + std::to_wstring(kPatternSide));
    ASSERT_TRUE(probe->Started() &&
                WaitFor([&] { return (target = TopWindow(probe->Id(), L"MavekProbe")) != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return PatternShows(kPatternAt); }))
        << "the probe drew no pattern: " << SaveShot(ShootWindow(target), "picture-probe") << "\n"
        << Shown(ReadLines(log));
  }
  void TearDown() override {
    probe.reset();
    std::error_code ec;
    fs::remove(log, ec);
  }

  // Whether the screen shows the pattern with its top left at this client point of the probe.
  bool PatternShows(POINT client) const {
    const POINT p = ScreenPoint(target, client.x, client.y);
    return ShootScreen({p.x, p.y, p.x + kPatternSide, p.y + kPatternSide}).pixels == Pattern();
  }
  POINT InPattern(POINT pattern, POINT offset) const {
    return ScreenPoint(target, pattern.x + offset.x, pattern.y + offset.y);
  }

  // The pattern back at the moved place, kBackAfterMs from now.
  void PatternBackLater() const { Ask(target, kPatternBack, kBackAfterMs, MAKELPARAM(kMoved.x, kMoved.y)); }
  // The probe's lines of buttons and the wheel, and where it drew the pattern, in their order.
  Lines Reached() const {
    static const std::set<std::string> kinds{"PATTERN", "LDOWN", "LUP", "LDBL", "RDOWN", "RUP",
                                             "RDBL",    "MDOWN", "MUP", "MDBL", "WHEEL"};
    Lines out;
    for (const std::string& l : ReadLines(log))
      if (kinds.count(l.substr(0, l.find(' ')))) out.push_back(l);
    return out;
  }
  static std::string Line(const char* what, POINT p) {
    return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
  }

  fs::path log;
  std::unique_ptr<Process> probe;
  HWND target = nullptr;
};

// The editor too, opened after the probe, so that it comes up in front with the display's
// keyboard; moved to the top left, where it leaves the probe in view.
class PictureEndToEnd : public PictureProbe {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PictureProbe::SetUp());
    editor = std::make_unique<Process>(L"\"" + MavekExe().wstring() + L"\"");
    ASSERT_TRUE(editor->Started() && WaitFor([&] { return (main = TopWindow(editor->Id(), L"TfrmMain")) != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }));
    SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT e{}, p{}, both{};
    GetWindowRect(target, &p);
    ASSERT_TRUE(WaitFor([&] { return GetWindowRect(main, &e) && e.left == 0 && e.top == 0; }));
    ASSERT_FALSE(IntersectRect(&both, &e, &p)) << "the editor covers the probe: " << e.right << " x " << e.bottom;
  }
  void TearDown() override {
    editor.reset();  // ended by force: its queue is not saved
    PictureProbe::TearDown();
  }

  HWND Catalogue() const { return Descendant(main, L"TFlatListBox", L"Возможные действия"); }
  HWND QueueList() const { return Descendant(main, L"TFlatListBox", L"Последовательность действий"); }
  int QueueCount() const { return static_cast<int>(Ask(QueueList(), LB_GETCOUNT)); }

  // The person's click at a point of the screen.
  static void ClickAt(POINT p) {
    ASSERT_TRUE(Person(L"mousemove --sync " + At(p) + L" click 1")) << "xdotool is missing";
  }
  static POINT Middle(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The person chooses the kind in the catalogue; its handler, which takes Ctrl+Q, has ended
  // once the editor answers again.
  void Choose(const wchar_t* kind) {
    const std::vector<std::wstring> rows = ListRows(Catalogue());
    const auto row = std::find(rows.begin(), rows.end(), std::wstring(L" ") + kind);
    ASSERT_NE(row, rows.end()) << "no such kind in the catalogue";
    const int index = static_cast<int>(row - rows.begin());
    const int h = static_cast<int>(Ask(Catalogue(), LB_GETITEMHEIGHT));
    ASSERT_NO_FATAL_FAILURE(ClickAt(ScreenPoint(Catalogue(), 20, index * h + h / 2)));
    ASSERT_TRUE(WaitFor([&] { return Ask(Catalogue(), LB_GETCURSEL) == index; }));
    ASSERT_EQ(Ask(main, WM_NULL), 0);
  }
  // The person points there and presses Ctrl+Q, once the system has the pointer there.
  static void CtrlQAt(POINT p) {
    ASSERT_TRUE(Person(L"mousemove --sync " + At(p)));
    ASSERT_TRUE(WaitFor([&] { return CursorAt(p); }));
    ASSERT_TRUE(Person(L"key ctrl+q"));
  }
  void Add(int count) {
    ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(Descendant(main, L"TFlatButton", L"Добавить"))));
    ASSERT_TRUE(WaitFor([&] { return QueueCount() == count; })) << "the editor did not add the step";
  }

  // The picture's wait made as the person makes it, with its limit (in ms, and as its label
  // says it) and the option of the points; then the click inside the picture.
  void Compose(const wchar_t* limit, const wchar_t* limitShown, bool follow) {
    ASSERT_NO_FATAL_FAILURE(Choose(L"Ждать картинку"));
    HWND limitField = FieldUnder(main, L"Срок, мсек");
    ASSERT_TRUE(limitField);
    Ask(limitField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(limit));
    if (!follow) {
      HWND box = Descendant(main, L"TCheckBox", L"Точки относительно картинки", true);
      ASSERT_TRUE(box);
      ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(box)));
      ASSERT_TRUE(WaitFor([&] { return Ask(box, BM_GETCHECK) == BST_UNCHECKED; }));
    }
    const HWND shown = Descendant(main, L"TPictureBox", nullptr, true);
    ASSERT_TRUE(shown);
    const Shot empty = ShootWindow(shown);
    ASSERT_NO_FATAL_FAILURE(CtrlQAt(InPattern(kPatternAt, {kPatternSide / 2, kPatternSide / 2})));
    ASSERT_TRUE(WaitFor([&] { return ShootWindow(shown).pixels != empty.pixels; })) << "the panel shows no picture";
    ASSERT_NO_FATAL_FAILURE(Add(1));
    EXPECT_EQ(ListRows(QueueList()),
              std::vector<std::wstring>{L" Ждать картинку: 32×32 (" + std::wstring(limitShown) + L")"});
    ASSERT_NO_FATAL_FAILURE(Choose(L"Щелчок левой кнопкой"));
    const POINT click = InPattern(kPatternAt, kClickInPattern);
    HWND x = FieldUnder(main, L"X: "), y = FieldUnder(main, L"Y: ");
    ASSERT_TRUE(x && y);
    ASSERT_NO_FATAL_FAILURE(CtrlQAt(click));
    ASSERT_TRUE(
        WaitFor([&] { return TextAsked(x) == std::to_wstring(click.x) && TextAsked(y) == std::to_wstring(click.y); }));
    ASSERT_NO_FATAL_FAILURE(Add(2));
  }
  // The pattern taken away, and the screen no longer shows it; then "Старт".
  void StartWithoutThePattern() {
    Ask(target, kPatternAway);
    ASSERT_TRUE(WaitFor([&] { return !PatternShows(kPatternAt); }));
    ASSERT_NO_FATAL_FAILURE(ClickAt(Middle(Descendant(main, L"TFlatButton", L"Старт"))));
  }

  std::unique_ptr<Process> editor;
  HWND main = nullptr;
};

// Following the picture, the click lands at the same point of the pattern where it came
// back; without, at the point where it was taken. Either way only once the pattern shows.
struct Following {
  bool follow;
  POINT clicked;  // the click's client point in the probe
};

class PictureFollowing : public PictureEndToEnd, public ::testing::WithParamInterface<Following> {};

TEST_P(PictureFollowing, TheClickWaitsForThePatternAndLandsWhereThePointsGo) {
  const Following& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Compose(L"10000", L"10 с", c.follow));
  const std::wstring title = TextOf(main);
  ASSERT_NO_FATAL_FAILURE(StartWithoutThePattern());
  ASSERT_TRUE(WaitFor([&] { return TextOf(main).find(L"ждём картинку") != std::wstring::npos; }))
      << "the run did not wait for the picture";
  PatternBackLater();
  ASSERT_TRUE(WaitFor([&] { return !IsIconic(main) && TextOf(main) == title; })) << "the run did not end";
  EXPECT_EQ(TopWindow(editor->Id(), L"TForm"), nullptr) << "a message";
  const Lines expected{Line("PATTERN", kPatternAt), Line("PATTERN", kMoved), Line("LDOWN", c.clicked),
                       Line("LUP", c.clicked)};
  EXPECT_TRUE(WaitFor([&] { return SameInputNear(Reached(), expected); })) << Shown(Reached());
}

INSTANTIATE_TEST_SUITE_P(
    Points, PictureFollowing,
    ::testing::Values(Following{true, {kMoved.x + kClickInPattern.x, kMoved.y + kClickInPattern.y}},
                      Following{false, {kPatternAt.x + kClickInPattern.x, kPatternAt.y + kClickInPattern.y}}),
    [](const auto& info) { return std::string(info.param.follow ? "Follow" : "Stay"); });

// The play key leaves the editor where it is, its panel on view with the picture it took: the
// wait still waits for the pattern, and never finds the editor's own copy of it.
TEST_F(PictureEndToEnd, ThePlayKeyWaitsForThePatternNotForThePictureInThePanel) {
  ASSERT_NO_FATAL_FAILURE(Compose(L"10000", L"10 с", true));
  ASSERT_NO_FATAL_FAILURE(Choose(L"Ждать картинку"));
  const HWND shown = Descendant(main, L"TPictureBox", nullptr, true);
  ASSERT_TRUE(shown);
  // The panel shows the picture: the pattern's middle pixel is in it.
  const uint32_t middle = Pattern()[kPatternSide / 2 * kPatternSide + kPatternSide / 2];
  Shot panel;
  ASSERT_TRUE(WaitFor([&] {
    panel = ShootWindow(shown);
    return std::find(panel.pixels.begin(), panel.pixels.end(), middle) != panel.pixels.end();
  })) << "the panel shows no picture";
  const std::wstring title = TextOf(main);
  Ask(target, kPatternAway);
  ASSERT_TRUE(WaitFor([&] { return !PatternShows(kPatternAt); }));
  ASSERT_TRUE(Person(L"key ctrl+shift+alt+p"));
  ASSERT_TRUE(WaitFor([&] { return TextOf(main).find(L"ждём картинку") != std::wstring::npos; }))
      << "the run did not wait for the picture: " << Shown(Reached());
  PatternBackLater();
  ASSERT_TRUE(WaitFor([&] { return TextOf(main) == title; })) << "the run did not end";
  EXPECT_FALSE(IsIconic(main));
  const POINT clicked{kMoved.x + kClickInPattern.x, kMoved.y + kClickInPattern.y};
  EXPECT_TRUE(WaitFor([&] {
    return SameInputNear(Reached(), {Line("PATTERN", kPatternAt), Line("PATTERN", kMoved), Line("LDOWN", clicked),
                                     Line("LUP", clicked)});
  })) << Shown(Reached());
  EXPECT_TRUE(WaitFor([&] { return ShootWindow(shown).pixels == panel.pixels; }))
      << "the panel shows its picture again";
}

// A pattern that never comes: the run stops at the wait with its message, and nothing is
// clicked.
TEST_F(PictureEndToEnd, AWaitWhosePatternNeverComesStopsWithItsMessage) {
  ASSERT_NO_FATAL_FAILURE(Compose(L"1500", L"1,5 с", true));
  ASSERT_NO_FATAL_FAILURE(StartWithoutThePattern());
  HWND message = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (message = TopWindow(editor->Id(), L"TForm")) != nullptr; })) << "no message";
  std::wstring said;
  for (HWND h = GetWindow(message, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) said += TextAsked(h) + L"\n";
  EXPECT_NE(said.find(L"Не дождались картинки 32×32 (1,5 с)"), std::wstring::npos) << fs::path(said).string();
  PostMessageW(message, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(message); }));
  EXPECT_EQ(Reached(), Lines{Line("PATTERN", kPatternAt)}) << Shown(Reached());
}

// The picture's wait as text, played by the console program: the pixels of the pattern's
// middle in base64 on the step's line, as taken where the probe first drew it.
class PictureConsole : public PictureProbe {
 protected:
  std::string WaitLine(int32_t limitMs) const {
    constexpr int kSide = 32, kFrom = (kPatternSide - kSide) / 2;
    const std::vector<uint32_t> pattern = Pattern();
    std::string pixels;
    for (int y = kFrom; y < kFrom + kSide; ++y)
      for (int x = kFrom; x < kFrom + kSide; ++x) {
        const uint32_t p = pattern[static_cast<size_t>(y) * kPatternSide + x];
        pixels += {static_cast<char>(p & 0xFF), static_cast<char>(p >> 8 & 0xFF), static_cast<char>(p >> 16 & 0xFF)};
      }
    std::string base64;
    AppendBase64(pixels, base64);
    const POINT at = InPattern(kPatternAt, {kFrom, kFrom});
    return "wait-picture " + std::to_string(at.x) + " " + std::to_string(at.y) + " 32 32 " +
           std::to_string(GetDpiForSystem()) + " 0 " + std::to_string(limitMs) + " follow screen " + base64 + "\n";
  }
  // mavekc --play of these lines; its exit status. `started` is called once the run is on.
  int Play(const std::string& lines, const std::function<void()>& started) {
    const fs::path queue = fs::path(log).replace_extension(".txt");
    std::ofstream(queue, std::ios::binary) << "mavek-queue 1\n" << lines;
    bool once = false;
    const int status = RunRedirected(L"\"" + MavekConsoleExe().wstring() + L"\" --play \"" + queue.wstring() + L"\"",
                                     fs::path(log).replace_extension(".out"), Err(), [&](DWORD) {
                                       if (!std::exchange(once, true)) started();
                                     });
    std::error_code ec;
    fs::remove(queue, ec);
    fs::remove(fs::path(log).replace_extension(".out"), ec);
    return status;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(Err(), ec);
    PictureProbe::TearDown();
  }
  static std::string Click(POINT p) { return "click left " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }
  fs::path Err() const { return fs::path(log).replace_extension(".err"); }
};

TEST_F(PictureConsole, TheTextFormsWaitFindsThePatternElsewhereAndTheClickFollows) {
  Ask(target, kPatternAway);
  ASSERT_TRUE(WaitFor([&] { return !PatternShows(kPatternAt); }));
  const int status = Play(WaitLine(20000) + Click(InPattern(kPatternAt, kClickInPattern)), [&] { PatternBackLater(); });
  EXPECT_EQ(status, 0) << Shown(ReadLines(Err()));
  const POINT clicked{kMoved.x + kClickInPattern.x, kMoved.y + kClickInPattern.y};
  EXPECT_TRUE(WaitFor([&] {
    return SameInputNear(Reached(), {Line("PATTERN", kPatternAt), Line("PATTERN", kMoved), Line("LDOWN", clicked),
                                     Line("LUP", clicked)});
  })) << Shown(Reached());
}

TEST_F(PictureConsole, AWaitWhosePatternNeverComesEndsThePlayWithStatusFour) {
  Ask(target, kPatternAway);
  ASSERT_TRUE(WaitFor([&] { return !PatternShows(kPatternAt); }));
  EXPECT_EQ(Play(WaitLine(500) + Click(InPattern(kPatternAt, kClickInPattern)), [] {}), 4);
  EXPECT_EQ(ReadLines(Err()), Lines{"Не дождались картинки 32×32 (0,5 с)"});
  EXPECT_EQ(Reached(), Lines{Line("PATTERN", kPatternAt)}) << Shown(Reached());
}

}  // namespace
}  // namespace mavek::test

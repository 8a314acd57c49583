// Targets inside windows, end to end under Wine: the person (xdotool) clicks two buttons,
// a field where they type, and an element drawn without a window of its own in the
// controls probe while Mavek records; the probe is then rearranged (moved, grown, its
// buttons traded, a new button where the first was, the field lower, the drawn elements
// traded), and the replay reaches the same targets. And waits for a control that becomes
// enabled late, or never.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "controls_probe.h"
#include "core/encoding/cp1251.h"
#include "core/queue/queue.h"
#include "core/queue/queue_file.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Utf8(const std::string& cp1251) {
  const std::u16string w = Cp1251ToUtf16(cp1251);
  std::string out(w.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(w.c_str()), static_cast<int>(w.size()),
                                    out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

std::string Shown(const Lines& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

std::wstring At(POINT p) { return std::to_wstring(p.x) + L" " + std::to_wstring(p.y); }

// The probe's lines that say what reached its controls.
Lines Reached(const Lines& log) {
  Lines out;
  for (const std::string& l : log)
    if (l.rfind("CLICK ", 0) == 0 || l.rfind("FIELD ", 0) == 0 || l.rfind("ELEMENT ", 0) == 0 ||
        l.rfind("LDOWN ", 0) == 0)
      out.push_back(l);
  return out;
}

class ElementEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<win32::Program>(win32::ProgramServices{desktop, dialogs, files}, std::nullopt);
    main().OnClose = [] {};
    ShowWindow(main().hwnd(), SW_SHOW);
  }
  void TearDown() override { program.reset(); }
  win32::MainWindow& main() { return program->Main(); }

  win32::Win32Desktop desktop;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
};

// Clear of the editor's window, which playback leaves where it is.
constexpr POINT kRecordedAt{560, 120}, kReplayedAt{640, 330};

TEST_F(ElementEndToEnd, ARecordingOfControlsAndADrawnElementReplaysIntoTheRearrangedWindow) {
  ControlsProbe probe("record", kRecordedAt);
  ASSERT_TRUE(probe.hwnd());
  const HWND holder = probe.Control(ControlsProbe::kElements);
  RECT elements{};
  GetWindowRect(holder, &elements);
  const POINT alpha{elements.left + 1 + 40, elements.top + 1 + 25};  // inside "Альфа", off its middle
  const POINT first = probe.Middle(ControlsProbe::kFirst), second = probe.Middle(ControlsProbe::kSecond);
  const POINT field = probe.Middle(ControlsProbe::kField);

  PostMessageW(main().btnRecord.hwnd(), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(main().hwnd()) != FALSE; }));
  const std::wstring focus = L"search --sync --onlyvisible --name \"^" + probe.title() + L"$\" windowfocus --sync ";
  ASSERT_TRUE(Person(focus + L"mousemove " + At(first) + L" click 1 sleep 0.6 mousemove " + At(second) +
                     L" click 1 sleep 0.6 mousemove " + At(field) + L" click 1 sleep 0.4 key --delay 80 a b c " +
                     L"sleep 0.6 mousemove " + At(alpha) + L" click 1 sleep 0.6 key Pause"))
      << "xdotool is missing";
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(main().hwnd()) && main().Handlers().queue().Count() > 0; }, 60s))
      << Shown(probe.Log());
  const Lines recorded = Reached(probe.Log());
  ASSERT_EQ(recorded, (Lines{"CLICK Первая", "CLICK Вторая", "FIELD a", "FIELD ab", "FIELD abc", "ELEMENT Альфа"}))
      << Shown(probe.Log());

  // The queue: the window's wait, then before each press the wait for what it pressed.
  const Queue& q = main().Handlers().queue();
  Lines labels;
  for (int i = 0; i < q.Count(); ++i)
    if (q.At(i).EventCode == ecWaitWindow || q.At(i).EventCode == ecWaitElement) labels.push_back(Utf8(EventLabel(q.At(i))));
  ASSERT_EQ(labels.size(), 5u) << Shown(labels);
  EXPECT_EQ(labels[1], " Ждать элемент: Button «Первая» (доступен, 10 с)");
  EXPECT_EQ(labels[2], " Ждать элемент: Button «Вторая» (доступен, 10 с)");
  EXPECT_NE(labels[3].find("Edit"), std::string::npos) << labels[3];
  EXPECT_NE(labels[4].find("«Альфа»"), std::string::npos) << labels[4];
  for (int i = 0; i < q.Count(); ++i) {
    if (q.At(i).EventCode == ecWaitElement) {
      EXPECT_TRUE(PointsFollowElement(q.At(i))) << i;
    }
  }

  // Rearranged and elsewhere, the same title: the replay reaches the same targets, the new
  // button in the first one's old place nothing.
  probe.Restart(kReplayedAt, L"--rearranged");
  ASSERT_TRUE(probe.hwnd());
  main().Handlers().btnStartClick(nullptr);  // returns when the queue has played
  EXPECT_TRUE(dialogs.calls.empty()) << Utf16ToCp1251(dialogs.calls.back().text);
  EXPECT_TRUE(WaitFor([&] { return Reached(probe.Log()).size() >= recorded.size(); })) << Shown(probe.Log());
  EXPECT_EQ(Reached(probe.Log()), recorded) << Shown(probe.Log());
}

// One of Wine's own programs: a click into the field of Notepad's Find dialog, and typing,
// replayed with the dialog elsewhere and the keyboard on another of its controls: the text
// reaches the field only if the click found it.
TEST_F(ElementEndToEnd, AClickIntoAFieldOfNotepadsFindDialogFindsItElsewhere) {
  Process notepad(L"notepad.exe");
  HWND pad = nullptr, find = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (pad = TopWindow(notepad.Id(), L"Notepad")) != nullptr; }));
  SetWindowPos(pad, nullptr, 20, 420, 400, 300, SWP_NOZORDER);
  SetForegroundWindow(pad);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == pad; }));
  test::Chord({VK_CONTROL, 'F'});
  ASSERT_TRUE(WaitFor([&] { return (find = TopWindow(notepad.Id(), L"#32770")) != nullptr; }));
  SetWindowPos(find, HWND_TOP, 560, 120, 0, 0, SWP_NOSIZE);
  const HWND field = Descendant(find, L"Edit");
  ASSERT_TRUE(field);
  RECT r{};
  GetWindowRect(field, &r);
  const POINT in{r.left + 12, (r.top + r.bottom) / 2};
  const std::wstring title = TextAsked(find);

  PostMessageW(main().btnRecord.hwnd(), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(main().hwnd()) != FALSE; }));
  ASSERT_TRUE(Person(L"search --sync --onlyvisible --name \"^" + title + L"$\" windowfocus --sync mousemove " + At(in) +
                     L" click 1 sleep 0.4 key --delay 80 x y z sleep 0.6 key Pause"));
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(main().hwnd()) && main().Handlers().queue().Count() > 0; }, 60s));
  ASSERT_TRUE(WaitFor([&] { return TextAsked(field) == L"xyz"; }));
  const Queue& q = main().Handlers().queue();
  Lines labels;
  for (int i = 0; i < q.Count(); ++i)
    if (q.At(i).EventCode == ecWaitElement) labels.push_back(Utf8(EventLabel(q.At(i))));
  ASSERT_EQ(labels.size(), 1u) << Shown(labels);
  EXPECT_NE(labels[0].find("Edit"), std::string::npos) << labels[0];

  // Elsewhere, emptied, the keyboard on the next control.
  SetWindowPos(find, HWND_TOP, 700, 400, 0, 0, SWP_NOSIZE);
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  PostMessageW(find, WM_NEXTDLGCTL, 0, FALSE);
  ASSERT_TRUE(WaitFor([&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(find, nullptr), &info) && info.hwndFocus != field;
  }));
  main().Handlers().btnStartClick(nullptr);
  EXPECT_TRUE(dialogs.calls.empty()) << Utf16ToCp1251(dialogs.calls.back().text);
  EXPECT_TRUE(WaitFor([&] { return TextAsked(field) == L"xyz"; })) << fs::path(TextAsked(field)).string();
}

// A queue of a window's wait, a wait for the late button to be enabled and a click on it,
// played by the console program as the probe starts.
class LateButton : public ::testing::Test {
 protected:
  // The queue file for a probe at `at`: its button "Позже" where the probe puts it.
  fs::path Queue(const ControlsProbe& probe, uint32_t limitMs) {
    const HWND late = probe.Control(ControlsProbe::kLate);
    RECT r{};
    GetWindowRect(late, &r);
    POINT client{};
    ClientToScreen(probe.hwnd(), &client);
    mavek::Queue q;
    q.Append(std::make_unique<TQueueEvent>(
        WindowWait(Utf16ToCp1251(std::u16string(probe.title().begin(), probe.title().end())), WindowState::Appears,
                   client.x, client.y, true)));
    ElementIdentity e;
    e.control = {u"Button", ControlsProbe::kLate, u"Позже", 1};
    e.width = r.right - r.left;
    e.height = r.bottom - r.top;
    e.offsetX = r.left - client.x;
    e.offsetY = r.top - client.y;
    auto wait = std::make_unique<TQueueEvent>(TQueueEvent{r.left, r.top, ecWaitElement, static_cast<int32_t>(limitMs),
                                                          MakeCaption(ecWaitElement, "")});
    wait->Extra[0] = static_cast<uint8_t>(ElementState::Enabled);
    wait->Extra[1] = kFollowElement;
    SetElement(*wait, e);
    q.Append(std::move(wait));
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{(r.left + r.right) / 2, (r.top + r.bottom) / 2, ecLeftClick, 0,
                                                       MakeCaption(ecLeftClick, "")}));
    const fs::path file = fs::temp_directory_path() / ("mavek-late-" + std::to_string(GetCurrentProcessId()) + ".que");
    win32::Win32FileSystem files;
    WriteQueueFile(files, file.u16string(), q);
    return file;
  }
  int Play(const fs::path& file) {
    const fs::path out = file.string() + ".out", err = file.string() + ".err";
    const int status = RunRedirected(L"\"" + MavekConsoleExe().wstring() + L"\" --play \"" + file.wstring() +
                                         L"\" --pause 0",
                                     out, err);
    errors = ReadLines(err);
    std::error_code ec;
    fs::remove(out, ec);
    fs::remove(err, ec);
    fs::remove(file, ec);
    return status;
  }
  Lines errors;
};

TEST_F(LateButton, TheClickWaitsForTheButtonToBeEnabledAndNothingIsClickedBefore) {
  ControlsProbe probe("late", kReplayedAt, L"--enable-after 1500");
  ASSERT_TRUE(probe.hwnd());
  const fs::path file = Queue(probe, 10000);
  EXPECT_EQ(Play(file), 0) << Shown(errors);
  EXPECT_TRUE(probe.WaitForLine("CLICK Позже")) << Shown(probe.Log());
  const Lines log = probe.Log();
  const auto enabled = std::find(log.begin(), log.end(), "ENABLED Позже");
  ASSERT_NE(enabled, log.end()) << Shown(log);
  EXPECT_EQ(Reached(Lines(log.begin(), enabled)), Lines{}) << "nothing before it: " << Shown(log);
  EXPECT_EQ(Reached(Lines(enabled, log.end())), Lines{"CLICK Позже"}) << Shown(log);
}

TEST_F(LateButton, AWaitWhoseLimitPassesStopsTheRunWithNoInputAfterIt) {
  ControlsProbe probe("never", kReplayedAt, L"--enable-after 600000");
  ASSERT_TRUE(probe.hwnd());
  const fs::path file = Queue(probe, 800);
  EXPECT_EQ(Play(file), 4);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("«Позже»"), std::string::npos) << Shown(errors);
  EXPECT_EQ(Reached(probe.Log()), Lines{}) << Shown(probe.Log());
}

}  // namespace
}  // namespace mavek::test

// The global keys as a person presses them, under Wine: xdotool on the test's display gives
// the keys to the probe window, a program of its own in front, and mavek.exe (or mavekc.exe)
// answers them from behind it.
//
// How the probe gets the display's keyboard, as measured here: Wine gives the display's keys
// to its foreground window, and the display must have its focus on a window of Wine's.
// xdotool's windowfocus onto the probe, a window of another process than the editor's, makes
// the editor's process, which loses the display's focus, put the desktop in front a moment
// later (or leaves the editor in front: Wine takes a window's focus from the display only
// with a window manager's help), so that keys then reach no window, or the editor; a click on
// the probe does not move the keyboard either, and SetForegroundWindow from this process
// works only when the editor has come up and settled first. What works every time: the
// editor first, in front, then the probe opened, which comes up in front with the keyboard;
// a press of A that reaches it shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line_run.h"
#include "core/encoding/cp1251.h"
#include "core/queue/queue.h"
#include "core/queue/queue_file.h"
#include "core/record/labels.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/settings_win32.h"
#include "ui/global_key_settings.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class GlobalKeysEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string id = std::to_string(GetCurrentProcessId());
    log = fs::temp_directory_path() / ("mavek-keys-probe-" + id + ".log");
    file = fs::temp_directory_path() / ("mavek-keys-" + id + ".que");
    fs::remove(log);
    ForgetKeptKeys();  // the default keys, whatever an earlier run kept
  }
  // The probe, opened after the editor, so that it comes up in front with the keyboard.
  // Small and in the corner, clear of where the editor's window stands (and stood
  // minimized: the display still gives that place's input to the minimized window).
  bool OpenProbe() {
    probe = std::make_unique<Process>(ProbeCommand(log, {20, 20}) + L" --size 260 200");
    return probe->Started() && WaitFor([&] { return (target = TopWindow(probe->Id(), L"MavekProbe")) != nullptr; });
  }
  void TearDown() override {
    if (mavek) {
      if (main) PostMessageW(main, WM_CLOSE, 0, 0);
      WaitFor([&] { return mavek->Ended(); }, 5s);
      mavek.reset();  // ended by force if a question held it
    }
    probe.reset();
    std::error_code ec;
    fs::remove(log, ec);
    fs::remove(file, ec);
  }
  static void ForgetKeptKeys() {
    for (const char16_t* name : {kPlayKeySetting, kRecordKeySetting})
      RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Mavek", reinterpret_cast<const wchar_t*>(name));
  }

  void Add(uint8_t code, int32_t param = 0, POINT client = {}) {
    const POINT p = ScreenPoint(target, client.x, client.y);
    queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{p.x, p.y, code, param, ""}));
  }
  void WriteQueue() {
    win32::Win32FileSystem files;
    WriteQueueFile(files, file.u16string(), queue);
  }
  // mavek.exe with these arguments, its main window open and in front (as it comes up, it
  // takes the front and the display's focus: the probe is put in front only after that).
  bool StartEditor(const std::wstring& arguments = L"") {
    mavek = std::make_unique<Process>(L"\"" + MavekExe().wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments));
    return mavek->Started() && EditorUp();
  }
  bool EditorUp() {
    return WaitFor([&] { return (main = TopWindow(mavek->Id(), L"TfrmMain")) != nullptr; }) &&
           WaitFor([&] { return GetForegroundWindow() == main; });
  }
  HWND QueueList() const { return Descendant(main, L"TFlatListBox", L"Последовательность действий"); }
  int QueueCount() const { return static_cast<int>(Ask(QueueList(), LB_GETCOUNT)); }

  size_t Count(const std::string& line) {
    const Lines lines = ReadLines(log);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  // The probe in front with the display's keyboard: a press of A, given where the keyboard
  // is, reaches it. Where the display's focus was left on no window of Wine's (a window that
  // had it closed, and Wine's own move of it to the next came too early for the display's
  // clock), the first A reaches nothing: the focus is then given to the probe by xdotool,
  // which no window of Wine's loses, and the probe put in front again.
  bool ProbeHasTheKeys() {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (attempt > 0) {
        if (!Person(L"search --sync --onlyvisible --name \"^Mavek probe$\" windowfocus --sync")) return false;
        SetForegroundWindow(target);
      }
      if (!WaitFor([&] { return GetForegroundWindow() == target; })) break;
      const size_t before = Count("KEYUP 0x41");
      if (!Person(L"key --window 0 a")) return false;
      if (WaitFor([&] { return Count("KEYUP 0x41") > before; }, attempt == 0 ? kFirstTry : kPatience)) return true;
    }
    wchar_t cls[64] = {};
    GetClassNameW(GetForegroundWindow(), cls, 64);
    std::string all;
    for (const std::string& l : ReadLines(log)) all += l + "; ";
    ADD_FAILURE() << "in front: " << std::string(cls, cls + wcslen(cls)) << "; the probe got: " << all;
    return false;
  }
  // How long the first A may take before the display's focus counts as lost: ample for a
  // key that the display does deliver, on a busy machine too.
  static constexpr std::chrono::seconds kFirstTry{5};

  fs::path log, file;
  std::unique_ptr<Process> probe, mavek;
  HWND target = nullptr, main = nullptr;
  Queue queue;
};

// The play key, pressed while the probe is in front, plays the queue into it: its keys
// reach the probe, which stays in front, and Mavek's window neither minimizes nor comes up.
// The key's own P reaches no program.
TEST_F(GlobalKeysEndToEnd, ThePlayKeyPlaysTheQueueIntoTheProbeWhichStaysInFront) {
  for (int i = 0; i < 3; ++i) Add(ecKeys, 'B');
  WriteQueue();
  ASSERT_TRUE(StartEditor(L"--open \"" + file.wstring() + L"\""));
  ASSERT_TRUE(OpenProbe());
  ASSERT_TRUE(WaitFor([&] { return QueueCount() == 3; }));
  const std::wstring title = TextOf(main);
  ASSERT_TRUE(ProbeHasTheKeys()) << "xdotool is missing, or the probe did not get the keyboard";
  ASSERT_TRUE(Person(L"key --window 0 ctrl+shift+alt+p")) << "xdotool is missing";
  ASSERT_TRUE(WaitFor([&] { return Count("KEYUP 0x42") == 3; })) << "the queue did not play into the probe: " << [&] {
    wchar_t cls[64] = {};
    GetClassNameW(GetForegroundWindow(), cls, 64);
    std::string all = "fg " + std::string(cls, cls + wcslen(cls)) + " title " + std::to_string(TextOf(main).size()) + ": ";
    for (const std::string& l : ReadLines(log)) all += l + "; ";
    return all;
  }();
  // The run is over once the title is the editor's own again.
  ASSERT_TRUE(WaitFor([&] { return TextOf(main) == title; }));
  EXPECT_EQ(GetForegroundWindow(), target);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_EQ(Count("KEYDOWN 0x50"), 0u) << "the play key reached the probe";
  // Both keys are Mavek's again after the run: they are taken back right after the title,
  // before the window answers another message.
  ASSERT_TRUE(Ask(main, WM_NULL) == 0);
  EXPECT_TRUE(HotKeyHeld(MOD_CONTROL | MOD_SHIFT | MOD_ALT, 'P'));
  EXPECT_TRUE(HotKeyHeld(MOD_CONTROL | MOD_SHIFT | MOD_ALT, 'R'));
}

// The record key starts a recording from the probe; the person's click is recorded, Pause
// ends it, and neither the record key nor anything it pressed is in the queue.
TEST_F(GlobalKeysEndToEnd, TheRecordKeyRecordsAClickIntoTheProbe) {
  ASSERT_TRUE(StartEditor());
  ASSERT_TRUE(OpenProbe());
  ASSERT_TRUE(ProbeHasTheKeys()) << "xdotool is missing, or the probe did not get the keyboard";
  ASSERT_TRUE(Person(L"key --window 0 ctrl+shift+alt+r")) << "xdotool is missing";
  ASSERT_TRUE(WaitFor([&] { return IsIconic(main) != FALSE; })) << "no recording began";
  const POINT at = ScreenPoint(target, 60, 70);
  ASSERT_TRUE(Person(L"mousemove " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y) +
                     L" click 1 key Pause"));
  ASSERT_TRUE(WaitFor([&] { return !IsIconic(main) && QueueCount() > 0; }, 60s)) << "the recording did not end";
  ASSERT_TRUE(WaitFor([&] { return Count("LUP 60 70") == 1; }));
  const std::vector<std::wstring> labels = ListRows(QueueList());
  const std::u16string click = Cp1251ToUtf16(EventLabel(TQueueEvent{at.x, at.y, ecLeftClick, 0, MakeCaption(ecLeftClick, "")}));
  EXPECT_EQ(std::count(labels.begin(), labels.end(), std::wstring(click.begin(), click.end())), 1)
      << "the click is not in the queue";
  const std::u16string keys = KindOf(ecKeys).name;
  for (const std::wstring& l : labels)
    EXPECT_EQ(l.find(std::wstring(keys.begin(), keys.end())), std::wstring::npos) << "a key was recorded";
}

// A key that another program holds: one message at start, and the other key still works.
TEST_F(GlobalKeysEndToEnd, AKeyAnotherProgramHoldsGivesOneMessageAndTheOtherStillRecords) {
  ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_CONTROL | MOD_SHIFT | MOD_ALT, 'P'));  // this process is the other program
  struct LetGo {
    ~LetGo() { UnregisterHotKey(nullptr, 7); }
  } letGo;
  mavek = std::make_unique<Process>(L"\"" + MavekExe().wstring() + L"\"");
  HWND message = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (message = TopWindow(mavek->Id(), L"TForm", L"Внимание!")) != nullptr; }));
  PostMessageW(message, WM_CLOSE, 0, 0);
  ASSERT_TRUE(EditorUp());
  ASSERT_TRUE(OpenProbe());
  ASSERT_TRUE(ProbeHasTheKeys()) << "xdotool is missing, or the probe did not get the keyboard";
  ASSERT_TRUE(Person(L"key --window 0 ctrl+shift+alt+r")) << "xdotool is missing";
  ASSERT_TRUE(WaitFor([&] { return IsIconic(main) != FALSE; })) << "no recording began";
  ASSERT_TRUE(Person(L"key --window 0 Pause"));
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(main); })) << "the recording did not end";
  EXPECT_EQ(TopWindow(mavek->Id(), L"TForm"), nullptr) << "a second message";
}

// --repeat forever plays until the person's Pause, then says so with status 1.
TEST_F(GlobalKeysEndToEnd, RepeatForeverEndsWithStatusOneAtAPersonsPause) {
  ASSERT_TRUE(OpenProbe());
  Add(ecKeys, 'B');
  WriteQueue();
  ASSERT_TRUE(ProbeHasTheKeys()) << "xdotool is missing, or the probe did not get the keyboard";
  const fs::path out = fs::path(file).replace_extension(".out"), err = fs::path(file).replace_extension(".err");
  bool pressed = false;
  const int status = RunRedirected(
      L"\"" + MavekConsoleExe().wstring() + L"\" --play \"" + file.wstring() + L"\" --repeat forever --pause 20", out,
      err, [&](DWORD) {
        if (!pressed && Count("KEYUP 0x42") >= 5) pressed = Person(L"key --window 0 Pause");
      });
  EXPECT_TRUE(pressed) << "the run ended before the person pressed Pause";
  EXPECT_EQ(status, kExitStopped);
  EXPECT_GE(Count("KEYUP 0x42"), 5u);
  EXPECT_EQ(Count("KEYDOWN 0x13"), 0u) << "the stop key reached the probe";
  std::error_code ec;
  fs::remove(out, ec);
  fs::remove(err, ec);
}

}  // namespace
}  // namespace mavek::test

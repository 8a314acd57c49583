// The editor as a user drives it, under Wine: mavek.exe and the probe window run as
// programs of their own; the test clicks, presses keys and answers the dialogs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "platform/win32/clipboard_win32.h"
#include "window_testing.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Ask;
using test::ClassOf;
using test::Descendant;
using test::FieldUnder;
using test::TextAsked;
using test::Lines;
using test::Process;
using test::ReadLines;
using test::TopWindow;
using test::WaitFor;

// The window in front, and the window that was in front before it (if given) no longer
// active in its own thread. Asked again while waiting: under Wine a late focus change of the
// window before can hand the front to the desktop, and nobody would ask again.
bool SettledInFront(HWND w, HWND before = nullptr) {
  int looks = 0;
  return WaitFor([&] {
    if (GetForegroundWindow() != w) {
      if (looks++ % 20 == 0) SetForegroundWindow(w);
      return false;
    }
    if (!before) return true;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(before, nullptr), &info) && info.hwndActive != before;
  });
}

std::wstring Wide(const fs::path& p) { return p.wstring(); }

// The editor: mavek.exe running with its main window on screen.
class Editor {
 public:
  // arguments: what follows the program's name on its command line.
  explicit Editor(const std::wstring& arguments = L"")
      : process_(L"\"" + Wide(test::MavekExe()) + L"\"" + (arguments.empty() ? L"" : L" " + arguments)) {}
  bool Open() {
    return process_.Started() && WaitFor([&] { return (main_ = TopWindow(process_.Id(), L"TfrmMain")) != nullptr; });
  }
  const Process& process() const { return process_; }
  HWND main() const { return main_; }
  HWND Catalogue() const { return Descendant(main_, L"TFlatListBox", L"Возможные действия"); }
  HWND Queue() const { return Descendant(main_, L"TFlatListBox", L"Последовательность действий"); }
  int QueueCount() const { return static_cast<int>(Ask(Queue(), LB_GETCOUNT)); }

  // A click on a catalogue row, where the user sees it.
  void ChooseKind(int row) { ClickRow(Catalogue(), row, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}); }
  // The buttons pressed and released on a row of a list, the window in front first.
  void ClickRow(HWND list, int row, std::initializer_list<DWORD> buttons) {
    Front();
    const int h = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
    POINT p{20, row * h + h / 2};
    ClientToScreen(list, &p);
    test::MouseAt(p, buttons);
  }
  void Front(HWND before = nullptr) { EXPECT_TRUE(SettledInFront(main_, before)); }
  // The queue list's labels and its selected entries, as automation reads them.
  std::vector<std::wstring> Labels() const { return test::ListRows(Queue()); }
  std::vector<int> Selected() const {
    std::vector<int> out(static_cast<size_t>(std::max<LRESULT>(0, Ask(Queue(), LB_GETSELCOUNT))));
    if (!out.empty()) out.resize(static_cast<size_t>(Ask(Queue(), LB_GETSELITEMS, out.size(), reinterpret_cast<LPARAM>(out.data()))));
    return out;
  }
  // A button of the bar; posted, so that a dialog it opens does not hold the test.
  void Press(const wchar_t* caption) { PostMessageW(Descendant(main_, L"TFlatButton", caption), BM_CLICK, 0, 0); }

  // Waits for the program's flat question titled `title` and presses its button `answer`.
  bool Answer(const wchar_t* title, const wchar_t* answer) {
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = TopWindow(process_.Id(), L"TForm", title)) != nullptr; })) return false;
    HWND button = Descendant(dialog, L"TFlatButton", answer);
    if (!button) return false;
    PostMessageW(button, BM_CLICK, 0, 0);
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  }
  // Waits for the open or save dialog, types the file name and confirms it.
  bool AnswerFileDialog(const fs::path& file) {
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = TopWindow(process_.Id(), L"#32770")) != nullptr; })) return false;
    HWND name = nullptr;
    if (!WaitFor([&] { return (name = Descendant(dialog, L"Edit", nullptr, true)) != nullptr; })) return false;
    // On a busy machine the dialog can still be setting up its own name when the test types
    // one: the name is typed (and confirmed) again whenever the field does not hold it.
    const std::wstring path = Wide(file);
    return WaitFor([&] {
      if (!IsWindow(dialog)) return true;
      if (TextAsked(name) != path) {
        Ask(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      }
      return false;
    });
  }

 private:
  Process process_;
  HWND main_ = nullptr;
};

class EditorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tag = std::to_string(GetCurrentProcessId());
    log = fs::temp_directory_path() / ("mavek-editor-" + tag + ".log");
    queueFile = fs::temp_directory_path() / ("mavek-editor-" + tag + ".que");
    fs::remove(log);
    fs::remove(queueFile);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(log, ec);
    fs::remove(queueFile, ec);
  }
  fs::path log, queueFile;
};

TEST_F(EditorEndToEnd, PointAddSaveClearLoadStartClicksTheProbe) {
  Process probe(test::ProbeCommand(log, {20, 40}));
  HWND target = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (target = TopWindow(probe.Id(), L"MavekProbe")) != nullptr; }));
  POINT at{40, 50};
  ClientToScreen(target, &at);

  Editor editor;
  ASSERT_TRUE(editor.Open());
  editor.ChooseKind(1);  // "Щелчок левой кнопкой"
  ASSERT_TRUE(WaitFor([&] { return Ask(editor.Catalogue(), LB_GETCURSEL) == 1; }));
  // The click's handler, which takes the hot key, has ended once the editor answers again.
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(editor.main(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored));

  // Point at the probe and press Ctrl+Q: the editor writes the position into X and Y.
  HWND x = FieldUnder(editor.main(), L"X: "), y = FieldUnder(editor.main(), L"Y: ");
  ASSERT_TRUE(x && y);
  test::PointerTo(at);
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event('Q', 0, 0, 0);
  keybd_event('Q', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(WaitFor([&] { return TextAsked(x) == std::to_wstring(at.x) && TextAsked(y) == std::to_wstring(at.y); }))
      << "X " << fs::path(TextAsked(x)).string() << ", Y " << fs::path(TextAsked(y)).string();

  editor.Press(L"Добавить");
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 1; }));

  editor.Press(L"Сохранить");
  ASSERT_TRUE(editor.AnswerFileDialog(queueFile));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(queueFile) && fs::file_size(queueFile) == 80; }));

  editor.Press(L"Очистить");
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 0; }));

  editor.Press(L"Загрузить");
  ASSERT_TRUE(editor.AnswerFileDialog(queueFile));
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 1; }));

  editor.Press(L"Старт");
  EXPECT_TRUE(WaitFor([&] { return ReadLines(log) == Lines{"LDOWN 40 50", "LUP 40 50"}; }))
      << "the probe logged " << ReadLines(log).size() << " lines";

  // The load marked the queue as saved: the window closes without a question.
  PostMessageW(editor.main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(editor.process().WaitForEnd());

  // The file holds the event as the editor built it.
  std::ifstream in(queueFile, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 80u);
  auto i32 = [&](size_t o) { return static_cast<int32_t>(bytes[o] | bytes[o + 1] << 8 | bytes[o + 2] << 16 | bytes[o + 3] << 24); };
  EXPECT_EQ(i32(0), at.x);
  EXPECT_EQ(i32(4), at.y);
  EXPECT_EQ(bytes[8], 1);
  const std::string caption = Utf16ToCp1251(u" Щелчок левой кнопкой");
  EXPECT_EQ(std::string(bytes.begin() + 17, bytes.begin() + 17 + bytes[16]), caption);
}

// "Старт" gets the editor out of the way: a queue that types goes to the window that was
// active before the editor, and the editor comes back when the run ends.
TEST_F(EditorEndToEnd, StartTypesIntoTheWindowActiveBeforeTheEditorAndComesBack) {
  {
    std::ofstream out(queueFile, std::ios::binary);
    const RecordBytes r = EncodeRecord(TQueueEvent{0, 0, ecTypeText, 0, MakeCaption(ecTypeText, "hi")});
    out.write(reinterpret_cast<const char*>(r.data()), r.size());
  }
  Process probe(test::ProbeCommand(log, {20, 40}));
  HWND target = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (target = TopWindow(probe.Id(), L"MavekProbe")) != nullptr; }));
  Editor editor(L"--open \"" + Wide(queueFile) + L"\"");
  ASSERT_TRUE(editor.Open());
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 1; }));
  ASSERT_TRUE(SettledInFront(target));
  editor.Front(target);  // the probe let go of the front before "Старт" looks for it

  editor.Press(L"Старт");
  const auto typed = [&] {
    Lines chars;
    for (const std::string& line : ReadLines(log))
      if (line.starts_with("CHAR ")) chars.push_back(line);
    return chars;
  };
  EXPECT_TRUE(WaitFor([&] { return typed() == Lines{"CHAR 0x68", "CHAR 0x69"}; }))
      << "the probe logged " << ::testing::PrintToString(typed());
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(editor.main()) && GetForegroundWindow() == editor.main(); }));
  EXPECT_EQ(Ask(editor.Queue(), LB_GETCURSEL), 0);
  PostMessageW(editor.main(), WM_CLOSE, 0, 0);  // the queue as it was opened: no question
  EXPECT_TRUE(editor.process().WaitForEnd());
}

// Closing with an unsaved event asks; each answer as the user gives it.
TEST_F(EditorEndToEnd, ClosingWithUnsavedChangesAsksAndObeysTheAnswer) {
  struct Case {
    const wchar_t* answer;
    bool closes;
    bool saves;
  };
  const Case cases[] = {{L"Да", true, true}, {L"Нет", true, false}, {L"Отмена", false, false}};
  for (const Case& c : cases) {
    const std::string what = fs::path(c.answer).string();
    fs::remove(queueFile);
    Editor editor;
    ASSERT_TRUE(editor.Open()) << what;
    editor.Press(L"Добавить");  // the pointer move at 0, 0, current from the start
    ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 1; })) << what;

    PostMessageW(editor.main(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(editor.Answer(L"Подтверждение", c.answer)) << what;
    if (c.saves) {
      ASSERT_TRUE(editor.AnswerFileDialog(queueFile)) << what;
    }
    if (c.closes) {
      EXPECT_TRUE(editor.process().WaitForEnd()) << what;
    } else {
      // Still open and still unsaved: the next close asks again.
      PostMessageW(editor.main(), WM_CLOSE, 0, 0);
      ASSERT_TRUE(editor.Answer(L"Подтверждение", L"Нет")) << what;
      EXPECT_TRUE(editor.process().WaitForEnd()) << what;
    }
    EXPECT_EQ(fs::exists(queueFile), c.saves) << what;
    if (c.saves) {
      EXPECT_EQ(fs::file_size(queueFile), 80u) << what;
    }
  }
}

// A queue file of pauses of these lengths, as "Добавить" makes them.
void WritePauses(const fs::path& file, std::initializer_list<int32_t> lengths) {
  std::ofstream out(file, std::ios::binary);
  for (int32_t ms : lengths) {
    const RecordBytes r = EncodeRecord(TQueueEvent{0, 0, ecPause, ms, MakeCaption(ecPause, "")});
    out.write(reinterpret_cast<const char*>(r.data()), r.size());
  }
}

std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring ClipboardText() {
  const std::u16string text = win32::Win32Clipboard(nullptr).Text().value_or(u"");
  return {text.begin(), text.end()};
}

std::vector<std::wstring> PauseLabels(std::initializer_list<int> lengths) {
  std::vector<std::wstring> out;
  for (int ms : lengths) out.push_back(L" Пауза: " + std::to_wstring(ms));
  return out;
}

// Only the keyboard after one click: a range selected, copied, pasted after another entry,
// moved, and all of it undone; the queue then saves to the bytes it was loaded from, and
// back at that state the window closes without a question.
TEST_F(EditorEndToEnd, KeyboardEditingUndoneSavesTheLoadedBytes) {
  WritePauses(queueFile, {100, 200, 300, 400, 500});
  Editor editor(L"--open \"" + Wide(queueFile) + L"\"");
  ASSERT_TRUE(editor.Open());
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 5; }));
  editor.ClickRow(editor.Queue(), 1, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  ASSERT_TRUE(WaitFor([&] { return Ask(editor.Queue(), LB_GETCURSEL) == 1; }));

  test::Chord({VK_SHIFT, VK_DOWN});
  ASSERT_TRUE(WaitFor([&] { return editor.Selected() == std::vector<int>{1, 2}; }));
  test::Chord({VK_CONTROL, 'C'});
  ASSERT_TRUE(WaitFor([&] { return ClipboardText() == L"mavek-queue 1\r\npause 200\r\npause 300\r\n"; }))
      << fs::path(ClipboardText()).string();
  test::Chord({VK_DOWN});
  test::Chord({VK_DOWN});
  ASSERT_TRUE(WaitFor([&] { return Ask(editor.Queue(), LB_GETCURSEL) == 4; }));
  test::Chord({VK_CONTROL, 'V'});
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 7 && editor.Selected() == std::vector<int>{5, 6}; }));
  test::Chord({VK_CONTROL, VK_UP});
  ASSERT_TRUE(WaitFor([&] { return editor.Selected() == std::vector<int>{4, 5}; }));
  EXPECT_EQ(editor.Labels(), PauseLabels({100, 200, 300, 400, 200, 300, 500}));

  test::Chord({VK_CONTROL, 'Z'});
  test::Chord({VK_CONTROL, 'Z'});
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 5; }));
  EXPECT_EQ(editor.Labels(), PauseLabels({100, 200, 300, 400, 500}));

  const fs::path saved = fs::path(queueFile).replace_extension(".saved.que");
  editor.Press(L"Сохранить");
  ASSERT_TRUE(editor.AnswerFileDialog(saved));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(saved) && fs::file_size(saved) == 400; }));
  EXPECT_EQ(FileBytes(saved), FileBytes(queueFile));
  fs::remove(saved);

  // Redone and undone again: the state saved, so closing asks nothing.
  editor.ClickRow(editor.Queue(), 0, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  test::Chord({VK_CONTROL, 'Y'});
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 7; }));
  test::Chord({VK_CONTROL, 'Z'});
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 5; }));
  PostMessageW(editor.main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(editor.process().WaitForEnd());
}

// The queue the program starts with, opened or played, is where undo stops: Ctrl+Z in the
// queue list leaves it whole, and closing asks nothing.
TEST_F(EditorEndToEnd, UndoStopsAtTheQueueTheProgramStartsWith) {
  WritePauses(queueFile, {1, 2, 3});
  for (const std::wstring& arguments : {L"--open \"" + Wide(queueFile) + L"\"", L"\"" + Wide(queueFile) + L"\""}) {
    const std::string what = fs::path(arguments).string();
    Editor editor(arguments);
    ASSERT_TRUE(editor.Open()) << what;
    ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 3; })) << what;
    editor.ClickRow(editor.Queue(), 0, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    ASSERT_TRUE(WaitFor([&] { return Ask(editor.Queue(), LB_GETCURSEL) == 0; })) << what;
    for (int i = 0; i < 3; ++i) test::Chord({VK_CONTROL, 'Z'});
    test::Chord({VK_DOWN});
    // Keys are handled in turn: once Down has moved the caret, the undos have been handled.
    ASSERT_TRUE(WaitFor([&] { return Ask(editor.Queue(), LB_GETCURSEL) == 1; })) << what;
    EXPECT_EQ(editor.Labels(), PauseLabels({1, 2, 3})) << what;
    PostMessageW(editor.main(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(editor.process().WaitForEnd()) << what;
  }
}

// Lines written in Wine's Notepad, copied there and pasted into the queue; the queue's
// entries copied and pasted into Notepad read as the text form.
TEST_F(EditorEndToEnd, PasteFromNotepadAndCopyIntoIt) {
  const fs::path lines = fs::path(queueFile).replace_extension(".lines.txt");
  {
    std::ofstream out(lines, std::ios::binary);
    out << "pause 700\r\npause 800\r\n";
  }
  {
    Process notepad(L"notepad.exe \"" + Wide(lines) + L"\"");
    HWND pad = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (pad = TopWindow(notepad.Id(), L"Notepad")) != nullptr; }));
    SetForegroundWindow(pad);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == pad; }));
    test::Chord({VK_CONTROL, 'A'});
    test::Chord({VK_CONTROL, 'C'});
    ASSERT_TRUE(WaitFor([&] { return ClipboardText() == L"pause 700\r\npause 800\r\n"; }));
  }
  fs::remove(lines);

  Editor editor;
  ASSERT_TRUE(editor.Open());
  editor.ClickRow(editor.Queue(), 0, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  test::Chord({VK_CONTROL, 'V'});
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 2; }));
  EXPECT_EQ(editor.Labels(), PauseLabels({700, 800}));
  EXPECT_EQ(editor.Selected(), (std::vector<int>{0, 1}));

  test::Chord({VK_CONTROL, 'C'});
  const std::wstring text = L"mavek-queue 1\r\npause 700\r\npause 800\r\n";
  ASSERT_TRUE(WaitFor([&] { return ClipboardText() == text; }));
  Process notepad(L"notepad.exe");
  HWND pad = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (pad = TopWindow(notepad.Id(), L"Notepad")) != nullptr; }));
  SetForegroundWindow(pad);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == pad; }));
  test::Chord({VK_CONTROL, 'V'});
  HWND edit = Descendant(pad, L"Edit");
  ASSERT_TRUE(edit);
  EXPECT_TRUE(WaitFor([&] { return TextAsked(edit) == text; })) << fs::path(TextAsked(edit)).string();
}

// A double click fills the panel with the entry, the field is changed, and "Заменить" on
// the list's context menu (the ninth command) puts the new value in place.
TEST_F(EditorEndToEnd, DoubleClickFillsThePanelAndTheMenuReplaces) {
  WritePauses(queueFile, {100, 500});
  Editor editor(L"--open \"" + Wide(queueFile) + L"\"");
  ASSERT_TRUE(editor.Open());
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 2; }));
  editor.ClickRow(editor.Queue(), 1,
                  {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  HWND field = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    field = FieldUnder(editor.main(), L"Пауза, мсек: ");
    return Ask(editor.Catalogue(), LB_GETCURSEL) == ecPause && field && IsWindowVisible(field) &&
           TextAsked(field) == L"500";
  }));
  Ask(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"650"));

  editor.ClickRow(editor.Queue(), 1, {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  ASSERT_TRUE(WaitFor([&] { return TopWindow(editor.process().Id(), L"#32768") != nullptr; }));
  for (int i = 0; i < 9; ++i) test::Chord({VK_DOWN});
  test::Chord({VK_RETURN});
  ASSERT_TRUE(WaitFor([&] { return editor.Labels() == PauseLabels({100, 650}); }));

  test::Chord({VK_CONTROL, 'Z'});
  ASSERT_TRUE(WaitFor([&] { return editor.Labels() == PauseLabels({100, 500}); }));
  PostMessageW(editor.main(), WM_CLOSE, 0, 0);  // back at the state loaded: no question
  EXPECT_TRUE(editor.process().WaitForEnd());
}

}  // namespace
}  // namespace mavek

namespace mavek {
namespace {

constexpr UINT kAllThree = MOD_CONTROL | MOD_SHIFT | MOD_ALT;

// Mavek opened on a file: the title names it, and both global keys are Mavek's, so that
// another program cannot take them.
TEST_F(EditorEndToEnd, TheTitleNamesTheOpenedFileAndBothGlobalKeysAreHeld) {
  WritePauses(queueFile, {100});
  Editor editor(L"--open \"" + Wide(queueFile) + L"\"");
  ASSERT_TRUE(editor.Open());
  ASSERT_TRUE(WaitFor([&] { return editor.QueueCount() == 1; }));
  EXPECT_EQ(test::TextOf(editor.main()), L"Mavek — " + queueFile.filename().wstring());
  EXPECT_FALSE(RegisterHotKey(nullptr, 1, kAllThree, 'P'));
  EXPECT_FALSE(RegisterHotKey(nullptr, 2, kAllThree, 'R'));
}

// A key that another program holds: one message at start, then the window, and the other
// key is Mavek's.
TEST_F(EditorEndToEnd, AKeyAnotherProgramHoldsGivesOneMessageAndTheOtherWorks) {
  ASSERT_TRUE(RegisterHotKey(nullptr, 7, kAllThree, 'P'));  // this test's process is the other program
  Editor editor;
  HWND message = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (message = FindWindowW(nullptr, L"Внимание!")) != nullptr; }));
  PostMessageW(message, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(message, WM_CLOSE, 0, 0);
  ASSERT_TRUE(editor.Open());
  EXPECT_FALSE(RegisterHotKey(nullptr, 8, kAllThree, 'R'));  // the record key is Mavek's
  EXPECT_EQ(FindWindowW(nullptr, L"Внимание!"), nullptr);
  UnregisterHotKey(nullptr, 7);
}

}  // namespace
}  // namespace mavek

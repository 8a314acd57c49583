// The editor as a user drives it, under Wine: mavek.exe and the probe window run as
// programs of their own; the test clicks, presses keys and answers the dialogs.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "window_testing.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ClassOf;
using test::Descendant;
using test::TextAsked;
using test::Lines;
using test::Process;
using test::ReadLines;
using test::TopWindow;
using test::WaitFor;

LRESULT Ask(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
  return static_cast<LRESULT>(result);
}

// The edit field that stands under the label with this text, as a user finds it.
HWND FieldUnder(HWND top, const wchar_t* label) {
  HWND caption = Descendant(top, L"TLabel", label);
  if (!caption) return nullptr;
  RECT c{};
  GetWindowRect(caption, &c);
  HWND best = nullptr;
  LONG bestGap = LONG_MAX;
  for (HWND h = GetWindow(GetParent(caption), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ClassOf(h) != L"TLabeledEdit") continue;
    RECT f{};
    GetWindowRect(h, &f);
    const LONG gap = std::labs(f.left - c.left) + std::labs(f.top - c.bottom);
    if (f.top >= c.bottom && gap < bestGap) {
      best = h;
      bestGap = gap;
    }
  }
  return best;
}

// Real input: a left click at a screen point.
void ClickAt(POINT p) { test::MouseAt(p, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}); }

std::wstring Wide(const fs::path& p) { return p.wstring(); }

// The editor: mavek.exe running with its main window on screen.
class Editor {
 public:
  Editor() : process_(L"\"" + Wide(test::MavekExe()) + L"\"") {}
  bool Open() {
    return process_.Started() && WaitFor([&] { return (main_ = TopWindow(process_.Id(), L"TfrmMain")) != nullptr; });
  }
  const Process& process() const { return process_; }
  HWND main() const { return main_; }
  HWND Catalogue() const { return Descendant(main_, L"TFlatListBox", L"Возможные действия"); }
  HWND Queue() const { return Descendant(main_, L"TFlatListBox", L"Последовательность действий"); }
  int QueueCount() const { return static_cast<int>(Ask(Queue(), LB_GETCOUNT)); }

  // A click on a catalogue row, where the user sees it.
  void ChooseKind(int row) {
    HWND list = Catalogue();
    SetForegroundWindow(main_);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main_; }));
    const int h = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
    POINT p{20, row * h + h / 2};
    ClientToScreen(list, &p);
    ClickAt(p);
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

}  // namespace
}  // namespace mavek

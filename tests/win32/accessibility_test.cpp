// What a screen reader in another process reads of our windows: every control of the main
// window, the about box's links and the message dialog through AccessibleObjectFromWindow
// (role, name, value, items), default actions, and the focus, selection and value events
// it follows. The reader is screen_reader.exe; this process serves its calls meanwhile.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/record/event.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/flat_dialog.h"
#include "program/hot_keys_window.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "ui/dialogs/dialog_tables.h"
#include "widgets/flat_button.h"
#include "widgets/flat_list_box.h"
#include "widgets/labeled_edit.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using namespace std::chrono_literals;
using Fields = std::map<std::string, std::string>;

std::string Utf8(const std::u16string& s) {
  // wchar_t has 16 bits on Windows, so the UTF-16 text can be passed as it is.
  const auto* w = reinterpret_cast<const wchar_t*>(s.c_str());
  // The first call only measures. The length is given explicitly, so no terminator is counted; an
  // empty text measures 0 and gives an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string r(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(s.size()), r.data(), n, nullptr, nullptr);
  return r;
}

// A text as the reader writes it: line breaks, tabs and backslashes escaped.
std::string Escaped(const std::u16string& s) {
  std::string r;
  // Goes byte by byte, which is sound in UTF-8: the bytes of a longer sequence are all 0x80 or
  // above and never equal one of the escaped characters.
  for (char c : Utf8(s)) {
    if (c == '\n') r += "\\n";
    else if (c == '\r') r += "\\r";
    else if (c == '\t') r += "\\t";
    else if (c == '\\') r += "\\\\";
    else r += c;
  }
  return r;
}

// Lower-case hexadecimal without a prefix, the form in which handles go to the reader and in which
// its lines are compared; ReadWindows turns it back with base 16.
std::string Hex(HWND h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)));
  return buf;
}

// "key=value" fields separated by tabs.
Fields Parse(const std::string& line) {
  Fields f;
  size_t start = 0;
  // The test is <= so that an empty field after a last tab is still taken. For "a=1\tb", of size
  // 5, the first turn takes "a=1" and sets start to 4, the second takes "b" and sets start to 6,
  // which ends the loop.
  while (start <= line.size()) {
    size_t end = line.find('\t', start);
    if (end == std::string::npos) end = line.size();
    const std::string field = line.substr(start, end - start);
    const size_t eq = field.find('=');
    // A field without "=" becomes a key with an empty value, so bare words such as "end" or
    // "ready" are found by their key. Only the first "=" splits; later ones stay in the value. Of
    // two fields with the same key, the last one counts.
    f[field.substr(0, eq)] = eq == std::string::npos ? "" : field.substr(eq + 1);
    start = end + 1;
  }
  return f;
}

// The reader as a program of its own; its output, line by line.
class Reader {
 public:
  // Starts the reader with its output file as the first argument and args after it. The args are
  // widened character by character, which is right only for ASCII; the commands, hexadecimal
  // handles and numbers passed here are.
  explicit Reader(const std::string& args) {
    static std::atomic<int> runs{0};
    // The process id and a running number keep the files of parallel test processes and of
    // successive readers apart.
    out_ = std::filesystem::temp_directory_path() /
           ("mavek-reader-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs) + ".txt");
    // Must come before the start: lines left in an old file of this name could otherwise be taken
    // for this reader's.
    std::filesystem::remove(out_);
    const std::wstring exe = (BuildDir() / "screen_reader.exe").wstring();
    process_ = std::make_unique<Process>(L"\"" + exe + L"\" \"" + out_.wstring() + L"\" " +
                                         std::wstring(args.begin(), args.end()));
  }
  // The process object goes before its output file is removed. The removal takes an error code, so
  // a failure there does not throw out of the destructor.
  ~Reader() {
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove(out_, ignored);
  }
  bool Started() const { return process_->Started(); }
  // Serves the reader's calls until it has written a line with this field (and value).
  bool WaitForLine(const std::string& key, const std::string& value = "") {
    // Pumps messages instead of sleeping, because the reader's calls into our windows are answered
    // by this thread; if it blocked, the reader would wait for us while we wait for it. Each check
    // reads the file again. The result is false when 60 seconds pass without the line.
    return PumpUntil([&] { return Find(key, value) != nullptr; }, 60s);
  }
  // Loads the whole file anew and returns the first line that has the key and, unless value is
  // empty, that value. It replaces lines_, so an earlier result of Find or a reference into
  // Lines() must not be used after another call.
  const Fields* Find(const std::string& key, const std::string& value = "") {
    lines_.clear();
    for (const std::string& l : ReadLines(out_)) lines_.push_back(Parse(l));
    for (const Fields& f : lines_)
      if (f.count(key) && (value.empty() || f.at(key) == value)) return &f;
    return nullptr;
  }
  const std::vector<Fields>& Lines() const { return lines_; }
  // The events the reader saw of this kind.
  std::vector<Fields> Events(const std::string& kind) const {
    // Looks only at the lines loaded by the last Find or WaitForLine and does not read the file
    // itself. Wait for a line that comes after the wanted events before calling this.
    std::vector<Fields> r;
    for (const Fields& f : lines_)
      if (f.count("event") && f.at("event") == kind) r.push_back(f);
    return r;
  }

 private:
  std::filesystem::path out_;
  std::unique_ptr<Process> process_;
  std::vector<Fields> lines_;
};

// What the reader read of windows: for each, its object and its items in order.
struct Read {
  Fields object;
  std::vector<Fields> items;
};

// Reads all the windows with one run of the reader. An "object" line opens the record of a window,
// and the "item" lines after it belong to that window until the next "object" line. The windows
// must belong to the calling thread, which serves the reader while it waits.
std::map<HWND, Read> ReadWindows(const std::vector<HWND>& windows) {
  std::string args = "read";
  for (HWND h : windows) args.append(1, ' ').append(Hex(h));
  Reader reader(args);
  EXPECT_TRUE(reader.Started());
  EXPECT_TRUE(reader.WaitForLine("end"));
  std::map<HWND, Read> r;
  // Stays valid while more windows are added, since inserting into a std::map does not move its
  // elements.
  Read* current = nullptr;
  for (const Fields& f : reader.Lines()) {
    if (f.count("object")) {
      current = &r[reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(f.at("object"), nullptr, 16)))];
      current->object = f;
    } else if (f.count("item") && current) {
      current->items.push_back(f);
    }
  }
  return r;
}

// Runs the default action of an object (child 0) or an item, as a reader asks for it.
bool Act(HWND h, int child) {
  // Child numbers start at 1 for items, so the entry at index i is child i + 1. True means that
  // the reader reported the action as done; its effect in the program may come later, so callers
  // pump until they see it.
  Reader reader("act " + Hex(h) + " " + std::to_string(child));
  return reader.Started() && reader.WaitForLine("end") && reader.Find("acted");
}

std::string Role(long role) { return std::to_string(role); }

// The real desktop, except that links are only noted, not opened.
class NotingShell : public win32::Win32Desktop {
 public:
  void ShellExecuteA(WindowHandle, const std::string& file) override { opened.push_back(file); }
  std::vector<std::string> opened;
};

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<win32::Program>(win32::ProgramServices{desktop, dialogs, files}, std::nullopt);
    // Turns the closing of the main window into a flag that a test can wait for.
    main().OnClose = [this] { closed = true; };
    ShowWindow(main().hwnd(), SW_SHOW);
    Settle();
  }
  // Ends the program while the desktop, dialogs and files given to it still exist.
  void TearDown() override { program.reset(); }
  win32::MainWindow& main() { return program->Main(); }

  NotingShell desktop;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
  bool closed = false;
};

TEST_F(AccessibilityTest, EveryControlOfTheMainWindowReadsWithItsRoleNameAndValue) {
  win32::MainWindow& m = main();
  struct Case {
    HWND window;
    long role;
    std::string name;
    std::u16string value;
  };
  const std::vector<Case> cases = {
      {m.btnAddEvent.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Добавить", u""},
      {m.btnDeleteEvent.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Удалить", u""},
      {m.btnDeleteAll.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Очистить", u""},
      {m.btnSave.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Сохранить", u""},
      {m.btnLoad.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Загрузить", u""},
      {m.btnStart.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Старт", u""},
      {m.btnExit.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Выход", u""},
      {m.grboxAllEvents.hwnd(), ROLE_SYSTEM_GROUPING, "Возможные действия", u""},
      {m.lstAllEvents.hwnd(), ROLE_SYSTEM_LIST, "Возможные действия", u""},
      {m.grboxEventParams.hwnd(), ROLE_SYSTEM_GROUPING, "Параметры действия", u""},
      {m.lblSelectApp.hwnd(), ROLE_SYSTEM_STATICTEXT, "Выберите приложение", u""},
      {m.clstSelectApp.hwnd(), ROLE_SYSTEM_COMBOBOX, "Выберите приложение", m.clstSelectApp.Text()},
      {m.grboxQueue.hwnd(), ROLE_SYSTEM_GROUPING, "Последовательность действий", u""},
      {m.lstQueue.hwnd(), ROLE_SYSTEM_LIST, "Последовательность действий", u""},
      {m.grboxQueueParams.hwnd(), ROLE_SYSTEM_GROUPING, "Параметры очереди", u""},
      {m.txtRepeatCount.hwnd(), ROLE_SYSTEM_TEXT, "Повторить", u"1"},
      {m.txtAnywayPause.hwnd(), ROLE_SYSTEM_TEXT, "Пауза между событиями, мсек", u"100"},
      {m.txtXCoord.hwnd(), ROLE_SYSTEM_TEXT, "X:", u"0"},
      {m.txtYCoord.hwnd(), ROLE_SYSTEM_TEXT, "Y:", u"0"},
      {m.txtUserPause.hwnd(), ROLE_SYSTEM_TEXT, "Пауза, мсек:", u"1000"},
      {m.txtScroll.hwnd(), ROLE_SYSTEM_TEXT, "Прокрутить, линий", u"-3"},
      {m.txtKeybd.hwnd(), ROLE_SYSTEM_TEXT, "Клавиша/комбинация", m.txtKeybd.Text()},
      {m.txtKeybd.Label().hwnd(), ROLE_SYSTEM_STATICTEXT, "Клавиша/комбинация", u""},
  };
  m.lstAllEvents.SetItemIndex(ecRightClick);
  std::vector<HWND> windows;
  for (const Case& c : cases) windows.push_back(c.window);
  std::map<HWND, Read> read = ReadWindows(windows);

  for (const Case& c : cases) {
    SCOPED_TRACE(ClassOf(c.window) + L" " + TextOf(c.window));
    const Fields& o = read[c.window].object;
    EXPECT_EQ(o.count("none"), 0u);
    EXPECT_EQ(o.count("role") ? o.at("role") : "", Role(c.role));
    EXPECT_EQ(o.count("name") ? o.at("name") : "", c.name);
    EXPECT_EQ(o.count("value") ? o.at("value") : "", Utf8(c.value));
  }
  // A button's default action presses it.
  EXPECT_EQ(read[m.btnStart.hwnd()].object["action"], "Нажать");

  // The catalogue: its entries as items, the one at ItemIndex selected.
  const Read& catalogue = read[m.lstAllEvents.hwnd()];
  const int count = static_cast<int>(SendMessageW(m.lstAllEvents.hwnd(), LB_GETCOUNT, 0, 0));
  ASSERT_EQ(count, kEventCount);
  EXPECT_EQ(catalogue.object.at("children"), std::to_string(kEventCount));
  EXPECT_EQ(catalogue.object.at("selection"), "3");
  ASSERT_EQ(catalogue.items.size(), static_cast<size_t>(kEventCount));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    SendMessageW(m.lstAllEvents.hwnd(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    const Fields& item = catalogue.items[static_cast<size_t>(i)];
    EXPECT_EQ(item.at("role"), Role(ROLE_SYSTEM_LISTITEM));
    EXPECT_EQ(item.at("name"), Utf8(win32::U16(text))) << i;
    const long state = std::stol(item.at("state"), nullptr, 16);
    EXPECT_EQ((state & STATE_SYSTEM_SELECTED) != 0, i == 2) << i;
  }
  EXPECT_EQ(read[m.lstQueue.hwnd()].object.at("children"), "0");

  // The window list: the combo box's items as it holds them.
  const Read& apps = read[m.clstSelectApp.hwnd()];
  EXPECT_EQ(apps.object.at("children"), std::to_string(m.clstSelectApp.Count()));
  ASSERT_EQ(apps.items.size(), static_cast<size_t>(m.clstSelectApp.Count()));
  for (int i = 0; i < m.clstSelectApp.Count(); ++i) {
    wchar_t text[256] = {};
    SendMessageW(m.clstSelectApp.hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(apps.items[static_cast<size_t>(i)].at("name"), Utf8(win32::U16(text))) << i;
  }
}

TEST_F(AccessibilityTest, ADefaultActionPressesTheButtonAndChoosesTheEntry) {
  win32::MainWindow& m = main();
  ASSERT_TRUE(Act(m.btnExit.hwnd(), 0));
  EXPECT_TRUE(PumpUntil([&] { return closed; }));

  // An entry of the catalogue chosen as a click chooses it: its kind's panel shows.
  ASSERT_FALSE(m.pnlUserPause.Visible());
  // ecPause is an index from 0, the child number counts from 1.
  ASSERT_TRUE(Act(m.lstAllEvents.hwnd(), ecPause + 1));
  EXPECT_TRUE(PumpUntil([&] { return m.lstAllEvents.ItemIndex() == ecPause && m.pnlUserPause.Visible(); }));
}

TEST_F(AccessibilityTest, TheAboutBoxLinksReadAsLinksAndFollowThemselves) {
  win32::TfrmAbout& about = program->About();
  // The box is not shown in this test: its labels are read, and a link followed, while it is
  // hidden.
  std::map<HWND, Read> read =
      ReadWindows({about.Label1.hwnd(), about.Label3.hwnd(), about.Label4.hwnd(), about.Label2.hwnd()});
  struct Case {
    HWND window;
    long role;
    std::string name, action;
  };
  for (const Case& c : {Case{about.Label1.hwnd(), ROLE_SYSTEM_STATICTEXT, "Mavek 1.5", ""},
                        Case{about.Label3.hwnd(), ROLE_SYSTEM_LINK, "mavek.example.org", "Перейти"},
                        Case{about.Label4.hwnd(), ROLE_SYSTEM_LINK, "mavek@example.org", "Перейти"},
                        Case{about.Label2.hwnd(), ROLE_SYSTEM_STATICTEXT, "Автор: команда Mavek", ""}}) {
    SCOPED_TRACE(c.name);
    Fields& o = read[c.window].object;
    EXPECT_EQ(o["role"], Role(c.role));
    EXPECT_EQ(o["name"], c.name);
    EXPECT_EQ(o["action"], c.action);
  }
  ASSERT_TRUE(Act(about.Label3.hwnd(), 0));
  ASSERT_TRUE(PumpUntil([&] { return !desktop.opened.empty(); }));
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://mavek.example.org/"});
}

TEST_F(AccessibilityTest, TheHotKeysDialogReadsEachKeyWithItsNameAndCombination) {
  win32::HotKeysWindow dialog(main().hwnd(), dialogs);
  dialog.Handlers().Open({kDefaultPlayKey, 0}, nullptr);
  ShowWindow(dialog.hwnd(), SW_SHOWNA);
  Settle();
  struct Case {
    HWND window;
    long role;
    std::string name, value;
    bool checked;
  };
  const std::vector<Case> cases = {
      {dialog.txtPlayKey.hwnd(), ROLE_SYSTEM_TEXT, "Воспроизвести очередь", "Ctrl Shift Alt P", false},
      {dialog.chkNoPlayKey.hwnd(), ROLE_SYSTEM_CHECKBUTTON, "Без клавиши воспроизведения", "", false},
      {dialog.txtRecordKey.hwnd(), ROLE_SYSTEM_TEXT, "Начать запись", "Ctrl Shift Alt R", false},
      {dialog.chkNoRecordKey.hwnd(), ROLE_SYSTEM_CHECKBUTTON, "Без клавиши записи", "", true},
      {dialog.btnOK.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "OK", "", false},
      {dialog.btnCancel.hwnd(), ROLE_SYSTEM_PUSHBUTTON, "Отмена", "", false},
  };
  std::vector<HWND> windows;
  for (const Case& c : cases) windows.push_back(c.window);
  std::map<HWND, Read> read = ReadWindows(windows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fields& o = read[c.window].object;
    EXPECT_EQ(o.count("role") ? o.at("role") : "", Role(c.role));
    EXPECT_EQ(o.count("name") ? o.at("name") : "", c.name);
    EXPECT_EQ(o.count("value") ? o.at("value") : "", c.value);
    if (c.role == ROLE_SYSTEM_CHECKBUTTON) {
      EXPECT_EQ((std::stol(o.at("state"), nullptr, 16) & STATE_SYSTEM_CHECKED) != 0, c.checked);
    }
  }
  // The record key's field is greyed while its key is off.
  EXPECT_NE(std::stol(read[dialog.txtRecordKey.hwnd()].object.at("state"), nullptr, 16) & STATE_SYSTEM_UNAVAILABLE, 0);
}

TEST_F(AccessibilityTest, TheMessageDialogReadsAsADialogWithItsTextAndButtons) {
  // The leading line breaks make sure that the text reaches the reader escaped; unescaped, they
  // would split its line of fields.
  const std::u16string text = u"\n\rСохранить изменения?";
  auto dialog = win32::CreateFlatDialog(text, mkConfirmation, Buttons({btnYes, btnNo}), main().hwnd());
  // Shown without a modal loop and without activation, so this thread goes on and can serve the
  // reader from ReadWindows and Act.
  ShowWindow(dialog->hwnd(), SW_SHOWNA);
  Settle();
  std::map<HWND, Read> read = ReadWindows({dialog->hwnd()});
  const Read& d = read[dialog->hwnd()];
  EXPECT_EQ(d.object.at("role"), Role(ROLE_SYSTEM_DIALOG));
  EXPECT_EQ(d.object.at("name"), "Подтверждение");
  EXPECT_EQ(d.object.at("description"), Escaped(text));
  // The message text comes first, then the buttons in the order Yes, No. Both ASSERTs guard the
  // indexing below.
  ASSERT_EQ(d.object.at("children"), "3");
  ASSERT_EQ(d.items.size(), 3u);
  EXPECT_EQ(d.items[0].at("role"), Role(ROLE_SYSTEM_STATICTEXT));
  EXPECT_EQ(d.items[0].at("name"), Escaped(text));
  EXPECT_EQ(d.items[1].at("role"), Role(ROLE_SYSTEM_PUSHBUTTON));
  EXPECT_EQ(d.items[1].at("name"), "Да");
  EXPECT_EQ(d.items[2].at("name"), "Нет");
  EXPECT_EQ(d.items[2].at("action"), "Нажать");

  // Child 3 is items[2], the No button. Its action must end in the same result as a press: mrNo.
  ASSERT_TRUE(Act(dialog->hwnd(), 3));
  EXPECT_TRUE(PumpUntil([&] { return dialog->ModalResult() == mrNo; }));
}

// Rows "row N".
class Rows : public ui::ListSource {
 public:
  int Count() const override { return 5; }
  std::u16string Text(int index) const override {
    std::u16string s = u"row ";
    // Makes a single digit, which holds for the indexes 0 to 4 that Count() allows.
    s.push_back(static_cast<char16_t>(u'0' + index));
    return s;
  }
};

// A reader that follows this process's events sees the focus arrive in the list once, the
// clicked entry selected once, and a field's new value once, each read from its object.
TEST(AccessibleEventsTest, FocusSelectionAndValueEachReachTheReaderOnce) {
  HostForm form;
  Rows rows;
  win32::TFlatButton button(form.hwnd(), 1, RECT{10, 10, 90, 40}, u"Кнопка");
  win32::TFlatListBox list(form.hwnd(), 2, win32::Bounds{10, 50, 200, 2 + 5 * 16}, u"Строки");
  // The list takes its rows through this pointer; rows is declared before list and so outlives it.
  list.SetSource(&rows);
  win32::TLabeledEdit edit(form.hwnd(), 3, win32::Bounds{10, 170, 100, 20}, u"Поле", u"1");
  form.ShowInFront();
  // The focus starts on the button, before the reader watches, so that the click on the list is a
  // real change of focus and the only one the reader should see.
  button.SetFocus();
  Settle();

  Reader reader("watch " + std::to_string(GetCurrentProcessId()));
  ASSERT_TRUE(reader.Started());
  // Nothing may be clicked or changed before this line is there: an event raised before the reader
  // listens would be missing from its output.
  ASSERT_TRUE(reader.WaitForLine("ready"));
  const int rowHeight = list.RowHeight();
  // The middle of the row with index 2: with rows 16 high, y is 2 * 16 + 8 = 40.
  ClickAt(list.hwnd(), 20, 2 * rowHeight + rowHeight / 2);
  // Waits until the click has been handled, so that its focus and selection events are raised
  // before the value changes and before the closing mark.
  ASSERT_TRUE(PumpUntil([&] { return list.ItemIndex() == 2 && GetFocus() == list.hwnd(); }));
  edit.SetText(u"25");
  // The end of the step: everything raised before it has reached the reader with it.
  NotifyWinEvent(EVENT_OBJECT_HELPCHANGE, form.hwnd(), OBJID_CLIENT, CHILDID_SELF);
  ASSERT_TRUE(reader.WaitForLine("event", "mark"));

  // These lists come from the lines loaded while waiting for the mark. The sizes are compared with
  // exactly 1, so an event raised twice fails as well as one that is missing.
  const std::vector<Fields> focus = reader.Events("focus"), selection = reader.Events("selection");
  const std::vector<Fields> values = reader.Events("value");
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].at("window"), Hex(list.hwnd()));
  EXPECT_EQ(focus[0].at("role"), Role(ROLE_SYSTEM_LIST));
  EXPECT_EQ(focus[0].at("name"), "Строки");
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(selection[0].at("window"), Hex(list.hwnd()));
  // Index 2 in the list is child 3 for the reader, while the row's text still counts from 0.
  EXPECT_EQ(selection[0].at("child"), "3");
  EXPECT_EQ(selection[0].at("role"), Role(ROLE_SYSTEM_LISTITEM));
  EXPECT_EQ(selection[0].at("name"), "row 2");
  ASSERT_EQ(values.size(), 1u);
  // The event must name the edit field's own window, not that of its label, although the name read
  // from it is the label's text.
  EXPECT_EQ(values[0].at("window"), Hex(edit.hwnd()));
  EXPECT_EQ(values[0].at("role"), Role(ROLE_SYSTEM_TEXT));
  EXPECT_EQ(values[0].at("name"), "Поле");
  EXPECT_EQ(values[0].at("value"), "25");
}

}  // namespace
}  // namespace mavek::test

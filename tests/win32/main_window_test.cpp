// The main window as the program builds it, on the real desktop: its controls with their
// classes, texts and places, the start-up state, the list and combo messages, buttons,
// the halves, the splitter, the focus chain of the parameter check, and screenshots.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <memory>

#include "core/record/labels.h"
#include "core/queue/queue_file.h"
#include "platform/win32/clipboard_win32.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using win32::MainWindow;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<win32::Program>(win32::ProgramServices{desktop, dialogs, files}, std::nullopt);
    main().OnClose = [this] { closed = true; };
    ASSERT_TRUE(ShowInFront(main().hwnd()));
    ASSERT_TRUE(WaitOnScreen(main().pnlButtons.hwnd(), POINT{S(640), S(30)}, RGB(255, 255, 255)));
    Settle();
  }
  void TearDown() override { program.reset(); }
  MainWindow& main() { return program->Main(); }
  int S(int v) const { return MulDiv(v, program->Main().Dpi(), 96); }
  RECT Client() {
    RECT r{};
    GetClientRect(main().hwnd(), &r);
    return r;
  }
  int OuterWidth() {
    RECT r{};
    GetWindowRect(main().hwnd(), &r);
    return r.right - r.left;
  }
  void Resize(int outerWidth) {
    RECT r{};
    GetWindowRect(main().hwnd(), &r);
    SetWindowPos(main().hwnd(), nullptr, 0, 0, outerWidth, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
  }
  std::u16string TempQueue(const std::vector<TQueueEvent>& events) {
    auto path = std::filesystem::temp_directory_path() / ("mavek-main-" + std::to_string(GetCurrentProcessId()) + ".que");
    Queue q;
    for (auto& e : events) q.Append(std::make_unique<TQueueEvent>(e));
    const std::wstring w = path.wstring();
    const std::u16string p(w.begin(), w.end());
    WriteQueueFile(files, p, q);
    return p;
  }

  win32::Win32Desktop desktop;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
  // Set by the OnClose handler installed in SetUp.
  bool closed = false;
};

TEST_F(MainWindowTest, WindowIsTheDesignedSizeAndCentred) {
  RECT r{};
  GetWindowRect(main().hwnd(), &r);
  EXPECT_EQ(ClassOf(main().hwnd()), L"TfrmMain");
  EXPECT_EQ(TextOf(main().hwnd()), L"Mavek");
  if (main().Dpi() == 96) {
    EXPECT_EQ(r.right - r.left, 680);
    EXPECT_EQ(r.bottom - r.top, kMainHeight);
  }
  EXPECT_NEAR(r.left + (r.right - r.left) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(r.top + (r.bottom - r.top) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

// Every control: its class, text and place in its parent, at the monitor's density.
TEST_F(MainWindowTest, ControlsHaveTheirClassesTextsAndPlaces) {
  MainWindow& m = main();
  const RECT client = Client();
  const int half = OuterWidth() / 2;
  const int allWidth = client.right - half - S(6);
  struct Case {
    HWND hwnd;
    const wchar_t* cls;
    const wchar_t* text;
    RECT place;  // left, top, width, height; -1 where it follows the window
  } cases[] = {
      {m.pnlButtons.hwnd(), L"TPanel", L"", {0, 0, client.right, S(73)}},
      {m.btnAddEvent.hwnd(), L"TFlatButton", L"Добавить", {S(4), S(3), S(70), S(65)}},
      {m.btnDeleteEvent.hwnd(), L"TFlatButton", L"Удалить", {S(78), S(3), S(70), S(65)}},
      {m.btnDeleteAll.hwnd(), L"TFlatButton", L"Очистить", {S(152), S(3), S(70), S(65)}},
      {m.btnSave.hwnd(), L"TFlatButton", L"Сохранить", {S(226), S(3), S(70), S(65)}},
      {m.btnLoad.hwnd(), L"TFlatButton", L"Загрузить", {S(300), S(3), S(70), S(65)}},
      {m.btnStart.hwnd(), L"TFlatButton", L"Старт", {S(374), S(3), S(70), S(65)}},
      {m.btnExit.hwnd(), L"TFlatButton", L"Выход", {S(448), S(3), S(70), S(65)}},
      {m.btnRecord.hwnd(), L"TFlatButton", L"Запись", {S(522), S(3), S(70), S(65)}},
      {m.grboxAllEvents.hwnd(), L"TGroupBox", L" Возможные действия ", {0, S(73), allWidth, client.bottom - S(73)}},
      {m.FlatSplitter.hwnd(), L"TFlatSplitter", L"", {allWidth, S(73), S(6), client.bottom - S(73)}},
      {m.grboxQueue.hwnd(), L"TGroupBox", L" Последовательность действий ", {client.right - half, S(73), half, client.bottom - S(73)}},
      {m.lstAllEvents.hwnd(), L"TFlatListBox", L"Возможные действия", {-1, -1, -1, -1}},
      {m.grboxEventParams.hwnd(), L"TGroupBox", L" Параметры действия ", {-1, -1, -1, S(kParamsHeight)}},
      {m.lblSelectApp.hwnd(), L"TLabel", L"Выберите приложение", {S(8), 0, -1, S(14)}},
      {m.clstSelectApp.hwnd(), L"TFlatComboBox", L"", {S(8), S(18), S(169), S(22)}},
      {m.lstQueue.hwnd(), L"TFlatListBox", L"Последовательность действий", {-1, -1, -1, -1}},
      {m.grboxQueueParams.hwnd(), L"TGroupBox", L" Параметры очереди ", {-1, -1, -1, S(71)}},
      {m.txtRepeatCount.hwnd(), L"TLabeledEdit", L"1", {S(8), S(18), S(49), S(20)}},
      {m.txtRepeatCount.Label().hwnd(), L"TLabel", L"Повторить", {S(8), S(1), -1, S(14)}},
      {m.txtAnywayPause.hwnd(), L"TLabeledEdit", L"100", {S(80), S(18), S(49), S(20)}},
      {m.txtAnywayPause.Label().hwnd(), L"TLabel", L"Пауза между событиями, мсек", {S(80), S(1), -1, S(14)}},
      {m.txtXCoord.hwnd(), L"TLabeledEdit", L"0", {S(8), S(18), S(49), S(20)}},
      {m.txtXCoord.Label().hwnd(), L"TLabel", L"X: ", {S(8), S(1), -1, S(14)}},
      {m.txtYCoord.hwnd(), L"TLabeledEdit", L"0", {S(72), S(18), S(49), S(20)}},
      {m.txtYCoord.Label().hwnd(), L"TLabel", L"Y: ", {S(72), S(1), -1, S(14)}},
      {m.txtUserPause.hwnd(), L"TLabeledEdit", L"1000", {S(8), S(18), S(49), S(20)}},
      {m.txtUserPause.Label().hwnd(), L"TLabel", L"Пауза, мсек: ", {S(8), S(1), -1, S(14)}},
      {m.txtScroll.hwnd(), L"TLabeledEdit", L"-3", {S(8), S(18), S(49), S(20)}},
      {m.txtScroll.Label().hwnd(), L"TLabel", L"Прокрутить, линий", {S(8), S(1), -1, S(14)}},
      {m.txtKeybd.hwnd(), L"TLabeledEdit", L"", {S(8), S(18), S(121), S(20)}},
      {m.txtKeybd.Label().hwnd(), L"TLabel", L"Клавиша/комбинация", {S(8), S(1), -1, S(14)}},
      {m.lblWaitWindow.hwnd(), L"TLabel", L"Окно: заголовок, * — любые знаки", {S(8), 0, -1, S(14)}},
      {m.clstWaitWindow.hwnd(), L"TFlatComboBox", L"", {S(8), S(18), S(169), S(22)}},
      // Further right than designed where the pattern's label needs it (MainWindowLayout holds it).
      {m.txtWaitLimit.hwnd(), L"TLabeledEdit", L"10000", {-1, S(18), S(60), S(20)}},
      {m.txtWaitLimit.Label().hwnd(), L"TLabel", L"Срок, мсек", {-1, S(1), -1, S(14)}},
      {m.lblWaitState.hwnd(), L"TLabel", L"Ждать, пока окно", {S(8), S(40), -1, S(14)}},
      {m.clstWaitState.hwnd(), L"TFlatComboBox", L"появится", {S(8), S(58), S(100), S(22)}},
      {m.chkRelative.hwnd(), L"TCheckBox", L"Точки относительно окна", {S(120), S(58), S(170), S(20)}},
      {m.txtColourX.hwnd(), L"TLabeledEdit", L"0", {S(8), S(18), S(49), S(20)}},
      {m.txtColourX.Label().hwnd(), L"TLabel", L"X точки", {S(8), S(1), -1, S(14)}},
      {m.txtColourY.hwnd(), L"TLabeledEdit", L"0", {S(72), S(18), S(49), S(20)}},
      {m.txtColour.hwnd(), L"TLabeledEdit", L"#000000", {S(136), S(18), S(60), S(20)}},
      {m.txtColour.Label().hwnd(), L"TLabel", L"Цвет", {S(136), S(1), -1, S(14)}},
      {m.pnlSwatch.hwnd(), L"TPanel", L"", {S(204), S(18), S(20), S(20)}},
      {m.txtTolerance.hwnd(), L"TLabeledEdit", L"0", {S(8), S(58), S(49), S(20)}},
      {m.txtTolerance.Label().hwnd(), L"TLabel", L"Допуск", {S(8), S(41), -1, S(14)}},
      {m.txtColourLimit.hwnd(), L"TLabeledEdit", L"10000", {S(72), S(58), S(60), S(20)}},
      {m.txtColourLimit.Label().hwnd(), L"TLabel", L"Срок, мсек", {S(72), S(41), -1, S(14)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "control " << std::string(c.cls, c.cls + wcslen(c.cls)) << " #"
                                    << (&c - cases));
    EXPECT_EQ(ClassOf(c.hwnd), c.cls);
    EXPECT_EQ(TextOf(c.hwnd), c.text);
    const RECT p = PlaceOf(c.hwnd);
    const LONG want[4] = {c.place.left, c.place.top, c.place.right, c.place.bottom};
    const LONG got[4] = {p.left, p.top, p.right, p.bottom};
    for (int i = 0; i < 4; ++i) {
      if (want[i] >= 0) {
        EXPECT_EQ(got[i], want[i]) << "coordinate " << i;
      }
    }
  }
  // The parameter boxes stand at the bottom of their sides; the lists fill the rest.
  for (auto [box, list, side] : {std::tuple{m.grboxEventParams.hwnd(), m.lstAllEvents.hwnd(), m.grboxAllEvents.hwnd()},
                                  std::tuple{m.grboxQueueParams.hwnd(), m.lstQueue.hwnd(), m.grboxQueue.hwnd()}}) {
    RECT sideClient{};
    GetClientRect(side, &sideClient);
    const RECT b = PlaceOf(box), l = PlaceOf(list);
    EXPECT_EQ(b.top + b.bottom, sideClient.bottom - 1);
    EXPECT_EQ(l.top + l.bottom, b.top);
    EXPECT_EQ(l.right, sideClient.right - 2);
  }
}

// The parameter box holds three rows; the window is as much taller, so that the catalogue
// still shows every kind at the window's designed size.
TEST_F(MainWindowTest, CatalogueShowsEveryKindAtTheDesignedSize) {
  MainWindow& m = main();
  RECT list{};
  GetClientRect(m.lstAllEvents.hwnd(), &list);
  const LRESULT row = SendMessageW(m.lstAllEvents.hwnd(), LB_GETITEMHEIGHT, 0, 0);
  // The row height is the divisor below, so a zero has to stop the test here.
  ASSERT_GT(row, 0);
  // Integer division counts whole rows only: a 290-pixel list with 16-pixel rows shows 18, and the
  // 2 pixels left over do not count as a row.
  EXPECT_GE(list.bottom / row, kEventCount);
  // Both panels of the waits fill the box, below its caption.
  const RECT box = PlaceOf(m.grboxEventParams.hwnd());
  for (HWND panel : {m.pnlWaitWindow.hwnd(), m.pnlWaitColour.hwnd(), m.pnlMouse.hwnd()}) {
    const RECT p = PlaceOf(panel);
    EXPECT_GE(p.bottom, S(80)) << "height";
    EXPECT_LE(p.top + p.bottom, box.bottom);
  }
}

// Two panels are visible at once at the start, so which one the user sees depends on the stacking
// order, not on visibility alone.
TEST_F(MainWindowTest, PanelsAsTheWindowOpens) {
  MainWindow& m = main();
  EXPECT_TRUE(IsWindowVisible(m.pnlApps.hwnd()));
  EXPECT_TRUE(IsWindowVisible(m.pnlMouse.hwnd()));
  for (HWND h : {m.pnlUserPause.hwnd(), m.pnlScroll.hwnd(), m.pnlKeybd.hwnd(), m.pnlWaitWindow.hwnd(), m.pnlWaitColour.hwnd()})
    EXPECT_FALSE(IsWindowVisible(h));
  // pnlMouse in front of pnlApps, both filling the box.
  bool mouseFirst = false;
  // Walks the siblings from the top of the stacking order down and stops at pnlApps, so the flag
  // is set only if pnlMouse was met above it.
  for (HWND h = GetWindow(m.pnlApps.hwnd(), GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == m.pnlMouse.hwnd()) mouseFirst = true;
    if (h == m.pnlApps.hwnd()) break;
  }
  EXPECT_TRUE(mouseFirst);
  // The same fact by hit-testing: of the visible children at this point, the topmost has to be
  // pnlMouse. The hidden panels are passed over.
  EXPECT_EQ(ChildWindowFromPointEx(m.grboxEventParams.hwnd(), POINT{S(20), S(40)}, CWP_SKIPINVISIBLE),
            m.pnlMouse.hwnd());
  // White is the colour of a field without the focus; a focused one turns to the accent colour.
  EXPECT_EQ(m.txtXCoord.GetColor(), ui::kWhite);
}

TEST_F(MainWindowTest, StartUpState) {
  MainWindow& m = main();
  auto send = [](HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(h, msg, wp, lp); };
  EXPECT_EQ(send(m.lstAllEvents.hwnd(), LB_GETCOUNT), kEventCount);
  EXPECT_EQ(send(m.lstAllEvents.hwnd(), LB_GETCURSEL), 0);
  wchar_t text[80] = {};
  send(m.lstAllEvents.hwnd(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L" Переместить указатель");
  // Rows count from zero, and each text read here starts with a space that belongs to it.
  send(m.lstAllEvents.hwnd(), LB_GETTEXT, 17, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L" Восстановить программу");
  EXPECT_EQ(send(m.lstQueue.hwnd(), LB_GETCOUNT), 0);
  // The empty queue list answers 0, where a standard list box would answer LB_ERR. A selection of
  // 0 is therefore no proof that an entry exists; the count has to be looked at too.
  EXPECT_EQ(send(m.lstQueue.hwnd(), LB_GETCURSEL), 0);
  const ProgramValues& v = program->Values();
  EXPECT_EQ(v.RepeatCount, 1);
  EXPECT_EQ(v.AnywayPause, 100);
  EXPECT_EQ(v.UserPause, 1000);
  EXPECT_EQ(v.ScrollLines, -3);
  // Zero is what Windows returns when an atom cannot be made, so any other value means the hot key
  // has its identifier.
  EXPECT_NE(v.HotKeyAtom, 0u);
  // The window picker lists other programs' windows: our own never.
  for (int i = 0; i < m.clstSelectApp.Count(); ++i) EXPECT_NE(m.clstSelectApp.Object(i), reinterpret_cast<uint64_t>(m.hwnd()));
  // Starting without a command-line file must neither ask nor report anything.
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

// A queue file dropped from the shell loads as "Загрузить" loads it: the window accepts
// dropped files, and the dropped names are read from the shell's block.
TEST_F(MainWindowTest, DroppedQueueFileLoads) {
  MainWindow& m = main();
  EXPECT_TRUE(GetWindowLongW(m.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  const std::u16string path = TempQueue({{40, 50, ecMove, 0, " a"}, {320, 99, ecMove, 0, " b"}});
  // The block the shell hands over: DROPFILES, then the names, each ended by a zero, and a zero.
  const size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  // Zeroed memory supplies both closing zeros, so only the characters of the path are copied in. A
  // path of 10 characters takes (10 + 2) * 2 = 24 bytes after the header.
  HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  ASSERT_NE(drop, nullptr);
  // From here on `files` is the header of the block and hides the fixture's file system of the
  // same name, which TempQueue has already used.
  auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
  // pFiles is the offset of the names from the start of the block, and fWide marks them as 16-bit
  // text.
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  path.copy(reinterpret_cast<char16_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES)), path.size());
  GlobalUnlock(drop);
  SendMessageW(m.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);  // the window frees the block
  // SendMessageW returns only after the drop has been handled, so the count can be read without
  // pumping.
  EXPECT_EQ(SendMessageW(m.lstQueue.hwnd(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_TRUE(dialogs.errors.empty());
  std::filesystem::remove(std::filesystem::path(std::wstring(path.begin(), path.end())));
}

// BM_CLICK is how automation tools press a button, so these controls have to answer it although
// their class is not the system's. With an empty queue, each of the four commands shows its effect
// as exactly one message.
TEST_F(MainWindowTest, ButtonsAnswerBmClick) {
  MainWindow& m = main();
  struct Case {
    HWND button;
    std::u16string message;  // what the command says with an empty queue
  } cases[] = {
      {m.btnDeleteEvent.hwnd(), u"\n\rСписок пуст."},
      {m.btnDeleteAll.hwnd(), u"\n\rСписок пуст."},
      {m.btnSave.hwnd(), u"\n\rСписок пуст."},
      {m.btnStart.hwnd(), u"\n\rСписок пуст."},
  };
  for (const Case& c : cases) {
    // Cleared for each button, so that the count of one below belongs to this press alone.
    dialogs.calls.clear();
    SendMessageW(c.button, BM_CLICK, 0, 0);
    // On failure the length of the caption tells the button: 7, 8, 9 and 5 letters in the order of
    // the table.
    ASSERT_EQ(dialogs.calls.size(), 1u) << TextOf(c.button).size();
    EXPECT_EQ(dialogs.calls[0].text, c.message);
    EXPECT_EQ(GetFocus(), c.button);
  }
  EXPECT_FALSE(closed);
  SendMessageW(m.btnExit.hwnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(closed);
  // Reset so that the second close is proved by itself and not by the flag left from the exit
  // button.
  closed = false;
  SendMessageW(m.hwnd(), WM_CLOSE, 0, 0);  // the caption's close button: the same close query
  EXPECT_TRUE(closed);
}

// Start from its button plays the queue: a pointer move lands where the event says.
TEST_F(MainWindowTest, StartFromTheButtonPlaysTheQueue) {
  const std::u16string path = TempQueue({{123, 234, ecMove, 0, " move"}, {321, 99, ecMove, 0, " move"}});
  main().Handlers().LoadQueue(path);
  EXPECT_EQ(SendMessageW(main().lstQueue.hwnd(), LB_GETCOUNT, 0, 0), 2);
  // The pointer is read straight after this call, so the whole playback has to finish within the
  // handling of the click.
  SendMessageW(main().btnStart.hwnd(), BM_CLICK, 0, 0);
  POINT p{};
  GetCursorPos(&p);
  // Absolute input goes through 0..65535: a pixel may land one short.
  EXPECT_NEAR(p.x, 321, 1);
  EXPECT_NEAR(p.y, 99, 1);
  // The list's mark follows the playback and stays on the last entry, index 1 of two.
  EXPECT_EQ(SendMessageW(main().lstQueue.hwnd(), LB_GETCURSEL, 0, 0), 1);  // the last entry played
  EXPECT_TRUE(dialogs.calls.empty());
  std::filesystem::remove(std::filesystem::path(std::wstring(path.begin(), path.end())));
}

TEST_F(MainWindowTest, QueueSideKeepsHalfTheOuterWidth) {
  MINMAXINFO info{};
  SendMessageW(main().hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const int least = info.ptMinTrackSize.x;  // odd and even widths from the window's least up
  for (int width : {least + 1, least, least + 145, least + 44}) {
    Resize(width);
    EXPECT_EQ(main().grboxQueue.Width(), width / 2) << width;
    const RECT q = PlaceOf(main().grboxQueue.hwnd()), s = PlaceOf(main().FlatSplitter.hwnd());
    EXPECT_EQ(q.left + q.right, Client().right) << width;
    EXPECT_EQ(s.left + s.right, q.left) << width;
    EXPECT_EQ(PlaceOf(main().grboxAllEvents.hwnd()).right, s.left) << width;
  }
}

TEST_F(MainWindowTest, DraggedSplitterLastsUntilTheNextResize) {
  Resize(S(800));
  const int before = main().grboxQueue.Width();
  HWND splitter = main().FlatSplitter.hwnd();
  const POINT p = ScreenPoint(splitter, S(3), S(100));
  MouseAt(p, {MOUSEEVENTF_LEFTDOWN});
  ASSERT_TRUE(PumpUntil([&] { return GetCapture() == splitter; }));
  MouseAt(POINT{p.x - S(40), p.y}, {});
  ASSERT_TRUE(PumpUntil([&] { return main().grboxQueue.Width() == before + S(40); }));
  MouseAt(POINT{p.x - S(40), p.y}, {MOUSEEVENTF_LEFTUP});
  ASSERT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
  EXPECT_EQ(PlaceOf(splitter).left + S(6), PlaceOf(main().grboxQueue.hwnd()).left);
  Resize(S(800) + 2);
  EXPECT_EQ(main().grboxQueue.Width(), (S(800) + 2) / 2);
}

// Drags far past either end must stop at the minimum of 220 design pixels a side. The messages go
// straight to the splitter, so the real pointer is not moved.
TEST_F(MainWindowTest, SplitterKeepsBothSidesAtLeastTheMinimumSize) {
  Resize(S(700));
  HWND splitter = main().FlatSplitter.hwnd();
  for (int dx : {-600, 600}) {
    SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(S(3), S(10)));
    // Going left gives a negative x: 3 - 600 = -597 at 96 dpi. It travels in the low word and has
    // to be read back as signed; taken as unsigned it would be 64939.
    SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(S(3) + dx, S(10)));
    SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(S(3) + dx, S(10)));
    EXPECT_GE(main().grboxQueue.Width(), S(220)) << dx;
    EXPECT_GE(main().grboxAllEvents.Width(), S(220)) << dx;
  }
}

// "Скорость, %" keeps to the right edge of the queue's parameters: right of the pause
// field, wholly shown, however narrow the splitter makes the queue side.
TEST_F(MainWindowTest, SpeedFieldStaysReachableOnANarrowQueueSide) {
  MainWindow& m = main();
  Resize(S(850));  // room for the splitter to narrow the queue side
  HWND params = m.pnlQueueParams.hwnd(), splitter = m.FlatSplitter.hwnd();
  const auto inParams = [&](HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, params, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const int opened = m.grboxQueue.Width();
  for (int dx : {0, 600}) {  // as it opens, then with the queue side at its narrowest
    SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(S(3), S(10)));
    SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(S(3) + dx, S(10)));
    SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(S(3) + dx, S(10)));
    Settle();
    RECT area{};
    GetClientRect(params, &area);
    const RECT speed = inParams(m.txtSpeed.hwnd()), pause = inParams(m.txtAnywayPause.hwnd()),
               label = inParams(m.txtSpeed.Label().hwnd());
    SCOPED_TRACE(testing::Message() << "queue side " << m.grboxQueue.Width());
    EXPECT_TRUE(IsWindowVisible(m.txtSpeed.hwnd()));
    EXPECT_EQ(speed.right - speed.left, S(49));
    EXPECT_EQ(speed.bottom - speed.top, S(20));
    // The same margin as the first field's on the left, behind the field or its wider label.
    EXPECT_EQ(area.right - std::max(speed.right, label.right), S(8));
    EXPECT_EQ(label.left, speed.left);
    EXPECT_GT(speed.left, pause.right);
    EXPECT_EQ(TextOf(m.txtSpeed.hwnd()), L"100");
    EXPECT_EQ(TextOf(m.txtSpeed.Label().hwnd()), L"Скорость, %");
  }
  EXPECT_LT(m.grboxQueue.Width(), opened - S(50));
}

// A field that fails the check keeps the focus: a pressed button shows the message and
// runs no command.
TEST_F(MainWindowTest, FailedCheckKeepsTheFocusAndDropsTheCommand) {
  MainWindow& m = main();
  // Real clicks are used because the check hangs on the change of focus, which sent command
  // messages would not go through in the same way.
  ClickAt(m.txtXCoord.hwnd(), S(10), S(10));
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == m.txtXCoord.hwnd(); }));
  EXPECT_EQ(m.txtXCoord.GetColor(), ui::kAccent);
  m.txtXCoord.SetText(u"abc");
  // The press would move the focus out of the field, and that is when its text is checked.
  ClickAt(m.btnDeleteAll.hwnd(), S(35), S(30));
  ASSERT_TRUE(PumpUntil([&] { return !dialogs.calls.empty(); }));
  // Lets anything still on its way arrive, so that the count of one below also proves the command
  // stayed silent. Had it run, its message about the empty list would be a second call.
  Settle();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение параметра.");
  EXPECT_EQ(GetFocus(), m.txtXCoord.hwnd());
  EXPECT_TRUE(program->Values().ParamError);
  // Corrected, the same press runs the command.
  m.txtXCoord.SetText(u"5");
  dialogs.calls.clear();
  ClickAt(m.btnDeleteAll.hwnd(), S(35), S(30));
  ASSERT_TRUE(PumpUntil([&] { return !dialogs.calls.empty(); }));
  // The message about the empty queue is the trace that the command ran this time.
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rСписок пуст.");
  EXPECT_EQ(m.txtXCoord.GetColor(), ui::kWhite);
}

TEST_F(MainWindowTest, ClickInTheCatalogueShowsThePanelOfTheKind) {
  MainWindow& m = main();
  RECT r{};
  // The kind's value serves as the row number, so the order of the catalogue must match the values
  // of the kinds.
  SendMessageW(m.lstAllEvents.hwnd(), LB_GETITEMRECT, ecPause, reinterpret_cast<LPARAM>(&r));
  ClickAt(m.lstAllEvents.hwnd(), S(20), (r.top + r.bottom) / 2);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(m.pnlUserPause.hwnd()); }));
  EXPECT_EQ(SendMessageW(m.lstAllEvents.hwnd(), LB_GETCURSEL, 0, 0), ecPause);
  EXPECT_FALSE(IsWindowVisible(m.pnlMouse.hwnd()));
  // The focus goes on from the list to the first field of the panel just shown, so the user can
  // type the value at once.
  EXPECT_EQ(GetFocus(), m.txtUserPause.hwnd());
  EXPECT_EQ(m.txtUserPause.GetColor(), ui::kAccent);
}

// Under "Набрать текст" the field takes what the event holds, 44 characters, from a person's
// typing; a longer paste is refused whole, with a message that names the room.
TEST_F(MainWindowTest, TypedTextFieldTakesNoMoreThanTheEventHolds) {
  MainWindow& m = main();
  RECT r{};
  SendMessageW(m.lstAllEvents.hwnd(), LB_GETITEMRECT, ecTypeText, reinterpret_cast<LPARAM>(&r));
  ClickAt(m.lstAllEvents.hwnd(), S(20), (r.top + r.bottom) / 2);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == m.txtKeybd.hwnd(); }));
  const std::wstring typed = L"Пятьдесят два знака: абвгдеёжзийклмнопрстуфхцчшщъыэю";
  ASSERT_EQ(typed.size(), 52u);
  std::vector<INPUT> keys;
  for (wchar_t c : typed)
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = c;
      in.ki.dwFlags = KEYEVENTF_UNICODE | up;
      keys.push_back(in);
    }
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  EXPECT_TRUE(PumpUntil([&] { return TextOf(m.txtKeybd.hwnd()).size() >= 44; }));
  Settle();
  EXPECT_EQ(TextOf(m.txtKeybd.hwnd()), typed.substr(0, 44));

  win32::Win32Clipboard clipboard(m.hwnd());
  const auto paste = [&](const std::u16string& clip) {
    ASSERT_TRUE(clipboard.SetText(clip));
    SendMessageW(m.txtKeybd.hwnd(), EM_SETSEL, 0, -1);  // the whole text is replaced
    Chord({VK_CONTROL, 'V'});
    Settle();
  };
  paste(std::u16string(45, u'я'));
  ASSERT_TRUE(PumpUntil([&] { return !dialogs.calls.empty(); }));
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rТекст не вставлен: событие «Набрать текст» вмещает не больше 44 знаков.");
  EXPECT_EQ(TextOf(m.txtKeybd.hwnd()), typed.substr(0, 44));
  dialogs.calls.clear();
  paste(std::u16string(44, u'я'));
  EXPECT_TRUE(PumpUntil([&] { return TextOf(m.txtKeybd.hwnd()) == std::wstring(44, L'я'); }));
  EXPECT_TRUE(dialogs.calls.empty());
}

// A list click whose focus change the check refuses does nothing else, as a button press:
// one message, the focus stays in the visible field with the wrong value, its panel stays,
// and the catalogue's mark goes back.
TEST_F(MainWindowTest, RefusedCheckCancelsAListClick) {
  MainWindow& m = main();
  const auto rowMiddle = [&](int row) {
    RECT r{};
    SendMessageW(m.lstAllEvents.hwnd(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return static_cast<int>((r.top + r.bottom) / 2);
  };
  // Puts the focus in the X field the way a user does, through the catalogue, so the next click
  // has a field to leave.
  ClickAt(m.lstAllEvents.hwnd(), S(20), rowMiddle(ecMove));
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == m.txtXCoord.hwnd(); }));
  m.txtXCoord.SetText(u"abc");
  ClickAt(m.lstAllEvents.hwnd(), S(20), rowMiddle(ecPause));
  ASSERT_TRUE(PumpUntil([&] { return !dialogs.calls.empty(); }));
  // Waits for late messages, so that a second report or a late change of panel would be seen by
  // the checks below.
  Settle();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"\n\rНеверное значение параметра.");
  EXPECT_EQ(GetFocus(), m.txtXCoord.hwnd());
  EXPECT_TRUE(IsWindowVisible(m.pnlMouse.hwnd()));
  EXPECT_FALSE(IsWindowVisible(m.pnlUserPause.hwnd()));
  EXPECT_EQ(SendMessageW(m.lstAllEvents.hwnd(), LB_GETCURSEL, 0, 0), ecMove);
}

// Moved to a monitor of another density, the layout scales from its design, fonts too;
// and back.
TEST_F(MainWindowTest, DensityChangeScalesTheLayout) {
  MainWindow& m = main();
  const int base = m.Dpi(), other = base * 3 / 2;
  for (int dpi : {other, base}) {
    RECT r{};
    GetWindowRect(m.hwnd(), &r);
    const RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, m.Dpi()),
                         r.top + MulDiv(r.bottom - r.top, dpi, m.Dpi())};
    SendMessageW(m.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Settle();
    auto D = [&](int v) { return MulDiv(v, dpi, 96); };
    EXPECT_EQ(m.Dpi(), dpi);
    const RECT bar = PlaceOf(m.pnlButtons.hwnd()), start = PlaceOf(m.btnStart.hwnd()),
               combo = PlaceOf(m.clstSelectApp.hwnd()), pause = PlaceOf(m.txtAnywayPause.hwnd());
    EXPECT_EQ(bar.bottom, D(73)) << dpi;
    EXPECT_EQ(start.left, D(374)) << dpi;
    EXPECT_EQ(start.right, D(70)) << dpi;
    EXPECT_EQ(start.bottom, D(65)) << dpi;
    EXPECT_EQ(combo.right, D(169)) << dpi;
    EXPECT_EQ(combo.bottom, D(22)) << dpi;
    EXPECT_EQ(pause.left, D(80)) << dpi;
    EXPECT_EQ(pause.bottom, D(20)) << dpi;
    EXPECT_EQ(PlaceOf(m.grboxEventParams.hwnd()).bottom, D(kParamsHeight)) << dpi;
    EXPECT_EQ(PlaceOf(m.grboxQueueParams.hwnd()).bottom, D(71)) << dpi;
    EXPECT_EQ(m.grboxQueue.Width(), OuterWidth() / 2) << dpi;
    EXPECT_EQ(SendMessageW(m.lstQueue.hwnd(), LB_GETITEMHEIGHT, 0, 0), D(16)) << dpi;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(m.txtXCoord.hwnd(), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, MulDiv(-11, dpi, 96)) << dpi;
  }
}

// The creation sequence with a command-line argument: the file is loaded and played before
// the window is first shown; an error goes to the error box and the start goes on.
TEST(CommandLineRun, LoadsAndPlaysBeforeTheWindowShows) {
  // Does not use the fixture, which starts without an argument and shows the window. Here each
  // case builds its own program and looks at it before anything is shown.
  win32::Win32Desktop desktop;
  win32::Win32FileSystem files;
  const auto dir = std::filesystem::temp_directory_path();
  // A missing file is an error of loading and leaves the playback silent; an empty one loads well,
  // and then the playback reports the empty list. The two outcomes arrive through different
  // dialogs, so they are counted apart.
  struct Case {
    const char* what;
    std::optional<std::vector<TQueueEvent>> file;  // none: the file is missing
    int entries;
    size_t errors;
    std::vector<std::u16string> messages;
  } cases[] = {
      {"missing file", std::nullopt, 0, 1, {}},
      {"empty file", std::vector<TQueueEvent>{}, 0, 0, {u"\n\rСписок пуст."}},
      {"two moves", std::vector<TQueueEvent>{{40, 50, ecMove, 0, " a"}, {320, 99, ecMove, 0, " b"}}, 2, 0, {}},
  };
  for (const Case& c : cases) {
    const auto path = dir / ("mavek-cmdline-" + std::to_string(GetCurrentProcessId()) + ".que");
    // The cases share one name, so a leftover must go first, or the missing-file case would find a
    // file. Removing a file that is not there does no harm.
    std::filesystem::remove(path);
    const std::wstring w = path.wstring();
    const std::u16string arg(w.begin(), w.end());
    // An empty vector still writes a file, one without entries; only nullopt leaves the file out.
    if (c.file) {
      Queue q;
      for (auto& e : *c.file) q.Append(std::make_unique<TQueueEvent>(e));
      WriteQueueFile(files, arg, q);
    }
    FakeDialogs dialogs;
    // Loading and playing happen within the constructor: all that follows is read without pumping
    // a single message.
    win32::Program program({desktop, dialogs, files}, arg);
    MainWindow& m = program.Main();
    EXPECT_FALSE(IsWindowVisible(m.hwnd())) << c.what;
    EXPECT_EQ(SendMessageW(m.lstQueue.hwnd(), LB_GETCOUNT, 0, 0), c.entries) << c.what;
    EXPECT_EQ(dialogs.errors.size(), c.errors) << c.what;
    std::vector<std::u16string> messages;
    for (auto& call : dialogs.calls) messages.push_back(call.text);
    EXPECT_EQ(messages, c.messages) << c.what;
    if (c.entries > 0) {
      POINT p{};
      GetCursorPos(&p);
      EXPECT_NEAR(p.x, 320, 1) << c.what;
      EXPECT_NEAR(p.y, 99, 1) << c.what;
      EXPECT_EQ(SendMessageW(m.lstQueue.hwnd(), LB_GETCURSEL, 0, 0), c.entries - 1) << c.what;  // the last played
      // A queue just loaded counts as saved, since it matches its file.
      EXPECT_TRUE(program.Values().QueueSaved) << c.what;
    }
    EXPECT_FALSE(IsWindowVisible(program.About().hwnd())) << c.what;
    std::filesystem::remove(path);
  }
}

// Screen readers name a field by the label just before it.
TEST_F(MainWindowTest, LabelsStandJustBeforeTheirFields) {
  MainWindow& m = main();
  EXPECT_EQ(GetWindow(m.lblSelectApp.hwnd(), GW_HWNDNEXT), m.clstSelectApp.hwnd());
  for (win32::TLabeledEdit* e : {&m.txtRepeatCount, &m.txtAnywayPause, &m.txtXCoord, &m.txtYCoord, &m.txtUserPause,
                                 &m.txtScroll, &m.txtKeybd})
    EXPECT_EQ(GetWindow(e->Label().hwnd(), GW_HWNDNEXT), e->hwnd()) << TextOf(e->Label().hwnd()).size();
}

// What the window looks like: the focused field and the pressed button on the accent
// colour, the halves, and text in every caption. The shots stay in the build folder.
TEST_F(MainWindowTest, Screenshots) {
  MainWindow& m = main();
  const std::string dpi = std::to_string(m.Dpi());
  const COLORREF accent = win32::Rgb(ui::kAccent);
  // Gives a control's place relative to the window's outer corner, frame included, which is where
  // the screenshot's pixels start.
  auto inWindow = [&](HWND h) {
    RECT r{}, w{};
    GetWindowRect(h, &r);
    GetWindowRect(m.hwnd(), &w);
    OffsetRect(&r, -w.left, -w.top);
    return r;
  };
  // A small queue, its first entry current.
  const std::u16string path = TempQueue({{100, 200, ecMove, 0, MakeCaption(ecMove, "")},
                                         {100, 200, ecLeftClick, 0, MakeCaption(ecLeftClick, "")},
                                         {0, 0, ecTypeText, 0, MakeCaption(ecTypeText, "\xcf\xf0\xe8\xe2\xe5\xf2")},
                                         {0, 0, ecKeys, 0x143, MakeCaption(ecKeys, "Ctrl C")},
                                         {0, 0, ecPause, 1000, MakeCaption(ecPause, "")}});
  m.Handlers().LoadQueue(path);
  // The queue is in memory by now, so the file can go before any later check ends the test early.
  std::filesystem::remove(std::filesystem::path(std::wstring(path.begin(), path.end())));
  ClickAt(m.txtAnywayPause.hwnd(), S(10), S(10));
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == m.txtAnywayPause.hwnd(); }));
  const RECT field = inWindow(m.txtAnywayPause.hwnd());
  Shot shot;
  // The screen shows the window once the field's accent is there.
  ASSERT_TRUE(PumpUntil([&] {
    shot = ShootWindow(m.hwnd());
    // A third is enough, as text and border cover part of the field: of 49 * 20 = 980 pixels at 96
    // dpi, more than 326 must have the accent colour.
    return shot.Count(accent, field) > (field.right - field.left) * (field.bottom - field.top) / 3;
  }));
  SaveShot(shot, "main-" + dpi);
  // Only the field with the focus may carry the accent colour.
  EXPECT_EQ(shot.Count(accent, inWindow(m.txtRepeatCount.hwnd())), 0);
  // Captions and labels hold dark text pixels.
  for (HWND h : {m.grboxAllEvents.hwnd(), m.grboxQueue.hwnd(), m.txtRepeatCount.Label().hwnd(),
                 m.txtAnywayPause.Label().hwnd(), m.txtXCoord.Label().hwnd(), m.btnSave.hwnd(), m.btnLoad.hwnd()}) {
    RECT r = inWindow(h);
    // For the two group boxes only the caption strip is counted; the text of the lists inside
    // would otherwise hide a missing caption.
    if (h == m.grboxAllEvents.hwnd() || h == m.grboxQueue.hwnd()) r.bottom = r.top + S(12);
    EXPECT_GT(shot.Count(RGB(0, 0, 0), r), 10) << TextOf(h).size();
  }
  // The splitter stands in the middle of the outer width.
  const RECT split = inWindow(m.FlatSplitter.hwnd());
  // The window's right frame cancels out, leaving the distance from the splitter's right edge to
  // the queue side's right edge. With a width of 680, a splitter ending at 332 and a queue side
  // ending at 672: 680 - 332 - 8 = 340.
  EXPECT_EQ(shot.width - split.right - (shot.width - inWindow(m.grboxQueue.hwnd()).right), OuterWidth() / 2);

  // A button held down: pressed, on the accent colour.
  const POINT p = ScreenPoint(m.btnLoad.hwnd(), S(35), S(30));
  MouseAt(p, {MOUSEEVENTF_LEFTDOWN});
  ASSERT_TRUE(PumpUntil([&] { return m.btnLoad.Down(); }));
  const RECT button = inWindow(m.btnLoad.hwnd());
  ASSERT_TRUE(PumpUntil([&] {
    shot = ShootWindow(m.hwnd());
    return shot.Count(accent, button) > (button.right - button.left) * (button.bottom - button.top) / 3;
  }));
  SaveShot(shot, "main-pressed-" + dpi);
  EXPECT_EQ(shot.Count(accent, inWindow(m.btnSave.hwnd())), 0);
  // Released away from the button: no command.
  MouseAt(POINT{p.x, p.y + S(200)}, {MOUSEEVENTF_LEFTUP});
  // Waits until the button is up and the capture is gone, so that no held mouse button carries
  // over into the next test.
  ASSERT_TRUE(PumpUntil([&] { return !m.btnLoad.Down() && GetCapture() == nullptr; }));
}

}  // namespace
}  // namespace mavek::test

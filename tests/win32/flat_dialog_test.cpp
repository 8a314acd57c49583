// The message dialog built for real: layout from the real font, children, titles, answers of
// buttons and of closing, keys that do nothing, the disabled owner; the file dialogs.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "program/dialogs_win32.h"
#include "program/flat_dialog.h"
#include "text_ink.h"
#include "window_testing.h"
#include "ui/dialogs/dialog_tables.h"

namespace mavek {
namespace {

using namespace win32;
using Clock = std::chrono::steady_clock;

// Text beyond 1023 characters is cut by the buffer.
std::u16string TextOf(HWND w) {
  wchar_t buf[1024] = {};
  GetWindowTextW(w, buf, 1024);
  return U16(buf);
}

std::u16string ClassOf(HWND w) {
  wchar_t buf[64] = {};
  GetClassNameW(w, buf, 64);
  return U16(buf);
}

// GetWindowRect answers in screen coordinates. Passing the rectangle as two points moves both
// corners into the parent's client area, where the layout counts from.
LayoutRect BoundsInParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Steps run one at a time from a thread timer inside whatever modal loop is running. A timer
// message comes only when no posted message waits, so what a step posts is handled before the
// next step. A step answers false to be tried again at the next tick. Past the deadline the
// remaining steps are dropped and the thread's dialogs are closed, so a fault fails, not hangs.
class Script {
 public:
  using Step = std::function<bool()>;
  // The timer belongs to the thread, not to a window, so any loop that dispatches messages runs
  // the steps, the system's own dialogs included. A script must be made before the modal call,
  // which does not return until the dialog ends.
  explicit Script(std::vector<Step> steps, std::chrono::seconds limit = std::chrono::seconds(60))
      : steps_(steps.begin(), steps.end()), deadline_(Clock::now() + limit) {
    // A timer callback gets no pointer of ours, so the running script is kept in a static. When a
    // test holds two scripts, both timers drive the later one.
    current_ = this;
    // Without a window the system picks the timer's id, which KillTimer needs later.
    timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Tick);
  }
  ~Script() {
    KillTimer(nullptr, timer_);
    // A timer message already in the queue then finds no script and does nothing.
    current_ = nullptr;
  }
  bool timedOut = false;
  // Also true after a timeout, which clears the steps, so timedOut has to be checked as well.
  bool done() const { return steps_.empty(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* s = current_;
    if (!s || s->steps_.empty()) return;
    if (Clock::now() > s->deadline_) {
      s->timedOut = true;
      s->steps_.clear();
      // PostMessageW answers nonzero on success, which also tells the enumeration to go on to the
      // next window.
      EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM) { return PostMessageW(w, WM_CLOSE, 0, 0); }, 0);
      return;
    }
    // The step leaves the queue only after it returns. One that ran a message loop itself would be
    // entered again at the next tick, so steps post the messages that may open or end a dialog.
    if (s->steps_.front()()) s->steps_.pop_front();
  }
  static inline Script* current_ = nullptr;
  std::deque<Step> steps_;
  Clock::time_point deadline_;
  UINT_PTR timer_;
};

// The target is a function because the window is looked up when the step runs, not when the script
// is written.
Script::Step Post(std::function<HWND()> target, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  return [=] {
    PostMessageW(target(), msg, wp, lp);
    return true;
  };
}

// The keys go to whatever has the focus at that moment, the form or a button, as real typing
// would.
Script::Step Keys(WPARAM key) {
  return [=] {
    HWND f = GetFocus();
    PostMessageW(f, WM_KEYDOWN, key, 1);
    // Repeat count 1, with the two top bits that mark a key that was down and is now released.
    PostMessageW(f, WM_KEYUP, key, 0xC0000001);
    return true;
  };
}

const std::u16string kTwoLines = u"\n\rВ очереди находятся операции с окнами. Сохранить?";

// Children in creation order: class and text.
std::vector<std::pair<std::u16string, std::u16string>> Children(HWND parent) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM lp) {
        // lp carries the address of out. decltype only names the type, so the lambda captures
        // nothing and still converts to a plain callback.
        reinterpret_cast<decltype(out)*>(lp)->push_back({ClassOf(w), TextOf(w)});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

struct BuildCase {
  const char* name;
  std::u16string text;
  MessageKind kind;
  // A set of bits, one for each button number; 0 means no buttons.
  DialogButtons buttons;
};

// googletest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class DialogBuild : public ::testing::TestWithParam<BuildCase> {};

// Builds the dialog, then repeats the measuring with the same font, feeds the results to the
// layout function and compares each real window with the place computed for it.
TEST_P(DialogBuild, MatchesTheLayoutOfTheRealFont) {
  const BuildCase& c = GetParam();
  // The dialog is built before anything is measured here, because the check of the caption cache
  // below reads what the building left in it.
  auto d = CreateFlatDialog(c.text, c.kind, c.buttons);
  ASSERT_TRUE(d->hwnd());

  // What the layout must be, from the font measured here.
  ScopedFont font = CreateFormFont();
  FlatDialogMetrics m;
  {
    ScopedGetDC dc(nullptr);
    ScopedSelect sel(dc, font.get());
    m.charSize = AverageCharSize(dc);
    const SIZE measured = MeasureMessage(dc, c.text);
    m.textWidth = measured.cx, m.textHeight = measured.cy;
    for (int bit = 0; bit < kDialogButtonCount; ++bit) {
      // Captions of absent buttons are skipped, as this dialog had no need to measure them.
      if (!(c.buttons & (1u << bit))) continue;
      RECT cr{0, 0, 0, 0};
      DrawTextW(dc, W(ButtonCaptions[bit]), -1, &cr, DT_CALCRECT | DT_SINGLELINE);
      // The cache holds the caption's drawn width plus 8 pixels: 30 measured is stored as 38.
      EXPECT_EQ(CaptionWidthCache.Entry(bit), cr.right + 8) << ButtonNames[bit];
    }
  }
  m.buttons = c.buttons;
  m.hasIcon = c.kind != mkCustom;
  // The layout works on a copy, so this check leaves the shared cache unchanged. The callback's
  // 1000 would show up as a mismatch if it were used in place of a cached width.
  CaptionWidths copy = CaptionWidthCache;
  const FlatDialogLayout want = LayOutFlatDialog(m, copy, [](const std::u16string&) { return 1000; });

  RECT client;
  GetClientRect(d->hwnd(), &client);
  EXPECT_EQ(client.right, want.clientWidth);
  EXPECT_EQ(client.bottom, want.clientHeight);
  RECT outer;
  GetWindowRect(d->hwnd(), &outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  // Both halves are rounded down separately, which can differ by a pixel from halving the
  // difference: a screen of 1366 and a width of 301 give 683 - 150 = 533, not 532.
  EXPECT_EQ(outer.left, GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2);
  EXPECT_EQ(outer.top, GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2);
  EXPECT_EQ(TextOf(d->hwnd()), DialogTitle(c.kind));
  EXPECT_EQ(ClassOf(d->hwnd()), u"TForm");
  // Creating the dialog does not show it; that is left to ShowModal.
  EXPECT_FALSE(IsWindowVisible(d->hwnd()));

  // Filled in step with the checks below, in the order in which the children should have been
  // created.
  std::vector<std::pair<std::u16string, std::u16string>> kids;
  if (m.hasIcon) {
    HWND image = d->Child("Image");
    ASSERT_TRUE(image);
    EXPECT_EQ(BoundsInParent(image), want.icon);
    // System icons are shared, so loading one again gives the same handle and handles can be
    // compared.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(image, STM_GETICON, 0, 0)),
              LoadIconW(nullptr, MAKEINTRESOURCEW(KindIcons[c.kind])));
    kids.push_back({u"Static", u""});
  } else {
    EXPECT_FALSE(d->Child("Image"));
  }
  HWND message = d->Child("Message");
  ASSERT_TRUE(message);
  // The message's window also takes the right margin, where the edges of its glyphs may reach.
  LayoutRect window = want.label;
  window.width += want.horzMargin;
  EXPECT_EQ(BoundsInParent(message), window);
  // This rectangle is relative to the message's own window, so it starts at 0, 0 and leaves out
  // the margin added above.
  const RECT text = d->MessageTextRect();
  EXPECT_EQ((LayoutRect{text.left, text.top, text.right - text.left, text.bottom - text.top}),
            (LayoutRect{0, 0, want.label.width, want.label.height}));
  kids.push_back({u"Static", c.text});
  for (const DialogButtonPlace& p : want.buttons) {
    HWND b = d->Child(p.name);
    ASSERT_TRUE(b) << p.name;
    EXPECT_EQ(BoundsInParent(b), p.bounds) << p.name;
    EXPECT_EQ(d->Button(p.bit)->ModalResult(), p.modalResult);
    kids.push_back({u"TFlatButton", p.caption});
  }
  EXPECT_EQ(Children(d->hwnd()), kids);  // creation order: image, message, buttons by bit
}

// Between them the cases cover one line and wrapped text, with and without an icon, and from no
// buttons to bits 0 to 10 all set.
const BuildCase kBuildCases[] = {
    {"ConfirmationYesNoCancel", kTwoLines, mkConfirmation, Buttons({btnCancel, btnNo, btnYes})},
    {"WarningOk", u"\n\rСписок пуст.", mkWarning, Buttons({btnOK})},
    {"ErrorWrapsAtHalfTheScreen",
     u"\n\rНеверное значение параметра. Длинный текст, который не помещается в одну строку на половине ширины "
     u"экрана и потому переносится между словами, а потом ещё раз, и ещё раз, пока не кончится.",
     mkError, Buttons({btnOK})},
    {"InformationWideCaption", u"\n\rИнформация", mkInformation, Buttons({btnIgnore, btnHelp, btnAbort})},
    {"CustomWithoutButtons", u"Коротко", mkCustom, 0},
    {"EveryButton", u"\n\rВсе кнопки", mkWarning, 0x07FF},
};

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DialogBuild, ::testing::ValuesIn(kBuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlatDialog, WordWiderThanHalfTheScreenWidensTheDialog) {
  // 400 letters without a space offer no place to break, so wrapping cannot bring the line under
  // half the screen.
  auto d = CreateFlatDialog(u"\n\r" + std::u16string(400, u'Ж'), mkError, Buttons({btnOK}));
  RECT client;
  GetClientRect(d->hwnd(), &client);
  EXPECT_GT(client.right, GetSystemMetrics(SM_CXSCREEN) / 2);
}

// The message shows whole: every pixel of its text, drawn as the label draws it, falls within
// the label, and an "&" is a character. The shots stay in the build folder.
TEST(FlatDialog, MessageShowsWhole) {
  const std::u16string texts[] = {
      u"\n\r В очереди находятся операции с окнами. После загрузки окно, которого уже нет, ищется по "
      u"заголовку. Сохранить?",
      u"\n\rВ очереди есть не сохраненные данные. Сохранить?",
      u"\n\rНе дождались окна «Безымянный — Блокнот» (1 с)",
      u"\n\rНе дождались цвета #FF8000 (300, 17)",
      u"\n\rНе удалось открыть «Tom & Jerry.que»",
  };
  for (size_t i = 0; i < std::size(texts); ++i) {
    const std::u16string& text = texts[i];
    SCOPED_TRACE(testing::Message() << "text #" << i);
    auto d = CreateFlatDialog(text, mkWarning, Buttons({btnYes, btnNo}));
    HWND message = d->Child("Message");
    RECT room{};
    GetClientRect(message, &room);
    // The font is asked from the control, so the expected ink is measured with the one it draws
    // in.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(message, WM_GETFONT, 0, 0));
    const RECT at = d->MessageTextRect();
    RECT ink = test::TextInk(font, W(text), kMessageFormat, at.right - at.left);
    // The ink is measured from the text's own corner and then moved to where the text stands in
    // the window.
    OffsetRect(&ink, at.left, at.top);
    EXPECT_GE(ink.left, 0);
    EXPECT_LE(ink.right, room.right);
    EXPECT_LE(ink.bottom, room.bottom);
    // The screen shows just that: the same box of text pixels, so nothing is cut and every
    // character is drawn, the "&" too, which a mnemonic would take.
    ShowWindow(d->hwnd(), SW_SHOWNA);
    RECT shown{};
    test::Shot shot;
    // Painting comes through messages, so the shot is repeated until the boxes agree. If they do
    // not, the checks after it tell which edge is off.
    EXPECT_TRUE(test::PumpUntil([&] {
      shot = test::ShootWindow(message);
      shown = shot.Box(GetSysColor(COLOR_WINDOW));
      return EqualRect(&shown, &ink) != 0;
    }));
    EXPECT_EQ(shown.left, ink.left);
    EXPECT_EQ(shown.right, ink.right);
    EXPECT_EQ(shown.bottom, ink.bottom);
    // The scale is part of the name, so runs at different scales keep separate pictures.
    test::SaveShot(test::ShootWindow(d->hwnd()), "dialog-" + std::to_string(i) + "-" + std::to_string(d->Dpi()));
  }
}

TEST(FlatDialog, AverageCharSizeOfTheFormFont) {
  ScopedFont font = CreateFormFont();
  ScopedGetDC dc(nullptr);
  ScopedSelect sel(dc, font.get());
  SIZE extent{};
  GetTextExtentPoint32W(dc, W(kAverageCharSample), 52, &extent);
  const CharSize s = AverageCharSize(dc);
  // The sample has 52 characters and the division drops the remainder: a width of 363 gives 6,
  // while 364 gives 7.
  EXPECT_EQ(s.X, extent.cx / 52);
  EXPECT_EQ(s.Y, extent.cy);
  EXPECT_GT(s.X, 0);
  // Goes into the test report, since the numbers depend on the machine's font and scale.
  RecordProperty("AverageCharSize", std::to_string(s.X) + "x" + std::to_string(s.Y) + " at " +
                                        std::to_string(GetDeviceCaps(dc, LOGPIXELSY)) + " dpi");
}

// How each answer comes about; steps run inside the modal run.
struct AnswerCase {
  const char* name;
  DialogButtons buttons;
  // A function, because the steps need the dialog's windows and each test makes its own dialog.
  std::function<std::vector<Script::Step>(FlatDialog&)> steps;
  int result;
  int helpClicks;
};

// Holds a reference, so the dialog must outlive the script; the tests declare the dialog first for
// that reason.
std::function<HWND()> ChildOf(FlatDialog& d, const char* name) {
  return [&d, name] { return d.Child(name); };
}

std::function<HWND()> FormOf(FlatDialog& d) {
  return [&d] { return d.hwnd(); };
}

const DialogButtons kWithHelp = Buttons({btnYes, btnNo, btnHelp});

const AnswerCase kAnswerCases[] = {
    {"YesAnswers6", kWithHelp, [](FlatDialog& d) -> std::vector<Script::Step> {
       return {Post(ChildOf(d, "btnYes"), BM_CLICK)};
     }, mrYes, 0},
    {"HelpStaysOpenThenCloseAnswers2", kWithHelp, [](FlatDialog& d) -> std::vector<Script::Step> {
       // Help does not end the run, so the close that follows gives the answer, and the click is
       // counted once.
       return {Post(ChildOf(d, "btnHelp"), BM_CLICK), Post(FormOf(d), WM_CLOSE)};
     }, mrCancel, 1},
    {"CloseBoxWithYesNoAnswers2", Buttons({btnYes, btnNo}), [](FlatDialog& d) -> std::vector<Script::Step> {
       // The close box sends this command, which the default handling turns into WM_CLOSE.
       return {Post(FormOf(d), WM_SYSCOMMAND, SC_CLOSE)};
     }, mrCancel, 0},
    {"NoButtonsOnlyClosingAnswers", 0, [](FlatDialog& d) -> std::vector<Script::Step> {
       // Had Esc closed the dialog, the result would be mrCancel too; the step left over in the
       // script is what would give it away.
       return {Keys(VK_RETURN), Keys(VK_ESCAPE), Post(FormOf(d), WM_CLOSE)};
     }, mrCancel, 0},
    {"EnterAndEscOnTheFormDoNothing", kWithHelp, [](FlatDialog& d) -> std::vector<Script::Step> {
       return {Keys(VK_RETURN), Keys(VK_ESCAPE), Post(ChildOf(d, "btnNo"), BM_CLICK)};
     }, mrNo, 0},
    {"EnterAndEscOnAButtonDoNothing", kWithHelp, [](FlatDialog& d) -> std::vector<Script::Step> {
       // The click moves the focus to the Help button, so the keys land on it. A count of 1 shows
       // that Enter did not click it a second time.
       return {Post(ChildOf(d, "btnHelp"), BM_CLICK), Keys(VK_RETURN), Keys(VK_ESCAPE),
               Post(ChildOf(d, "btnYes"), BM_CLICK)};
     }, mrYes, 1},
    {"SpaceClicksTheFocusedButton", kWithHelp, [](FlatDialog& d) -> std::vector<Script::Step> {
       // One click comes from the message and one from the space bar, hence 2.
       return {Post(ChildOf(d, "btnHelp"), BM_CLICK), Keys(VK_SPACE), Post(ChildOf(d, "btnNo"), BM_CLICK)};
     }, mrNo, 2},
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class DialogAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DialogAnswer, ResultOfTheRun) {
  const AnswerCase& c = GetParam();
  auto d = CreateFlatDialog(u"\n\rВопрос?", mkConfirmation, c.buttons);
  int helpClicks = 0;
  // Button gives null when the set has no Help, and the expected count is then 0.
  if (TFlatButton* help = d->Button(btnHelp)) help->OnClick = [&](ui::Control*) { ++helpClicks; };
  Script script(c.steps(*d));
  EXPECT_EQ(d->ShowModal(), c.result);
  // Both checks are needed: a timeout empties the script, and a dialog that ended too early leaves
  // steps in it.
  EXPECT_FALSE(script.timedOut);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(helpClicks, c.helpClicks);
  // The window is hidden after the run but still exists, so it can be asked; it goes with d.
  EXPECT_FALSE(IsWindowVisible(d->hwnd()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogAnswer, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlatDialog, EachButtonAnswersItsResult) {
  for (int bit = 0; bit < kDialogButtonCount; ++bit) {
    // Help leaves the dialog open, so this run would not end by its click.
    if (bit == btnHelp) continue;
    auto d = CreateFlatDialog(u"\n\rВопрос?", mkConfirmation, 0x07FF);
    Script script({Post(ChildOf(*d, ButtonNames[bit]), BM_CLICK)});
    EXPECT_EQ(d->ShowModal(), ButtonResults[bit]) << ButtonNames[bit];
  }
}

// A plain top-level window standing for the main window.
struct OwnerWindow {
  // STATIC is a system class, so no window class has to be registered. Tests declare the owner
  // before the dialog, which is thus destroyed first; Windows destroys owned windows along with
  // their owner.
  OwnerWindow() {
    hwnd = CreateWindowExW(0, L"STATIC", L"Mavek owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnerWindow() { DestroyWindow(hwnd); }
  HWND hwnd;
};

TEST(FlatDialog, OwnerIsDisabledDuringTheRunAndOwnsTheDialog) {
  OwnerWindow owner;
  auto d = CreateFlatDialog(u"\n\rВопрос?", mkConfirmation, Buttons({btnOK}), owner.hwnd);
  EXPECT_EQ(GetWindow(d->hwnd(), GW_OWNER), owner.hwnd);
  // Both start at the opposite of what is expected, so a step that did not run fails the test.
  bool ownerEnabled = true, dialogShown = false;
  Script script({[&] {
                   ownerEnabled = IsWindowEnabled(owner.hwnd);
                   dialogShown = IsWindowVisible(d->hwnd());
                   return true;
                 },
                 Post(ChildOf(*d, "btnOK"), BM_CLICK)});
  EXPECT_EQ(d->ShowModal(), mrOk);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(dialogShown);
  // The owner must accept input again once the run is over.
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

// Polls for a top-level window of the given class and title until found.
Script::Step WhenFound(const wchar_t* cls, const wchar_t* title, std::function<void(HWND)> act) {
  return [=] {
    HWND w = FindWindowW(cls, title);
    // A window still being built is found before it is shown; answering false tries again at the
    // next tick.
    if (!w || !IsWindowVisible(w)) return false;
    act(w);
    return true;
  };
}

TEST(Win32Dialogs, FlatDialogIsOwnedAnsweredAndGone) {
  OwnerWindow owner;
  Win32Dialogs dialogs;
  dialogs.SetOwner(owner.hwnd);
  HWND seenOwner = nullptr;
  Script script({WhenFound(L"TForm", L"Подтверждение", [&](HWND w) {
    seenOwner = GetWindow(w, GW_OWNER);
    // A button's control id is 100 plus its bit number.
    PostMessageW(GetDlgItem(w, 100 + btnNo), BM_CLICK, 0, 0);
  })});
  EXPECT_EQ(dialogs.ShowFlatDialog(kTwoLines, mkConfirmation, Buttons({btnYes, btnNo, btnCancel})), mrNo);
  EXPECT_EQ(seenOwner, owner.hwnd);
  // The dialog must be destroyed here, not merely hidden, since FindWindowW finds hidden windows
  // too.
  EXPECT_FALSE(FindWindowW(L"TForm", L"Подтверждение"));
}

TEST(Win32Dialogs, AboutRunsTheHandlerSet) {
  Win32Dialogs dialogs;
  dialogs.ShowAbout();  // none set yet: nothing happens
  int shown = 0;
  dialogs.SetAboutHandler([&] { ++shown; });
  dialogs.ShowAbout();
  EXPECT_EQ(shown, 1);
}

// The thread's visible system dialogs (class #32770), most recently shown first.
std::vector<HWND> SystemDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM lp) {
        // Hidden dialogs are left out, so one that is still being set up does not count yet.
        if (IsWindowVisible(w) && ClassOf(w) == u"#32770") reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Waits for the count-th system dialog, then acts on the newest one.
Script::Step OnSystemDialog(size_t count, std::function<void(HWND)> act) {
  return [=] {
    auto d = SystemDialogs();
    // The exact count also sets the order: with 1, a step after a refused question waits until
    // that question has gone, and with 2 it waits until the question has come.
    if (d.size() != count) return false;
    act(d.front());
    return true;
  };
}

constexpr int kFileNameBox = 0x47C;  // cmb13
constexpr int kFileTypeBox = 0x470;  // cmb1

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mavek-dlg-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(dir);
    dialogs.SetOwner(owner.hwnd);
    cwd = std::filesystem::current_path();
  }
  void TearDown() override {
    // Windows does not remove a folder that is a process's current one, so this must come before
    // the removal.
    std::filesystem::current_path(cwd);  // a file dialog moves it to the folder chosen
    std::filesystem::remove_all(dir);
  }
  std::u16string Path(const std::wstring& name) const { return U16((dir / name).c_str()); }
  // Types a name into the file dialog and confirms it.
  Script::Step Choose(const std::u16string& name) {
    // The name is captured by value, because the step runs after Choose has returned.
    return OnSystemDialog(1, [name](HWND d) {
      SetDlgItemTextW(d, kFileNameBox, W(name));
      // Posted, so the step ends before the dialog closes or opens a question of its own; a sent
      // message would keep this step at the front of the script meanwhile.
      PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
  }
  static Script::Step Press(size_t count, int id) {
    return OnSystemDialog(count, [id](HWND d) { PostMessageW(d, WM_COMMAND, id, 0); });
  }

  std::filesystem::path dir, cwd;
  OwnerWindow owner;
  Win32Dialogs dialogs;
};

TEST_F(FileDialogs, FilterListsQueueFilesFirst) {
  std::vector<std::u16string> types;
  int selected = -1;
  Script script({OnSystemDialog(1, [&](HWND d) {
                   // The list is read while the dialog is open, since its controls vanish with it.
                   HWND box = GetDlgItem(d, kFileTypeBox);
                   selected = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
                   for (int i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
                     wchar_t t[128] = {};
                     SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
                     types.push_back(U16(t));
                   }
                 }),
                 Press(1, IDCANCEL)});
  // Cancelling gives no name at all, not an empty one.
  EXPECT_EQ(dialogs.RunOpenDialog(), std::nullopt);
  EXPECT_FALSE(script.timedOut);
  EXPECT_EQ(types, (std::vector<std::u16string>{u"Файлы очереди (*.que)", u"Текст очереди (*.txt)", u"Все файлы (*.*)"}));
  EXPECT_EQ(selected, 0);
}

TEST_F(FileDialogs, OpenTakesANameThatDoesNotExist) {
  const std::u16string missing = Path(L"нет такого.que");
  Script script({Choose(missing)});
  // The dialog hands back a missing name without complaint; an extra message box would leave it
  // open until the script timed out.
  EXPECT_EQ(dialogs.RunOpenDialog(), missing);
  EXPECT_FALSE(script.timedOut);
}

TEST_F(FileDialogs, SaveCompletesTheExtension) {
  Script script({Choose(Path(L"очередь"))});
  EXPECT_EQ(dialogs.RunSaveDialog(), Path(L"очередь.que"));
  EXPECT_FALSE(script.timedOut);
}

// The chosen filter completes a bare name; a name with its own extension keeps it.
TEST_F(FileDialogs, TheTextFilterCompletesABareNameWithTxt) {
  // The text filter is chosen, and the name typed only at a later tick that still finds it
  // chosen: on a busy machine the dialog's own set-up may still be choosing the first one.
  const auto chooseText = [](const std::u16string& name) -> Script::Step {
    return [name] {
      auto d = SystemDialogs();
      if (d.size() != 1) return false;
      HWND box = GetDlgItem(d.front(), kFileTypeBox);
      // Index 1 is the text filter, second in the list. The first tick selects it and answers
      // false; a later one finds it still selected and types the name.
      if (SendMessageW(box, CB_GETCURSEL, 0, 0) != 1) {
        SendMessageW(box, CB_SETCURSEL, 1, 0);
        // Setting the selection from code sends no notification, so the dialog is told by hand;
        // otherwise it would go on using the earlier filter's extension.
        SendMessageW(d.front(), WM_COMMAND, MAKEWPARAM(kFileTypeBox, CBN_SELENDOK), reinterpret_cast<LPARAM>(box));
        return false;
      }
      SetDlgItemTextW(d.front(), kFileNameBox, W(name));
      PostMessageW(d.front(), WM_COMMAND, IDOK, 0);
      return true;
    };
  };
  Script bare({chooseText(Path(L"очередь"))});
  EXPECT_EQ(dialogs.RunSaveDialog(), Path(L"очередь.txt"));
  EXPECT_FALSE(bare.timedOut);
  // The first script has finished by now, so the later one can take over the timer.
  Script named({chooseText(Path(L"другая.que"))});
  EXPECT_EQ(dialogs.RunSaveDialog(), Path(L"другая.que"));
  EXPECT_FALSE(named.timedOut);
}

// Replacing a file is confirmed first; refusing leaves the save dialog open.
TEST_F(FileDialogs, SaveAsksBeforeReplacing) {
  const std::u16string existing = Path(L"есть.que");
  std::ofstream(dir / L"есть.que") << "x";
  // Refusing brings the count of dialogs back from 2 to 1, which lets the last step cancel the
  // save dialog.
  Script refuse({Choose(existing), Press(2, IDNO), Press(1, IDCANCEL)});
  EXPECT_EQ(dialogs.RunSaveDialog(), std::nullopt);
  EXPECT_FALSE(refuse.timedOut);
  // The save dialog only returns a name and writes nothing, so the file is still there and the
  // question comes again.
  Script accept({Choose(existing), Press(2, IDYES)});
  EXPECT_EQ(dialogs.RunSaveDialog(), existing);
  EXPECT_FALSE(accept.timedOut);
}

}  // namespace
}  // namespace mavek

// The labeled edit field as a real window: its label, text messages and change event, the
// key-down event with consumable keys, Tab navigation, colour, and the enter and exit
// events that only moves inside the form raise.
#include <gtest/gtest.h>

#include <memory>

#include "widgets/labeled_edit.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using win32::TLabeledEdit;

// Puts two labeled edits, a and b, on one form and checks what they report to their owner. Every
// enter, exit and change event goes into one shared log as "a+", "a-" or "a changed", so a single
// comparison proves both which events came and in what order. SetUp focuses a and then empties the
// log, so each test starts from that state. Tests act through methods, window messages or key
// chords, and settle or pump where the effect arrives later. The form is declared first and so
// outlives both fields.
class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = std::make_unique<TLabeledEdit>(form.hwnd(), 1, win32::Bounds{8, 18, 49, 20}, u"Повторить", u"1");
    b = std::make_unique<TLabeledEdit>(form.hwnd(), 2, win32::Bounds{80, 18, 121, 20}, u"Клавиша", u"");
    for (TLabeledEdit* e : {a.get(), b.get()}) {
      form.AddFocusable(e->hwnd(), *e);
      e->OnEnter = [this](ui::Control* s) { log.push_back(Name(s) + "+"); };
      e->OnExit = [this](ui::Control* s) { log.push_back(Name(s) + "-"); };
      e->OnChange = [this](ui::Control* s) { log.push_back(Name(s) + " changed"); };
    }
    form.ShowInFront();
    a->SetFocus();
    Settle();
    // Showing the form and focusing the field may already have logged events; they are dropped
    // here so that tests see only their own.
    log.clear();
  }
  std::string Name(ui::Control* c) const { return c == a.get() ? "a" : "b"; }
  // Reading also empties the log, so each call returns only the events since the one before.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  HostForm form;
  std::unique_ptr<TLabeledEdit> a, b;
  std::vector<std::string> log;
};

TEST_F(EditTest, IsAnEditClassNamedForItsComponentWithItsLabelBeforeIt) {
  EXPECT_EQ(ClassOf(a->hwnd()), L"TLabeledEdit");
  HWND label = a->Label().hwnd();
  EXPECT_EQ(ClassOf(label), L"TLabel");
  EXPECT_EQ(TextOf(label), L"Повторить");
  EXPECT_EQ(GetWindow(label, GW_HWNDNEXT), a->hwnd());  // screen readers name the field by it
  const RECT field = PlaceOf(a->hwnd()), caption = PlaceOf(label);
  auto S = [&](int v) { return win32::Scale(v, form.Dpi()); };
  EXPECT_EQ(field.left, S(8));
  EXPECT_EQ(field.top, S(18));
  EXPECT_EQ(field.right, S(49));  // width
  EXPECT_EQ(field.bottom, S(20));  // height
  EXPECT_EQ(caption.left, S(8));
  // The label stands above the field. The sum is scaled as a whole, since scaling its parts one by
  // one could round to another pixel.
  EXPECT_EQ(caption.top, S(18 - TLabeledEdit::kLabelHeight - TLabeledEdit::kLabelSpacing));
  EXPECT_EQ(caption.bottom, S(TLabeledEdit::kLabelHeight));
}

TEST_F(EditTest, TextMessagesAndChangeEvents) {
  // The cases share one field and depend on their order: "1" set again raises nothing, then "25",
  // then "7", and the typed 3 goes in before the 7 to give "37", because WM_SETTEXT leaves the
  // caret at the start.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::wstring text;
    std::vector<std::string> log;
  } cases[] = {
      {"SetText of the same text", [&] { a->SetText(u"1"); }, L"1", {}},
      {"SetText", [&] { a->SetText(u"25"); }, L"25", {"a changed"}},
      {"WM_SETTEXT", [&] { SendMessageW(a->hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"7")); }, L"7",
       {"a changed"}},
      {"a typed character", [&] { SendMessageW(a->hwnd(), WM_CHAR, '3', 0); }, L"37", {"a changed"}},
  };
  for (auto& c : cases) {
    c.act();
    EXPECT_EQ(TakeLog(), c.log) << c.what;
    wchar_t text[16] = {};
    SendMessageW(a->hwnd(), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), c.text) << c.what;
    EXPECT_EQ(a->Text(), std::u16string(c.text.begin(), c.text.end())) << c.what;
  }
}

TEST_F(EditTest, KeyDownCarriesTheModifiersAndAConsumedKeyDoesNothing) {
  struct Seen {
    uint16_t key;
    bool shift, ctrl, alt;
  };
  std::vector<Seen> seen;
  bool consume = false;
  b->OnKeyDown = [&](ui::Control*, uint16_t& key, ui::ShiftState s) {
    seen.push_back({key, s.shift, s.ctrl, s.alt});
    // The key is passed by reference; setting it to zero tells the edit that the key is used up.
    if (consume) key = 0;
  };
  b->SetFocus();
  b->SetText(u"abc");
  // The caret goes behind "abc", so the first Backspace, not consumed, leaves "ab". The later
  // cases are all consumed and must keep that text.
  SendMessageW(b->hwnd(), EM_SETSEL, 3, 3);
  struct Case {
    std::initializer_list<WORD> keys;
    bool consume;
    Seen last;
    std::u16string text;
  } cases[] = {
      {{VK_BACK}, false, {VK_BACK, false, false, false}, u"ab"},
      {{VK_BACK}, true, {VK_BACK, false, false, false}, u"ab"},
      {{VK_CONTROL, VK_SHIFT, VK_F5}, true, {VK_F5, true, true, false}, u"ab"},
      {{VK_MENU, 'K'}, true, {'K', false, false, true}, u"ab"},
      {{VK_CONTROL, VK_TAB}, true, {VK_TAB, false, true, false}, u"ab"},
  };
  for (auto& c : cases) {
    consume = c.consume;
    seen.clear();
    Chord(c.keys);
    // A chord also delivers its modifiers as keys of their own: Ctrl+Shift+F5 reports Ctrl and
    // Shift before F5. So the wait looks for the final key, and only that entry is compared.
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty() && seen.back().key == c.last.key; })) << c.last.key;
    // Gives a character or focus move that wrongly follows a consumed key time to show before the
    // text and focus are checked.
    Settle();
    const Seen& s = seen.back();
    EXPECT_EQ(s.shift, c.last.shift) << c.last.key;
    EXPECT_EQ(s.ctrl, c.last.ctrl) << c.last.key;
    EXPECT_EQ(s.alt, c.last.alt) << c.last.key;
    EXPECT_EQ(b->Text(), c.text) << c.last.key;
    EXPECT_EQ(GetFocus(), b->hwnd()) << c.last.key;
  }
}

TEST_F(EditTest, TabAndShiftTabMoveTheFocusAndAreNotDelivered) {
  std::vector<uint16_t> keys;
  for (TLabeledEdit* e : {a.get(), b.get()})
    e->OnKeyDown = [&](ui::Control*, uint16_t& key, ui::ShiftState) { keys.push_back(key); };
  Chord({VK_TAB});
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == b->hwnd(); }));
  Chord({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == a->hwnd(); }));
  Settle();
  // Neither Tab reaches a handler, because the form uses it to move the focus. Shift goes down
  // before the second Tab and is delivered as an ordinary key. Ctrl+Tab, in the test above, is
  // delivered.
  EXPECT_EQ(keys, std::vector<uint16_t>{VK_SHIFT});
  // The field being left reports first, then the one entered.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a-", "b+", "b-", "a+"}));
  EXPECT_EQ(a->Text(), u"1");
}

TEST_F(EditTest, EnterAndExitOnlyForMovesInsideTheForm) {
  b->SetFocus();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a-", "b+"}));
  {
    // The inner scope destroys the second form before the first is brought back to the front.
    HostForm other(200, 100, u"other");
    other.ShowInFront();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
  }
  form.ShowInFront();
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == b->hwnd(); }));
  Settle();
  // The window focus did leave b and return, yet neither event was raised: the active control of
  // the form never changed.
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(form.ActiveControl(), b.get());
}

TEST_F(EditTest, AnExitHandlerThatTakesTheFocusBackLeavesTheOtherFieldUntouched) {
  // Replaces the logging handler from SetUp, so it has to log "a-" itself. It takes the focus back
  // while the move to b is still under way.
  a->OnExit = [&](ui::Control*) {
    log.push_back("a-");
    a->SetFocus();
  };
  b->SetFocus();
  Settle();
  EXPECT_EQ(GetFocus(), a->hwnd());
  // One exit and one enter, both of a: b gets no enter event, and taking the focus back does not
  // raise the exit again.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a-", "a+"}));
  EXPECT_EQ(form.ActiveControl(), a.get());
}

TEST_F(EditTest, BackgroundTakesTheColourSet) {
  // Two colours in turn, so a background that stays fixed cannot pass both rounds.
  for (ui::Color c : {ui::kAccent, ui::kWhite}) {
    a->SetColor(c);
    EXPECT_EQ(a->GetColor(), c);
    RedrawWindow(a->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Settle();
    RECT r{};
    GetWindowRect(a->hwnd(), &r);
    const Shot shot = ShootScreen(r);
    // Samples near the right edge at half height, where the short text does not reach.
    EXPECT_EQ(shot.At(shot.width - 4, shot.height / 2), win32::Rgb(c));
  }
}

}  // namespace
}  // namespace mavek::test

/*
 * Checks the main form's list of windows and its Ctrl+Q hot key against a fake desktop. The tests
 * give the desktop its windows, cursor and pixels, call the form directly or through its controls,
 * and then read back the controls and the desktop's log of system calls. Registering the hot key
 * leaves its atom in the shared values, where the release finds it, so the release tests register
 * first. The log keeps growing, so a test clears it before the calls it wants to compare alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/encoding/cp1251.h"
#include "support/main_fixture.h"

namespace mavek::test {
namespace {

constexpr uint16_t kAtom = 0xC123;  // what the recording desktop gives "RegisterMyHotkey"

class WindowPickerTest : public MainFormTest {
 protected:
  std::vector<std::u16string> Items() const {
    std::vector<std::u16string> out;
    for (int i = 0; i < w.clstSelectApp.Count(); ++i) out.push_back(w.clstSelectApp.ItemText(i));
    return out;
  }
  // Entry i belongs to entry i of Items(), so the two together show that each title carries the
  // handle of its own window.
  std::vector<uint64_t> Handles() const {
    std::vector<uint64_t> out;
    for (int i = 0; i < w.clstSelectApp.Count(); ++i) out.push_back(w.clstSelectApp.Object(i));
    return out;
  }
};

TEST_F(WindowPickerTest, ListsOtherProgramsVisibleUnownedTitledWindowsInZOrder) {
  // Longer than the list takes: of these 200 letters 127 are expected back.
  const std::string long200(200, 'w');
  desktop.windows = {
      {0x100, Utf16ToCp1251(u"Калькулятор")},
      {kMainWindow, "Mavek"},                       // the program's own window
      {0x101, "Hidden", false},                     // not visible
      {0x102, "Owned dialog", true, 0x100},         // has an owner
      {0x103, ""},                                  // no title
      {0x104, "Program Manager"},                   // the desktop, in any letter case
      {0x105, "PROGRAM MANAGER"},
      {0x106, "program manager"},
      {0x107, "pRoGrAm MaNaGeR"},
      {0x108, "Program Manager 2"},
      {0x109, long200},
      {0x10A, Utf16ToCp1251(u"Блокнот")},
  };
  w.clstSelectApp.SetText(u"typed");
  form.FillAppList();

  // Four of the twelve windows pass. The desktop's title is compared whole and not as a prefix, so
  // "Program Manager 2" stays while four spellings of the bare name go.
  const std::vector<std::u16string> expected = {u"Калькулятор", u"Program Manager 2",
                                                std::u16string(127, u'w'), u"Блокнот"};
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(Handles(), (std::vector<uint64_t>{0x100, 0x108, 0x109, 0x10A}));
  EXPECT_EQ(w.clstSelectApp.dropDownCount, 4);
  EXPECT_EQ(w.clstSelectApp.ItemIndex(), 0);
  EXPECT_EQ(w.clstSelectApp.Text(), u"Калькулятор");  // the topmost replaces the typed text
}

TEST_F(WindowPickerTest, AnEmptyListLeavesNoItemCurrentAndTheTextAlone) {
  desktop.windows = {{kMainWindow, "Mavek"}, {0x104, "Program Manager"}};
  w.clstSelectApp.SetText(u"typed");
  // A list without items must not set the count to 0, so the 5 set here has to be read back below.
  w.clstSelectApp.SetDropDownCount(5);
  form.FillAppList();
  EXPECT_EQ(w.clstSelectApp.Count(), 0);
  EXPECT_EQ(w.clstSelectApp.dropDownCount, 5);
  EXPECT_EQ(w.clstSelectApp.ItemIndex(), -1);
  EXPECT_EQ(w.clstSelectApp.Text(), u"typed");
}

TEST_F(WindowPickerTest, EveryDropDownRebuildsTheListAndChoosesTheTopmostAgain) {
  desktop.windows = {{0x200, "One"}, {0x201, "Two"}};
  // Create() fills the list by itself: the items are there before any drop-down.
  Create();
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"One", u"Two"}));
  // Move both the choice and the text off the first item, so that the checks after the drop-down
  // can tell a new choice from one left standing.
  w.clstSelectApp.SetItemIndex(1);
  w.clstSelectApp.SetText(u"typed title");
  desktop.windows = {{0x202, "Three"}, {0x201, "Two"}};  // One closed, Three opened on top
  w.clstSelectApp.DropDown();
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"Three", u"Two"}));
  EXPECT_EQ(w.clstSelectApp.dropDownCount, 2);
  EXPECT_EQ(w.clstSelectApp.ItemIndex(), 0);
  EXPECT_EQ(w.clstSelectApp.Text(), u"Three");
}

TEST_F(WindowPickerTest, TheHotKeyWritesThePointerPositionOnlyForCtrlQ) {
  struct Case {
    int64_t lParam;
    bool writes;
  };
  // The low word of a WM_HOTKEY lParam holds the modifiers (Alt 1, Ctrl 2, Shift 4) and the high
  // word the key. 0x00510006 is thus Q with 2 + 4, and it fails because the modifiers must be Ctrl
  // exactly, not merely include it.
  const Case cases[] = {
      {0x00510002, true},   // Ctrl+Q
      {0x00510006, false},  // Ctrl+Shift+Q
      {0x00510003, false},  // Ctrl+Alt+Q
      {0x00510000, false},  // Q alone
      {0x00520002, false},  // Ctrl+R
      {0x00000002, false},
  };
  Create();
  desktop.cursor = {-5, 1234};  // a monitor left of the primary one
  w.txtYCoord.SetFocus();
  for (const auto& c : cases) {
    // Both fields are reset for each case, or the position written by the first one would still
    // stand in the cases that must write nothing.
    w.txtXCoord.SetText(u"1");
    w.txtYCoord.SetText(u"2");
    form.WMHotKey(0xBEEF, c.lParam);  // the identifier is not compared
    EXPECT_EQ(w.txtXCoord.Text(), c.writes ? u"-5" : u"1") << std::hex << c.lParam;
    EXPECT_EQ(w.txtYCoord.Text(), c.writes ? u"1234" : u"2") << std::hex << c.lParam;
  }
  // Nothing else happens: the focus stays, no check runs, no message.
  EXPECT_TRUE(w.txtYCoord.Focused());
  EXPECT_FALSE(values.ParamError);
  EXPECT_TRUE(dialogs.calls.empty());
}

// Ctrl+Q fills the chosen kind's own panel and no other: what it takes follows the panel.
TEST_F(WindowPickerTest, CtrlQFillsOnlyTheChosenKindsPanel) {
  Create();
  // Every field of every panel, by its text.
  const auto texts = [&] {
    std::vector<std::pair<const ui::Control*, std::u16string>> out;
    for (int p = 0; p < kPanelCount; ++p)
      for (const ui::Control* field : ControlsOf(view, static_cast<ParamPanel>(p)).fields)
        if (const auto* edit = dynamic_cast<const ui::Edit*>(field)) out.emplace_back(field, edit->Text());
    return out;
  };
  for (const Kind& k : kKinds) {
    if (!k.takesCtrlQ) continue;
    SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(k.code));
    w.lstAllEvents.ClickRow(k.code);
    // The point differs with the code: code 3 would give (43, 33). Were it the same for each kind,
    // a field already holding it would hide a wrong write.
    desktop.cursor = {40 + k.code, 30 + k.code};  // a point no kind before took
    desktop.pixels[{desktop.cursor.x, desktop.cursor.y}] = 0x00563412;
    // Taken after the row is clicked, so that what choosing the kind itself changes is not counted
    // against the hot key.
    const auto before = texts();
    form.WMHotKey(kAtom, 0x00510002);
    const PanelControls own = ControlsOf(view, k.panel);
    const auto after = texts();
    // texts() walks the panels and fields in a fixed order, so index i is the same field before
    // and after.
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i].second != after[i].second) {
        EXPECT_TRUE(std::find(own.fields.begin(), own.fields.end(), before[i].first) != own.fields.end())
            << "a field of another panel took " << Utf16ToCp1251(after[i].second);
      }
    }
  }
}

TEST_F(WindowPickerTest, TakesAndReleasesCtrlQUnderTheAtomOfItsName) {
  form.RegisterCursorHotKey();
  EXPECT_EQ(values.HotKeyAtom, kAtom);
  // The atom comes first because its value is the hot key's identifier. The last two arguments are
  // the Ctrl modifier, 2, and the key Q, 0x51.
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"GlobalAddAtomA(RegisterMyHotkey)",
                                                     "RegisterHotKey(65552,0xC123,2,0x51)"}));
  desktop.calls.clear();
  form.UnregisterCursorHotKey();
  // The reverse order: the hot key is given up while its identifier still exists, then the atom's
  // reference is dropped.
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"UnregisterHotKey(65552,0xC123)", "GlobalDeleteAtom(0xC123)"}));
  EXPECT_EQ(values.HotKeyAtom, kAtom);  // kept after the release
  EXPECT_FALSE(desktop.hotKeys[kAtom]);
  EXPECT_EQ(desktop.atomRefs[kAtom], 0);
}

// The stored atom outlives the release, so it cannot tell whether a reference is still held.
// Global atoms are counted and shared between programs, so one GlobalDeleteAtom too many could
// take a reference that belongs to someone else.
TEST_F(WindowPickerTest, ASecondReleaseDropsNoAtomReferenceItDoesNotHold) {
  form.RegisterCursorHotKey();
  form.UnregisterCursorHotKey();
  desktop.calls.clear();
  form.UnregisterCursorHotKey();
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"UnregisterHotKey(65552,0xC123)"}));
}

}  // namespace
}  // namespace mavek::test

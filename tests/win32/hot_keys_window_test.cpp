// The dialog "Горячие клавиши" as a window under Wine: opened by the main window's menu, its
// fields record the combinations pressed, OK keeps them (in a key of the registry of the
// test's own) and has them held at once, and a combination another program holds is
// refused with a message while the dialog stays. The test's thread runs the dialog's modal
// loop; the person acts from a thread of its own, with injected keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/settings_win32.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

// A combination pressed and let go, as injected keys.
void Press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD vk : keys) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    in.push_back(i);
  }
  for (auto k = keys.end(); k != keys.begin();) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = *--k;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(i);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

constexpr UINT kAllThree = MOD_CONTROL | MOD_SHIFT | MOD_ALT;

class HotKeysWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<win32::Program>(
        win32::ProgramServices{desktop, dialogs, files, nullptr, &settings}, std::nullopt);
    main().OnClose = [] {};
    ASSERT_TRUE(ShowInFront(main().hwnd()));
  }
  void TearDown() override {
    program.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.c_str()));
  }
  win32::MainWindow& main() { return program->Main(); }
  // The window menu's command with this text; 0: none.
  UINT MenuCommand(const std::wstring& text) {
    HMENU menu = GetSystemMenu(main().hwnd(), FALSE);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t item[128] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), item, 128, MF_BYPOSITION);
      if (text == item) return GetMenuItemID(menu, i);
    }
    return 0;
  }
  // Runs the menu's "Горячие клавиши…" here, and `person` on its own thread meanwhile, with
  // the dialog shown and its first field focused; the dialog is closed after it at the latest.
  void WithDialog(const std::function<void(win32::HotKeysWindow&)>& person) {
    const UINT command = MenuCommand(L"Горячие клавиши…");
    ASSERT_NE(command, 0u);
    std::thread thread([&] {
      HWND shown = nullptr;
      const bool open = WaitFor([&] {
        win32::HotKeysWindow* w = main().HotKeys().Window();
        if (w && IsWindowVisible(w->hwnd()) && GetForegroundWindow() == w->hwnd()) shown = w->hwnd();
        return shown != nullptr;
      });
      EXPECT_TRUE(open) << "the dialog did not open";
      if (open) {
        win32::HotKeysWindow& w = *main().HotKeys().Window();
        EXPECT_TRUE(WaitFor([&] { return GUIFocus(w.hwnd()) == w.txtPlayKey.hwnd(); }));
        person(w);
        PostMessageW(shown, WM_CLOSE, 0, 0);
      }
    });
    SendMessageW(main().hwnd(), WM_SYSCOMMAND, command, 0);  // returns when the dialog has closed
    thread.join();
  }
  static HWND GUIFocus(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
  }
  static void Click(win32::TFlatButton& b) { PostMessageW(b.hwnd(), BM_CLICK, 0, 0); }

  const std::u16string key = u"Software\\Mavek\\Tests-" + [] {
    const std::string pid = std::to_string(GetCurrentProcessId());
    return std::u16string(pid.begin(), pid.end());
  }();
  win32::Win32Settings settings{key};
  win32::Win32Desktop desktop;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
};

TEST_F(HotKeysWindowTest, TheMenuOpensTheDialogWhoseFieldRecordsTheKeysAndOkKeepsAndHoldsThem) {
  ASSERT_TRUE(HotKeyHeld(kAllThree, 'P'));
  WithDialog([&](win32::HotKeysWindow& w) {
    EXPECT_EQ(TextOf(w.hwnd()), L"Горячие клавиши");
    EXPECT_EQ(TextOf(w.txtPlayKey.hwnd()), L"Ctrl Shift Alt P");
    EXPECT_EQ(TextOf(w.txtRecordKey.hwnd()), L"Ctrl Shift Alt R");
    // While the dialog is open the keys are let go, so that its fields get them too.
    EXPECT_FALSE(HotKeyHeld(kAllThree, 'P'));
    Press({VK_CONTROL, VK_MENU, 'K'});
    EXPECT_TRUE(WaitFor([&] { return TextOf(w.txtPlayKey.hwnd()) == L"Ctrl Alt K"; })) << TextOf(w.txtPlayKey.hwnd()).size();
    Press({VK_RETURN});  // OK
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(w.hwnd()); }));
  });
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(settings.ReadNumber(kPlayKeySetting), std::optional<uint32_t>{kCtrlBit | kAltBit | 'K'});
  EXPECT_EQ(settings.ReadNumber(kRecordKeySetting), std::optional<uint32_t>{kDefaultRecordKey});
  EXPECT_TRUE(HotKeyHeld(MOD_CONTROL | MOD_ALT, 'K'));
  EXPECT_FALSE(HotKeyHeld(kAllThree, 'P'));
  EXPECT_TRUE(HotKeyHeld(kAllThree, 'R'));
}

TEST_F(HotKeysWindowTest, AKeyAnotherProgramHoldsIsRefusedTheDialogStaysAndEscKeepsTheKeys) {
  WithDialog([&](win32::HotKeysWindow& w) {
    Press({VK_TAB, VK_TAB});  // past the play key's box, into the record key's field
    EXPECT_TRUE(WaitFor([&] { return GUIFocus(w.hwnd()) == w.txtRecordKey.hwnd(); }));
    Press({VK_CONTROL, VK_MENU, 'J'});
    EXPECT_TRUE(WaitFor([&] { return TextOf(w.txtRecordKey.hwnd()) == L"Ctrl Alt J"; }));
    // Another program takes it meanwhile (this thread stands for it): a held hot key takes
    // its keys before any field sees them, so it can be chosen only before it is held.
    EXPECT_TRUE(RegisterHotKey(nullptr, 0x71, MOD_CONTROL | MOD_ALT, 'J'));
    Click(w.btnOK);
    EXPECT_TRUE(WaitFor([&] { return dialogs.calls.size() == 1; }));
    EXPECT_TRUE(IsWindowVisible(w.hwnd()));
    EXPECT_TRUE(WaitFor([&] { return GUIFocus(w.hwnd()) == w.txtRecordKey.hwnd(); }));
    Press({VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(w.hwnd()); }));
    UnregisterHotKey(nullptr, 0x71);
  });
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_NE(dialogs.calls[0].text.find(u"Ctrl Alt J (запись) не назначена"), std::u16string::npos);
  EXPECT_EQ(settings.ReadNumber(kRecordKeySetting), std::nullopt);  // nothing kept
  EXPECT_TRUE(HotKeyHeld(kAllThree, 'P'));  // the keys before, held again
  EXPECT_TRUE(HotKeyHeld(kAllThree, 'R'));
}

}  // namespace
}  // namespace mavek::test

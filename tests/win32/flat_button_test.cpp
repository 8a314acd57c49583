// The flat button as a real child window: focus before click, the click on release only while
// the focus stayed, space clicks, Enter and Esc don't, and the colours it paints.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/handles.h"
#include "widgets/flat_button.h"

namespace mavek {
namespace {

using win32::TFlatButton;

// Differs from the white and black that the paint tests also look for, so a face taken from the
// parent can be told apart.
constexpr COLORREF kParentColor = RGB(10, 120, 30);
constexpr int kButtonId = 42;

// A top-level window holding an edit field (the field a press leaves) and the button.
class ButtonHost : public ::testing::Test {
 public:
  void SetUp() override {
    // A window class can be registered only once per process under one name, while SetUp runs for
    // each test. The static does it at the first test and keeps the atom for the rest.
    static const ATOM cls = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = HostProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = CreateSolidBrush(kParentColor);
      wc.lpszClassName = L"MavekButtonHost";
      return RegisterClassExW(&wc);
    }();
    ASSERT_NE(cls, 0);
    host = CreateWindowExW(0, L"MavekButtonHost", L"host", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(host);
    // Messages already reach HostProc while CreateWindowExW runs, before this pointer is stored,
    // hence the null check there.
    SetWindowLongPtrW(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 22, host, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    // The bounds give a client area of 80 by 30, on which the bitmap in PixelAt and the mouse
    // points below depend. A change here must be carried over to them.
    button = std::make_unique<TFlatButton>(host, kButtonId, RECT{10, 50, 90, 80}, u"Добавить");
    button->OnClick = [this](ui::Control*) { ++clicks; };
    ShowWindow(host, SW_SHOW);
    SetForegroundWindow(host);
    SetFocus(edit);
    // Each test starts with the focus in the edit field, so a press has a field to take it from.
    // Without that the cases about a refusing field would prove nothing.
    ASSERT_EQ(GetFocus(), edit);
  }
  void TearDown() override {
    // The button object goes while its parent window still exists. Destroying the host first would
    // destroy the child window under it.
    button.reset();
    DestroyWindow(host);
  }
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<ButtonHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && msg == WM_COMMAND) {
      // WM_COMMAND carries the control's id in the low word and the notification code in the high
      // word. This count is kept apart from clicks so that the test can compare the two ways a
      // click is reported.
      if (LOWORD(wp) == kButtonId && HIWORD(wp) == BN_CLICKED) ++self->commands;
      // A field whose check fails keeps the focus.
      if (HIWORD(wp) == EN_KILLFOCUS && self->fieldRefuses) SetFocus(self->edit);
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  // SendMessageW returns only after the button has handled the message, so the tests need no
  // message loop and can check the state at once.
  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(button->hwnd(), msg, wp, lp); }
  // The button is asked to paint into a bitmap rather than read from the screen, so a window lying
  // over it cannot change the result.
  COLORREF PixelAt(int x, int y) {
    win32::ScopedGetDC screen(nullptr);
    win32::ScopedMemDC mem(CreateCompatibleDC(screen));
    // A new memory DC holds a single monochrome pixel, so a bitmap compatible with the screen is
    // needed to get colours. Locals are destroyed in reverse order: sel goes before bmp, and bmp
    // before mem.
    win32::ScopedGdiObj bmp(CreateCompatibleBitmap(screen, 80, 30));
    win32::ScopedSelect sel(mem.get(), bmp.get());
    Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.get()), PRF_CLIENT);
    return GetPixel(mem.get(), x, y);
  }

  HWND host = nullptr, edit = nullptr;
  std::unique_ptr<TFlatButton> button;
  int clicks = 0, commands = 0;
  bool fieldRefuses = false;
};

// Client coordinates of the button, x in the low word and y in the high one. With a width of 80, x
// = 20 is inside and x = 200 is past the right edge.
constexpr LPARAM kInside = MAKELPARAM(20, 10), kOutside = MAKELPARAM(200, 10);

// One way of operating the button: fieldRefuses is set before act runs, and the last two members
// are what must hold afterwards.
struct InputCase {
  const char* name;
  bool fieldRefuses;
  std::function<void(ButtonHost&)> act;
  int clicks;
  bool buttonFocused;
};

// The parameter is an index into InputCases(), not the case itself.
class ButtonInput : public ButtonHost, public ::testing::WithParamInterface<int> {};

// The list is built at the first call, so it is ready whether the suite's registration or a test
// asks for it first.
const std::vector<InputCase>& InputCases() {
  static const std::vector<InputCase> cases = {
      {"PressReleaseInside", false, [](ButtonHost& h) {
         SendMessageW(h.button->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, kInside);
         SendMessageW(h.button->hwnd(), WM_LBUTTONUP, 0, kInside);
       }, 1, true},
      {"ReleaseOutside", false, [](ButtonHost& h) {
         SendMessageW(h.button->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, kInside);
         // The pointer leaves with the button still held. The release then gives no click, yet the
         // focus the press took stays with the button.
         SendMessageW(h.button->hwnd(), WM_MOUSEMOVE, MK_LBUTTON, kOutside);
         SendMessageW(h.button->hwnd(), WM_LBUTTONUP, 0, kOutside);
       }, 0, true},
      {"FocusTakenBackBeforeRelease", false, [](ButtonHost& h) {
         SendMessageW(h.button->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, kInside);
         // The release is inside the button, so only the lost focus can stop this click.
         SetFocus(h.edit);
         SendMessageW(h.button->hwnd(), WM_LBUTTONUP, 0, kInside);
       }, 0, false},
      {"FieldRefusesPress", true, [](ButtonHost& h) {
         // When the button takes the focus, the edit field's EN_KILLFOCUS reaches HostProc, which
         // puts the focus straight back. The release must then find nothing to click.
         SendMessageW(h.button->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, kInside);
         SendMessageW(h.button->hwnd(), WM_LBUTTONUP, 0, kInside);
       }, 0, false},
      {"BmClick", false, [](ButtonHost& h) { SendMessageW(h.button->hwnd(), BM_CLICK, 0, 0); }, 1, true},
      {"BmClickFieldRefuses", true, [](ButtonHost& h) { SendMessageW(h.button->hwnd(), BM_CLICK, 0, 0); }, 0,
       false},
      {"BmClickDisabled", false, [](ButtonHost& h) {
         // SendMessageW also delivers to a disabled window, so the button itself has to turn the
         // click away.
         EnableWindow(h.button->hwnd(), FALSE);
         SendMessageW(h.button->hwnd(), BM_CLICK, 0, 0);
       }, 0, false},
      {"SpaceWhileFocused", false, [](ButtonHost& h) {
         h.button->SetFocus();
         SendMessageW(h.button->hwnd(), WM_KEYDOWN, VK_SPACE, 0);
         // The key is held at this point: the button must look pressed before the release makes
         // the click.
         EXPECT_TRUE(h.button->Down());
         SendMessageW(h.button->hwnd(), WM_KEYUP, VK_SPACE, 0);
       }, 1, true},
      {"SpaceWithoutFocus", false, [](ButtonHost& h) {
         // The focus is still in the edit field; the keys are sent to the button directly, which a
         // real keyboard would not do.
         SendMessageW(h.button->hwnd(), WM_KEYDOWN, VK_SPACE, 0);
         SendMessageW(h.button->hwnd(), WM_KEYUP, VK_SPACE, 0);
       }, 0, false},
      {"EnterAndEsc", false, [](ButtonHost& h) {
         h.button->SetFocus();
         for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
           SendMessageW(h.button->hwnd(), WM_KEYDOWN, key, 0);
           // The character that TranslateMessage would add between key down and key up is sent
           // too, so each of the three messages is shown to do nothing.
           SendMessageW(h.button->hwnd(), WM_CHAR, key == VK_RETURN ? L'\r' : 0x1B, 0);
           SendMessageW(h.button->hwnd(), WM_KEYUP, key, 0);
         }
       }, 0, true},
  };
  return cases;
}

TEST_P(ButtonInput, ClicksOnlyWithTheFocus) {
  const InputCase& c = InputCases()[GetParam()];
  fieldRefuses = c.fieldRefuses;
  c.act(*this);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(commands, c.clicks);  // the parent hears of every click, and only of them
  EXPECT_EQ(GetFocus() == button->hwnd(), c.buttonFocused);
  // However the input ended, the button must be up and must have given the mouse back, or later
  // mouse input would still go to it.
  EXPECT_FALSE(button->Down());
  EXPECT_NE(GetCapture(), button->hwnd());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonInput, ::testing::Range(0, static_cast<int>(InputCases().size())),
                         [](const auto& info) { return std::string(InputCases()[info.param].name); });

TEST_F(ButtonHost, WindowTextIsTheCaptionAndItIsNoTabStop) {
  wchar_t cls[64], text[64];
  GetClassNameW(button->hwnd(), cls, 64);
  EXPECT_STREQ(cls, L"TFlatButton");
  GetWindowTextW(button->hwnd(), text, 64);
  EXPECT_STREQ(text, L"Добавить");
  // Text set from outside through the window call must reach the control's own caption.
  SetWindowTextW(button->hwnd(), L"Старт");
  EXPECT_EQ(button->Caption(), u"Старт");
  EXPECT_EQ(GetWindowLongW(button->hwnd(), GWL_STYLE) & WS_TABSTOP, 0);
  button->SetTabStop(true);
  EXPECT_NE(GetWindowLongW(button->hwnd(), GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(ButtonHost, DialogManagerLeavesEnterAndEscToTheButton) {
  for (WPARAM key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
    MSG m{};
    // IsDialogMessage asks with the key in wParam and a pointer to the pending message in lParam;
    // the test builds the same question.
    m.hwnd = button->hwnd(), m.message = WM_KEYDOWN, m.wParam = key;
    const LRESULT code = Send(WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&m));
    EXPECT_NE(code & DLGC_BUTTON, 0);
    // DLGC_WANTMESSAGE makes the dialog manager hand the key to the control instead of acting on
    // it. It is expected for Enter and Esc but not for space.
    EXPECT_EQ((code & DLGC_WANTMESSAGE) != 0, key != VK_SPACE) << key;
    // Either code would make the dialog manager treat the button as a possible default button,
    // which Enter could then press.
    EXPECT_EQ(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON), 0);
  }
}

TEST_F(ButtonHost, EnterAndExitFollowTheFocusInsideTheWindow) {
  int enters = 0, exits = 0;
  button->OnEnter = [&](ui::Control*) { ++enters; };
  button->OnExit = [&](ui::Control*) { ++exits; };
  button->SetFocus();
  // Moving the focus to a sibling in the same top-level window must already count as an exit.
  SetFocus(edit);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

// The three flags say how the button is prepared, and face is the colour expected inside the
// border.
struct PaintCase {
  const char* name;
  bool focused, down, ownWhite;
  COLORREF face;
};

class ButtonPaint : public ButtonHost, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(ButtonPaint, FaceAndBorderColours) {
  const PaintCase& c = GetParam();
  if (c.ownWhite) button->SetColor(ui::kWhite);
  if (c.focused) button->SetFocus();
  // The press is left open while the pixels are read, since the release would end the state being
  // painted. The last line of the test releases it.
  if (c.down) Send(WM_LBUTTONDOWN, MK_LBUTTON, kInside);
  EXPECT_EQ(PixelAt(40, 3), c.face);  // above the caption, inside the border
  EXPECT_EQ(PixelAt(0, 0), RGB(0, 0, 0));
  // (0, 0) and (79, 29) are opposite corners of the 80 by 30 area, so together they touch all four
  // sides of the border.
  EXPECT_EQ(PixelAt(79, 29), RGB(0, 0, 0));
  if (c.down) Send(WM_LBUTTONUP, 0, kInside);
}

// The focused and the pressed case also set white, so the accent must win over the button's own
// colour and not just over the parent's.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonPaint,
                         ::testing::Values(PaintCase{"IdleTakesParentColour", false, false, false, kParentColor},
                                           PaintCase{"IdleOwnFace", false, false, true, RGB(255, 255, 255)},
                                           PaintCase{"FocusedAccent", true, false, true, ui::kAccent},
                                           PaintCase{"DownAccent", false, true, true, ui::kAccent}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mavek

// The real system's child windows as the controls role reads them: the list in the
// system's order, labels read and content never, visibility through the parents, state,
// places, the control under a point, and a look at one control.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/controls_win32.h"
#include "controls_probe.h"
#include "platform/win32/desktop_win32.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using win32::FromHwnd;

// A dialog-like window of plain system controls, made in this process.
struct Dialog {
  HostForm form{420, 300, u"Mavek controls test"};
  HWND first = nullptr, second = nullptr, field = nullptr, label = nullptr, group = nullptr, inGroup = nullptr,
       panel = nullptr, hiddenInside = nullptr;

  HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h,
             HWND parent = nullptr) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent ? parent : form.hwnd(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }
  Dialog() {
    group = Child(L"Button", L"Рамка", BS_GROUPBOX, 10, 10, 10, 200, 120);
    inGroup = Child(L"Button", L"Внутри", BS_PUSHBUTTON, 11, 30, 40, 100, 30);
    first = Child(L"Button", L"Сохранить", BS_PUSHBUTTON, 101, 230, 20, 90, 30);
    second = Child(L"Button", L"Отмена", BS_PUSHBUTTON | WS_DISABLED, 102, 230, 60, 90, 30);
    label = Child(L"Static", L"Имя:", 0, -1, 10, 150, 60, 20);
    field = Child(L"Edit", L"секрет", WS_BORDER, 103, 80, 150, 150, 24);
    panel = Child(L"Static", L"", 0, 200, 10, 190, 200, 80);
    ShowWindow(panel, SW_HIDE);
    hiddenInside = Child(L"Button", L"Скрытая", BS_PUSHBUTTON, 201, 10, 10, 80, 24, panel);
    form.ShowInFront();
    Settle();
  }
  POINT Middle(HWND h) const {
    RECT r{};
    GetWindowRect(h, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

const auto kAnyClass = [](std::u16string_view) { return true; };

TEST(ControlsWin32, ListsEveryChildInTheSystemsOrderWithItsFacts) {
  Dialog d;
  win32::Win32Controls controls;
  std::vector<ControlFacts> list = controls.ChildControls(FromHwnd(d.form.hwnd()), kAnyClass);
  // What the system lists, in its order, at any depth.
  std::vector<HWND> expected;
  EnumChildWindows(
      d.form.hwnd(), [](HWND h, LPARAM p) { return reinterpret_cast<std::vector<HWND>*>(p)->push_back(h), TRUE; },
      reinterpret_cast<LPARAM>(&expected));
  ASSERT_EQ(list.size(), expected.size());
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].window, FromHwnd(expected[i])) << i;

  const auto of = [&](HWND h) -> ControlFacts& {
    for (auto& f : list)
      if (f.window == FromHwnd(h)) return f;
    ADD_FAILURE() << "not listed";
    return list.front();
  };
  struct Case {
    HWND h;
    std::u16string cls, text;
    int32_t id;
    bool visible, enabled;
  };
  const Case cases[] = {
      {d.first, u"Button", u"Сохранить", 101, true, true},
      {d.second, u"Button", u"Отмена", 102, true, false},
      {d.label, u"Static", u"Имя:", -1, true, true},
      {d.field, u"Edit", u"", 103, true, true},           // content is never read
      {d.panel, u"Static", u"", 200, false, true},
      {d.hiddenInside, u"Button", u"Скрытая", 201, false, true},  // visible itself, its parent hidden
  };
  for (const Case& c : cases) {
    ControlFacts& f = of(c.h);
    EXPECT_EQ(f.className, c.cls);
    EXPECT_EQ(f.id, 0) << "a walk reads classes alone";
    controls.ReadFacts(f, kEveryControlFact);
    ControlFacts whole;
    ASSERT_TRUE(controls.ReadControl(FromHwnd(c.h), whole));
    EXPECT_EQ(whole.text, f.text);
    EXPECT_EQ(whole.id, f.id);
    EXPECT_EQ(whole.visible, f.visible);
    EXPECT_EQ(f.text, c.text) << std::string(c.cls.begin(), c.cls.end());
    EXPECT_EQ(f.id, c.id);
    EXPECT_EQ(f.visible, c.visible) << f.id;
    EXPECT_EQ(f.enabled, c.enabled) << f.id;
    RECT r{};
    GetWindowRect(c.h, &r);
    EXPECT_EQ(f.rect.left, r.left);
    EXPECT_EQ(f.rect.top, r.top);
    EXPECT_EQ(f.rect.right, r.right);
    EXPECT_EQ(f.rect.bottom, r.bottom);
  }

  // Of one class, in the same order; a window made since is listed with its own class.
  DestroyWindow(d.label);
  const HWND made = d.Child(L"Edit", L"", 0, 300, 10, 240, 80, 20);
  const std::vector<ControlFacts> buttons =
      controls.ChildControls(FromHwnd(d.form.hwnd()), [](std::u16string_view c) { return c == u"Button"; });
  std::vector<WindowHandle> expectedButtons;
  for (const ControlFacts& f : list)
    if (f.className == u"Button") expectedButtons.push_back(f.window);
  ASSERT_EQ(buttons.size(), expectedButtons.size());
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i].window, expectedButtons[i]) << i;
  const std::vector<ControlFacts> again = controls.ChildControls(FromHwnd(d.form.hwnd()), kAnyClass);
  ASSERT_EQ(again.size(), list.size());
  int madeListed = 0;
  for (const ControlFacts& f : again) {
    EXPECT_NE(f.window, FromHwnd(d.label));
    if (f.window != FromHwnd(made)) continue;
    EXPECT_EQ(f.className, u"Edit");
    ++madeListed;
  }
  EXPECT_EQ(madeListed, 1);
}

TEST(ControlsWin32, ALookAtOneControlFollowsItsChangesAndKnowsWhenItIsGone) {
  Dialog d;
  win32::Win32Controls controls;
  ControlFacts f;
  ASSERT_TRUE(controls.ReadControl(FromHwnd(d.second), f));
  EXPECT_FALSE(f.enabled);
  EXPECT_EQ(f.text, u"Отмена");
  EnableWindow(d.second, TRUE);
  SetWindowPos(d.second, nullptr, 240, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(controls.ReadControl(FromHwnd(d.second), f));
  EXPECT_TRUE(f.enabled);
  RECT r{};
  GetWindowRect(d.second, &r);
  EXPECT_EQ(f.rect.top, r.top);
  ASSERT_TRUE(controls.ReadControl(FromHwnd(d.hiddenInside), f));
  EXPECT_FALSE(f.visible);  // its parent is hidden
  DestroyWindow(d.first);
  EXPECT_FALSE(controls.ReadControl(FromHwnd(d.first), f));
  EXPECT_TRUE(controls.ChildControls(FromHwnd(d.first), kAnyClass).empty());
}

TEST(ControlsWin32, TheControlUnderAPointIsTheDeepestDisabledOrNotAndNoneInTheWindowsOwnArea) {
  Dialog d;
  win32::Win32Controls controls;
  ControlFacts f;
  ASSERT_TRUE(controls.ControlAt({d.Middle(d.first).x, d.Middle(d.first).y}, f));
  EXPECT_EQ(f.window, FromHwnd(d.first));
  ASSERT_TRUE(controls.ControlAt({d.Middle(d.second).x, d.Middle(d.second).y}, f));  // disabled
  EXPECT_EQ(f.window, FromHwnd(d.second));
  ASSERT_TRUE(controls.ControlAt({d.Middle(d.inGroup).x, d.Middle(d.inGroup).y}, f));  // not its frame
  EXPECT_EQ(f.window, FromHwnd(d.inGroup));
  RECT client{};
  GetClientRect(d.form.hwnd(), &client);
  POINT empty{client.right - 20, client.bottom - 10};
  ClientToScreen(d.form.hwnd(), &empty);
  EXPECT_FALSE(controls.ControlAt({empty.x, empty.y}, f));
}

TEST(ControlsWin32, TheDesktopAnswersForItsControls) {
  Dialog d;
  win32::Win32Desktop desktop;
  Controls& controls = desktop;
  ControlFacts f;
  ASSERT_TRUE(controls.ReadControl(FromHwnd(d.first), f));
  EXPECT_EQ(f.id, 101);
  EXPECT_EQ(controls.ChildControls(FromHwnd(d.form.hwnd()), kAnyClass).size(), 8u);
}

// Another process's dialog: its controls as the system lists them, and the elements that
// its window of drawn elements shows through its accessible object.
TEST(ControlsWin32, ReadsAnotherProcesssControlsAndTheElementsItDraws) {
  ControlsProbe probe("read", {300, 200});
  ASSERT_TRUE(probe.hwnd());
  win32::Win32Controls controls;
  std::vector<ControlFacts> list = controls.ChildControls(FromHwnd(probe.hwnd()), kAnyClass);
  ASSERT_EQ(list.size(), 6u);
  for (ControlFacts& f : list) controls.ReadFacts(f, kControlId | kControlText);
  EXPECT_EQ(list[0].text, u"Первая");
  EXPECT_EQ(list[0].id, ControlsProbe::kFirst);
  EXPECT_EQ(list[1].text, u"Вторая");
  EXPECT_EQ(list[3].className, u"Edit");
  EXPECT_EQ(list[4].className, u"MavekElements");

  const HWND holder = probe.Control(ControlsProbe::kElements);
  const std::vector<AccessibleFacts> elements = controls.AccessibleElements(FromHwnd(holder));
  ASSERT_EQ(elements.size(), 2u);
  RECT r{};
  GetWindowRect(holder, &r);
  const RECT client = [&] {
    RECT c{};
    GetClientRect(holder, &c);
    MapWindowPoints(holder, nullptr, reinterpret_cast<POINT*>(&c), 2);
    return c;
  }();
  EXPECT_EQ(elements[0].name, u"Альфа");
  EXPECT_EQ(elements[0].role, 43u);  // a push button
  EXPECT_TRUE(elements[0].visible);
  EXPECT_TRUE(elements[0].enabled);
  EXPECT_EQ(elements[0].rect.left, client.left + 10);
  EXPECT_EQ(elements[0].rect.top, client.top + 10);
  EXPECT_EQ(elements[0].rect.right, client.left + 110);
  EXPECT_EQ(elements[1].name, u"Бета");
  EXPECT_EQ(elements[1].rect.left, client.left + 130);
  // A standard control's own object is its client, with no elements of its own.
  EXPECT_TRUE(controls.AccessibleElements(FromHwnd(probe.Control(ControlsProbe::kFirst))).empty());

  // They trade places when the probe says so.
  probe.Post(ControlsProbe::kSwapElements);
  ASSERT_TRUE(WaitFor([&] {
    const auto now = controls.AccessibleElements(FromHwnd(holder));
    return now.size() == 2 && now[0].rect.left == client.left + 150;
  }));
}

TEST(ControlsWin32, TheElementUnderAPointIsTheDrawnOneOrTheObjectOfTheWindowThere) {
  ControlsProbe probe("at", {300, 200});
  ASSERT_TRUE(probe.hwnd());
  win32::Win32Controls controls;
  const HWND holder = probe.Control(ControlsProbe::kElements);
  RECT client{};
  GetClientRect(holder, &client);
  MapWindowPoints(holder, nullptr, reinterpret_cast<POINT*>(&client), 2);

  AccessibleFacts f;
  bool own = true;
  ASSERT_TRUE(controls.AccessibleAt({client.left + 140, client.top + 20}, f, own));
  EXPECT_EQ(f.name, u"Бета");
  EXPECT_EQ(f.role, 43u);
  EXPECT_FALSE(own);
  ASSERT_TRUE(controls.AccessibleAt({client.left + 120, client.top + 20}, f, own));  // between them
  EXPECT_TRUE(own);
  const POINT button = probe.Middle(ControlsProbe::kFirst);
  ASSERT_TRUE(controls.AccessibleAt({button.x, button.y}, f, own));
  EXPECT_TRUE(own);

  ControlFacts c;
  ASSERT_TRUE(controls.ControlAt({button.x, button.y}, c));
  EXPECT_EQ(c.window, FromHwnd(probe.Control(ControlsProbe::kFirst)));
  EXPECT_EQ(c.text, u"Первая");
  ASSERT_TRUE(controls.ControlAt({client.left + 140, client.top + 20}, c));
  EXPECT_EQ(c.className, u"MavekElements");
}

}  // namespace
}  // namespace mavek::test

// The main window's layout as a person sees it, at the density the tests run at: with each
// kind's panel shown in turn, at the designed and at the smallest size, with the splitter
// where the window puts it and at either end, every control lies whole inside its parent,
// no two overlap, and every label, caption and check box shows its whole text.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/record/kinds.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/program.h"
#include "support/fake_ui.h"
#include "text_ink.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

using win32::MainWindow;

std::string Utf8(const std::wstring& w) {
  std::string s(WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr),
                '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), static_cast<int>(s.size()), nullptr,
                      nullptr);
  return s;
}

std::string Name(HWND h) { return Utf8(ClassOf(h)) + " \"" + Utf8(TextOf(h)) + "\""; }

RECT Rect(HWND h) {  // in the parent's client area
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// What a person would find wrong with the window as it stands.
class LayoutCheck {
 public:
  explicit LayoutCheck(int dpi) : dpi_(dpi) {}

  std::vector<std::string> Faults(HWND window) {
    faults_.clear();
    std::vector<HWND> all;
    EnumChildWindows(
        window,
        [](HWND h, LPARAM lp) {
          reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) {
      if (!IsWindowVisible(h)) continue;
      Whole(h);
      for (HWND s = GetWindow(h, GW_HWNDNEXT); s; s = GetWindow(s, GW_HWNDNEXT)) Apart(h, s);
      Text(h);
    }
    return faults_;
  }

 private:
  int S(int v) const { return MulDiv(v, dpi_, 96); }

  void Whole(HWND h) {
    RECT parent{}, inside{};
    GetClientRect(GetParent(h), &parent);
    const RECT r = Rect(h);
    IntersectRect(&inside, &r, &parent);
    if (!EqualRect(&inside, &r)) faults_.push_back(Name(h) + " is cut by " + Name(GetParent(h)));
  }

  void Apart(HWND h, HWND sibling) {
    if (!IsWindowVisible(sibling)) return;
    RECT common{};
    const RECT a = Rect(h), b = Rect(sibling);
    if (IntersectRect(&common, &a, &b)) faults_.push_back(Name(h) + " overlaps " + Name(sibling));
  }

  // The text's pixels against the room the control gives its text.
  void Text(HWND h) {
    const std::wstring cls = ClassOf(h), text = TextOf(h);
    if (text.empty()) return;
    RECT client{};
    GetClientRect(h, &client);
    RECT room = client;
    if (cls == L"TLabel") {
    } else if (cls == L"TCheckBox") {
      room.left += S(13 + 6);  // the box and the gap before the caption
    } else if (cls == L"TGroupBox") {
      room.left += S(8), room.right -= S(8);  // the caption stands in from the left, the frame's corner shows right
    } else if (cls == L"TFlatButton") {
      InflateRect(&room, -1, -1);  // the border
    } else {
      return;
    }
    const RECT ink = Ink(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), text);
    if (cls == L"TLabel" || cls == L"TCheckBox") Shown(h, ink, cls == L"TCheckBox");
    if (ink.right - ink.left > room.right - room.left)
      faults_.push_back(Name(h) + ": its text is " + std::to_string(ink.right - ink.left) + " wide, its room " +
                        std::to_string(room.right - room.left));
    if (cls == L"TLabel" && (ink.left < 0 || ink.right > room.right || ink.bottom > room.bottom))
      faults_.push_back(Name(h) + ": its text reaches " + std::to_string(ink.right) + " by " +
                        std::to_string(ink.bottom) + ", its room " + std::to_string(room.right) + " by " +
                        std::to_string(room.bottom));
  }

  // The screen shows a label's text as drawn in the room alone: the same box of pixels that
  // differ from its background, so no part is cut or covered. A check box's caption, right
  // of its box, shows as wide and high as drawn whole.
  void Shown(HWND label, const RECT& ink, bool afterBox) {
    RECT onScreen{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, at{};
    GetWindowRect(label, &at);
    IntersectRect(&onScreen, &at, &screen);
    if (!EqualRect(&onScreen, &at)) return;  // a window larger than the screen: what lies beyond is not shown
    RECT shown{};
    const bool same = PumpUntil(
        [&] {
          const Shot shot = ShootWindow(label);
          std::map<COLORREF, int> counts;
          for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) ++counts[shot.At(x, y)];
          COLORREF background = 0;
          int most = -1;
          for (auto [colour, n] : counts)
            if (n > most) background = colour, most = n;
          if (!afterBox) {
            shown = shot.Box(background);
            return EqualRect(&shown, &ink) != 0;
          }
          shown = CaptionBox(shot, background);
          return shown.right - shown.left == ink.right - ink.left && shown.bottom - shown.top == ink.bottom - ink.top;
        },
        std::chrono::seconds(2));
    if (!same)
      faults_.push_back(Name(label) + ": the screen shows its text in " + std::to_string(shown.left) + ".." +
                        std::to_string(shown.right) + " by " + std::to_string(shown.top) + ".." +
                        std::to_string(shown.bottom) + ", drawn whole it is " + std::to_string(ink.left) + ".." +
                        std::to_string(ink.right) + " by " + std::to_string(ink.top) + ".." + std::to_string(ink.bottom));
  }

  // The pixels right of the first run of columns that are not all background (the box).
  static RECT CaptionBox(const Shot& shot, COLORREF background) {
    const auto inked = [&](int x) {
      for (int y = 0; y < shot.height; ++y)
        if (shot.At(x, y) != background) return true;
      return false;
    };
    int x = 0;
    while (x < shot.width && !inked(x)) ++x;
    while (x < shot.width && inked(x)) ++x;
    Shot caption = shot;
    const uint32_t blank = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    for (int y = 0; y < shot.height; ++y)
      for (int c = 0; c < x; ++c) caption.pixels[static_cast<size_t>(y) * shot.width + c] = blank;
    return caption.Box(background);
  }

  RECT Ink(HFONT font, const std::wstring& text) {
    auto key = std::make_pair(font, text);
    auto it = inks_.find(key);
    if (it == inks_.end()) it = inks_.emplace(key, TextInk(font, text, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT)).first;
    return it->second;
  }

  int dpi_;
  std::vector<std::string> faults_;
  std::map<std::pair<HFONT, std::wstring>, RECT> inks_;
};

class MainWindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<win32::Program>(win32::ProgramServices{desktop, dialogs, files}, std::nullopt);
    ASSERT_TRUE(ShowInFront(main().hwnd()));
    Settle();
  }
  void TearDown() override { program.reset(); }
  MainWindow& main() { return program->Main(); }
  int S(int v) { return MulDiv(v, main().Dpi(), 96); }

  SIZE Outer() {
    RECT r{};
    GetWindowRect(main().hwnd(), &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  void Resize(SIZE s) {
    SetWindowPos(main().hwnd(), nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
  }
  // The smallest size the window takes, as the system asks it when a person drags its frame.
  SIZE Least() {
    MINMAXINFO info{};
    SendMessageW(main().hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return SIZE{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
  }
  void DragSplitter(int dx) {
    HWND splitter = main().FlatSplitter.hwnd();
    SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(S(3), S(10)));
    SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(S(3) + dx, S(10)));
    SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(S(3) + dx, S(10)));
    Settle();
  }
  void ChooseKind(int code) {
    main().lstAllEvents.SetItemIndex(code);
    main().Handlers().lstAllEventsClick(&main().lstAllEvents);
    Settle();
  }

  win32::Win32Desktop desktop;
  FakeDialogs dialogs;
  win32::Win32FileSystem files;
  std::unique_ptr<win32::Program> program;
};

TEST_F(MainWindowLayout, EveryControlIsWholeAndEveryLabelShowsItsText) {
  LayoutCheck check(main().Dpi());
  const SIZE designed = Outer(), least = Least();
  EXPECT_LE(least.cx, designed.cx);
  EXPECT_LE(least.cy, designed.cy);
  const std::string dpi = std::to_string(main().Dpi());
  for (const auto& [size, sizeName] : {std::pair{designed, "designed"}, std::pair{least, "least"}}) {
    Resize(size);
    ASSERT_EQ(Outer().cx, size.cx);
    ASSERT_EQ(Outer().cy, size.cy);
    for (const auto& [dx, splitterName] : {std::pair{0, "splitter as set"}, std::pair{-2000, "queue side widest"},
                                           std::pair{2000, "queue side narrowest"}}) {
      Resize(SIZE{size.cx, size.cy + 1});  // a resize puts the splitter back in the middle
      Resize(size);
      DragSplitter(dx);
      for (const Kind& kind : kKinds) {
        ChooseKind(kind.code);
        const std::vector<std::string> faults = check.Faults(main().hwnd());
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        const std::u16string name = kind.name;
        EXPECT_TRUE(faults.empty()) << sizeName << ", " << splitterName << ", "
                                    << Utf8(std::wstring(name.begin(), name.end())) << ":" << all;
        if (dx == 0 && kind.panel == ParamPanel::WaitWindow)
          SaveShot(ShootWindow(main().hwnd()), std::string("layout-") + sizeName + "-" + dpi);
      }
    }
  }
}

// Moved to a monitor of half as much density again, the window lays itself out for it: every
// kind's panel whole at the size the system suggests, and the least size follows the density.
TEST_F(MainWindowLayout, ADensityChangeLaysTheWindowOutAgain) {
  MainWindow& m = main();
  const int dpi = m.Dpi() * 3 / 2;
  const SIZE before = Outer(), leastBefore = Least();
  RECT r{};
  GetWindowRect(m.hwnd(), &r);
  const RECT suggested{0, 0, MulDiv(before.cx, dpi, m.Dpi()), MulDiv(before.cy, dpi, m.Dpi())};
  SendMessageW(m.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Settle();
  ASSERT_EQ(m.Dpi(), dpi);
  EXPECT_GT(Least().cx, leastBefore.cx);
  LayoutCheck check(dpi);
  for (const Kind& kind : kKinds) {
    ChooseKind(kind.code);
    const std::vector<std::string> faults = check.Faults(m.hwnd());
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    const std::u16string name = kind.name;
    EXPECT_TRUE(faults.empty()) << Utf8(std::wstring(name.begin(), name.end())) << ":" << all;
  }
}

// A person cannot make the window smaller than that: dragged smaller, it stays at its least.
TEST_F(MainWindowLayout, WindowIsNeverSmallerThanItsLeast) {
  const SIZE least = Least();
  EXPECT_GT(least.cx, S(400));
  EXPECT_GT(least.cy, S(300));
  Resize(SIZE{S(112), S(100)});
  EXPECT_EQ(Outer().cx, least.cx);
  EXPECT_EQ(Outer().cy, least.cy);
}

}  // namespace
}  // namespace mavek::test

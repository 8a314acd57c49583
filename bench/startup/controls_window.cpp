// The start-up bench's second anchor: Mavek's first view built of standard system controls,
// the same tree of windows, made from the declaration of Mavek's controls (statics for panels,
// labels and the splitter; buttons, group boxes and check boxes; edits with their labels;
// list boxes; combo boxes) with the same manifest, and no program behind it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/record/kinds.h"
#include "ui/main_controls.h"

namespace {

using namespace mavek;

// The standard control that stands for each of Mavek's classes.
enum class Standard { Panel, Label, Button, GroupBox, List, Combo, Edit, Check };
constexpr Standard kStandard_Panel = Standard::Panel, kStandard_GroupBox = Standard::GroupBox,
                   kStandard_FlatButton = Standard::Button, kStandard_FlatListBox = Standard::List,
                   kStandard_Label = Standard::Label, kStandard_FlatComboBox = Standard::Combo,
                   kStandard_LabeledEdit = Standard::Edit, kStandard_CheckBox = Standard::Check,
                   kStandard_FlatSplitter = Standard::Panel;

struct Child {
  std::string_view name, parent;  // parent "frmMain": the main window
  Standard standard;
  Place place;
  std::u16string caption, text;
  bool shown;
};

// Mavek's controls as its declaration makes them, at their designed places at 96 DPI; the
// parameter panels hidden at start are hidden here too.
std::vector<Child> Children() {
  return {
#define MAVEK_ANCHOR_CHILD(view, cls, name, parent, panel, part, place, caption, start, layout, extra) \
  {#name, #parent, kStandard_##cls, place, caption, StartTexts::StartText(start), ControlPart::part != ControlPart::Box},
      MAVEK_EVERY_CONTROL(MAVEK_ANCHOR_CHILD)
#undef MAVEK_ANCHOR_CHILD
  };
}

const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

HWND Make(const wchar_t* cls, const std::u16string& text, DWORD style, const Place& p, HWND parent, HFONT font) {
  HWND h = CreateWindowExW(0, cls, W(text), style, p.left, p.top, p.width, p.height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return h;
}

// A label as wide as its text, as Mavek's labels are.
HWND MakeLabel(const std::u16string& text, Place p, HWND parent, HFONT font) {
  HDC dc = GetDC(parent);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, W(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(parent, dc);
  p.width = size.cx;
  return Make(L"STATIC", text, kShown, p, parent, font);
}

// Makes one child of the declaration; answers the window that its children stand in.
HWND MakeChild(const Child& c, HWND parent, HFONT font) {
  const DWORD shown = c.shown ? kShown : WS_CHILD;
  switch (c.standard) {
    case Standard::Panel: return Make(L"STATIC", u"", shown, c.place, parent, font);
    case Standard::Label: return MakeLabel(c.caption, c.place, parent, font);
    case Standard::Button: return Make(L"BUTTON", c.caption, shown, c.place, parent, font);
    case Standard::GroupBox: return Make(L"BUTTON", c.caption, shown | BS_GROUPBOX | WS_CLIPCHILDREN, c.place, parent, font);
    case Standard::List: return Make(L"LISTBOX", u"", shown | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, c.place, parent, font);
    case Standard::Combo: {
      Place dropped = c.place;
      dropped.height = 200;  // with its list
      return Make(L"COMBOBOX", u"", shown | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, dropped, parent, font);
    }
    case Standard::Edit:
      // The label first, above the field, as Mavek's field makes its own.
      MakeLabel(c.caption, At(c.place.left, c.place.top - 17, 0, 14), parent, font);
      return Make(L"EDIT", c.text, shown | WS_BORDER | ES_AUTOHSCROLL, c.place, parent, font);
    case Standard::Check: return Make(L"BUTTON", c.caption, shown | BS_AUTOCHECKBOX, c.place, parent, font);
  }
  return nullptr;
}

// Closing needs no case of its own: DefWindowProcW answers WM_CLOSE by destroying the window, and
// the WM_DESTROY that follows ends the message loop.
LRESULT CALLBACK WindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(w, m, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"ControlsWindow";
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassW(&wc);
  HWND main = CreateWindowExW(WS_EX_ACCEPTFILES, wc.lpszClassName, L"Controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, mavek::kMainWidth, mavek::kMainHeight, nullptr, nullptr, instance, nullptr);
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  const std::vector<Child> children = Children();
  std::vector<HWND> made;
  HWND catalogue = nullptr;
  for (const Child& c : children) {
    HWND parent = main;
    for (size_t i = 0; i < made.size(); ++i)
      if (children[i].name == c.parent) parent = made[i];
    made.push_back(MakeChild(c, parent, font));
    if (c.name == "lstAllEvents") catalogue = made.back();
  }
  // As many lines as Mavek's catalogue shows at start.
  for (int i = 0; i < mavek::kEventCount; ++i) {
    const std::wstring line = L" Действие " + std::to_wstring(i + 1);
    SendMessageW(catalogue, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DeleteObject(font);
  return 0;
}

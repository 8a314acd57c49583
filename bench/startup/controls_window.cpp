// The start-up bench's second anchor: Mavek's first view built of standard system controls,
// the same tree of windows (statics for panels, labels and the splitter; buttons and group
// boxes; edits; list boxes; one combo box) with the same manifest, and no program behind it.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "core/record/kinds.h"

namespace {

struct Child {
  int parent;  // index into kChildren, -1: the main window
  const wchar_t* cls;
  const wchar_t* text;
  DWORD style;
  int x, y, w, h;
};

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE, kHidden = WS_CHILD;
constexpr DWORD kList = kShown | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kGroup = kShown | BS_GROUPBOX | WS_CLIPCHILDREN;

// Where Mavek puts its own windows at 96 DPI; the parameter panels other than the pointer's are hidden.
constexpr Child kChildren[] = {
    {-1, L"STATIC", L"", kShown, 0, 0, 680, 73},  // 0: the button bar
    {0, L"BUTTON", L"Добавить", kShown, 4, 4, 72, 65},
    {0, L"BUTTON", L"Удалить", kShown, 80, 4, 72, 65},
    {0, L"BUTTON", L"Очистить", kShown, 156, 4, 72, 65},
    {0, L"BUTTON", L"Сохранить", kShown, 232, 4, 72, 65},
    {0, L"BUTTON", L"Загрузить", kShown, 308, 4, 72, 65},
    {0, L"BUTTON", L"Старт", kShown, 384, 4, 72, 65},
    {0, L"BUTTON", L"Выход", kShown, 460, 4, 72, 65},
    {0, L"BUTTON", L"Запись", kShown, 536, 4, 72, 65},
    {-1, L"BUTTON", L" Возможные действия ", kGroup, 0, 73, 300, 440},  // 9
    {9, L"LISTBOX", L"", kList, 1, 14, 298, 300},                      // 10: the catalogue
    {9, L"BUTTON", L" Параметры действия ", kGroup, 1, 314, 298, 111},  // 11
    {11, L"STATIC", L"", kHidden, 1, 14, 296, 96},                      // 12: the window list
    {12, L"STATIC", L"Выберите приложение", kShown, 8, 0, 120, 14},
    {12, L"COMBOBOX", L"", kShown | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 8, 18, 169, 200},
    {-1, L"BUTTON", L" Последовательность действий ", kGroup, 307, 73, 293, 440},  // 15
    {15, L"LISTBOX", L"", kList, 1, 14, 291, 340},
    {15, L"BUTTON", L" Параметры очереди ", kGroup, 1, 354, 291, 71},  // 17
    {17, L"STATIC", L"", kShown, 1, 14, 289, 56},                      // 18
    {18, L"STATIC", L"Повторить", kShown, 8, 8, 60, 14},
    {18, L"EDIT", L"1", kEdit, 8, 24, 64, 21},
    {18, L"STATIC", L"Пауза между событиями, мсек", kShown, 80, 8, 180, 14},
    {18, L"EDIT", L"100", kEdit, 80, 24, 64, 21},
    {11, L"STATIC", L"", kShown, 1, 14, 296, 96},  // 23: the pointer's
    {23, L"STATIC", L"X: ", kShown, 8, 8, 60, 14},
    {23, L"EDIT", L"0", kEdit, 8, 24, 64, 21},
    {23, L"STATIC", L"Y: ", kShown, 72, 8, 60, 14},
    {23, L"EDIT", L"0", kEdit, 72, 24, 64, 21},
    {11, L"STATIC", L"", kHidden, 1, 14, 296, 96},  // 28: the pause's
    {28, L"STATIC", L"Пауза, мсек: ", kShown, 8, 8, 100, 14},
    {28, L"EDIT", L"1000", kEdit, 8, 24, 64, 21},
    {11, L"STATIC", L"", kHidden, 1, 14, 296, 96},  // 31: the wheel's
    {31, L"STATIC", L"Прокрутить, линий", kShown, 8, 8, 120, 14},
    {31, L"EDIT", L"-3", kEdit, 8, 24, 64, 21},
    {11, L"STATIC", L"", kHidden, 1, 14, 296, 96},  // 34: the keys'
    {34, L"STATIC", L"Клавиша/комбинация", kShown, 8, 8, 120, 14},
    {34, L"EDIT", L"", kEdit, 8, 24, 121, 21},
    {-1, L"STATIC", L"", kShown, 301, 73, 6, 440},  // the splitter
    {18, L"STATIC", L"", kShown, 224, 0, 65, 56},  // 38: the speed's, on the right of the queue's
    {38, L"STATIC", L"Скорость, %", kShown, 8, 8, 60, 14},
    {38, L"EDIT", L"100", kEdit, 8, 24, 64, 21},
    {11, L"STATIC", L"", kHidden, 1, 14, 296, 96},  // 41: the window wait's
    {41, L"STATIC", L"Окно: заголовок, * — любые знаки", kShown, 8, 0, 170, 14},
    {41, L"COMBOBOX", L"", kShown | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 8, 18, 169, 200},
    {41, L"STATIC", L"Срок, мсек", kShown, 184, 8, 60, 14},
    {41, L"EDIT", L"10000", kEdit, 184, 24, 60, 21},
    {41, L"STATIC", L"Ждать, пока окно", kShown, 8, 40, 120, 14},
    {41, L"COMBOBOX", L"", kShown | WS_VSCROLL | CBS_DROPDOWNLIST, 8, 58, 100, 200},
    {41, L"BUTTON", L"Точки относительно окна", kShown | BS_AUTOCHECKBOX, 120, 58, 170, 20},
    {11, L"STATIC", L"", kHidden, 1, 14, 296, 96},  // 49: the colour wait's
    {49, L"STATIC", L"X точки", kShown, 8, 8, 60, 14},
    {49, L"EDIT", L"0", kEdit, 8, 24, 49, 21},
    {49, L"STATIC", L"Y точки", kShown, 72, 8, 60, 14},
    {49, L"EDIT", L"0", kEdit, 72, 24, 49, 21},
    {49, L"STATIC", L"Цвет", kShown, 136, 8, 60, 14},
    {49, L"EDIT", L"#000000", kEdit, 136, 24, 60, 21},
    {49, L"STATIC", L"", kShown | SS_BLACKRECT, 204, 24, 20, 20},
    {49, L"STATIC", L"Допуск", kShown, 8, 48, 60, 14},
    {49, L"EDIT", L"0", kEdit, 8, 64, 49, 21},
    {49, L"STATIC", L"Срок, мсек", kShown, 72, 48, 60, 14},
    {49, L"EDIT", L"10000", kEdit, 72, 64, 60, 21},
};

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
                              CW_USEDEFAULT, CW_USEDEFAULT, 680, 593, nullptr, nullptr, instance, nullptr);
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  HWND made[sizeof kChildren / sizeof kChildren[0]];
  for (size_t i = 0; i < sizeof kChildren / sizeof kChildren[0]; ++i) {
    const Child& c = kChildren[i];
    made[i] = CreateWindowExW(0, c.cls, c.text, c.style, c.x, c.y, c.w, c.h, c.parent < 0 ? main : made[c.parent],
                              nullptr, instance, nullptr);
    SendMessageW(made[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // As many lines as Mavek's catalogue shows at start.
  for (int i = 0; i < mavek::kEventCount; ++i) {
    const std::wstring line = L" Действие " + std::to_wstring(i + 1);
    SendMessageW(made[10], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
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

// A dialog-like target of standard controls and of elements drawn without windows of their
// own, which logs what was clicked and typed, one flushed UTF-8 line each:
//   "CLICK Первая" (a button), "FIELD текст" (the field's text after a change),
//   "ELEMENT Альфа" (a press on a drawn element), "LDOWN X Y" (a press on the window's own
//   client area), "ENABLED Позже" (the late button now takes input).
//   controls_probe.exe LOG [--at X Y] [--title TEXT] [--rearranged] [--buttons N]
//                          [--elements N] [--enable-after MS] [--appear-after MS]
// --at puts the client area's top left corner at X, Y; --rearranged starts with every
// change below made; --buttons adds N more buttons ("Кнопка 1"...) in rows below; --elements
// draws N elements ("Элемент 1"...) in place of "Альфа" and "Бета"; --enable-after makes
// "Позже" disabled until MS after the start; --appear-after hides it until then.
// Posted commands (WM_APP + n, from a test): 1 move and grow the window (lParam: the new
// client origin, x and y in its low and high word), 2 the two buttons trade places, 3 a
// new button ("Новая") takes the first one's place, 4 the field moves down, 5 the drawn
// elements trade places, 6 "Позже" becomes enabled after lParam ms, 7 every change of 1..5
// at once (lParam as for 1). The elements' window answers WM_GETOBJECT with an accessible
// object of its own: its elements are push buttons with their names, places and states.
#include <windows.h>
#include <windowsx.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "../probe_main.h"

namespace {

constexpr wchar_t kClassName[] = L"MavekControlsProbe";
constexpr wchar_t kElementsClass[] = L"MavekElements";
enum Id : int { kFirst = 101, kSecond = 102, kField = 103, kElements = 104, kLate = 105, kNew = 106, kMore = 1000 };
enum Command : UINT { kMoveGrow = 1, kSwapButtons, kAddNew, kMoveField, kSwapElements, kEnableLater, kAll };
constexpr UINT_PTR kEnableTimer = 1, kAppearTimer = 2;

HANDLE g_log = INVALID_HANDLE_VALUE;

std::string Utf8(const std::wstring& s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

void Log(const std::wstring& line) {
  if (g_log == INVALID_HANDLE_VALUE) return;
  const std::string bytes = Utf8(line) + "\n";
  DWORD written = 0;
  WriteFile(g_log, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  FlushFileBuffers(g_log);
}

struct Element {
  std::wstring name;
  RECT place;  // in the elements' window
  bool enabled = true;
};

// The drawn elements and their window.
struct Elements {
  HWND hwnd = nullptr;
  std::vector<Element> items;
  int At(POINT client) const {
    for (size_t i = 0; i < items.size(); ++i)
      if (PtInRect(&items[i].place, client)) return static_cast<int>(i);
    return -1;
  }
};

Elements g_elements;

// The accessible object of the elements' window: the window's client with simple
// elements 1..N.
class ElementsObject final : public IAccessible {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  STDMETHODIMP GetTypeInfoCount(UINT* n) override { return n ? (*n = 0, S_OK) : E_POINTER; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  STDMETHODIMP get_accParent(IDispatch** out) override { return out ? (*out = nullptr, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accChildCount(long* out) override {
    return out ? (*out = static_cast<long>(g_elements.items.size()), S_OK) : E_POINTER;
  }
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Item(child) >= 0 ? S_FALSE : E_INVALIDARG;  // simple elements
  }
  STDMETHODIMP get_accName(VARIANT child, BSTR* out) override {
    if (!out) return E_POINTER;
    const int i = Item(child);
    if (i < -1) return E_INVALIDARG;
    const std::wstring name = i < 0 ? L"Элементы" : g_elements.items[static_cast<size_t>(i)].name;
    *out = SysAllocStringLen(name.c_str(), static_cast<UINT>(name.size()));
    return S_OK;
  }
  STDMETHODIMP get_accValue(VARIANT, BSTR* out) override { return out ? (*out = nullptr, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accDescription(VARIANT, BSTR* out) override { return out ? (*out = nullptr, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    const int i = Item(child);
    if (i < -1) return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = i < 0 ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  STDMETHODIMP get_accState(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    const int i = Item(child);
    if (i < -1) return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = IsWindowVisible(g_elements.hwnd) ? 0 : STATE_SYSTEM_INVISIBLE;
    if (i >= 0 && !g_elements.items[static_cast<size_t>(i)].enabled) out->lVal |= STATE_SYSTEM_UNAVAILABLE;
    return S_OK;
  }
  STDMETHODIMP get_accHelp(VARIANT, BSTR* out) override { return out ? (*out = nullptr, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, long*) override {
    return file ? (*file = nullptr, S_FALSE) : E_POINTER;
  }
  STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR* out) override {
    return out ? (*out = nullptr, S_FALSE) : E_POINTER;
  }
  STDMETHODIMP get_accFocus(VARIANT* out) override { return out ? (out->vt = VT_EMPTY, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accSelection(VARIANT* out) override { return out ? (out->vt = VT_EMPTY, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accDefaultAction(VARIANT, BSTR* out) override {
    return out ? (*out = nullptr, S_FALSE) : E_POINTER;
  }
  STDMETHODIMP accSelect(long, VARIANT) override { return E_NOTIMPL; }
  STDMETHODIMP accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    if (!x || !y || !w || !h) return E_POINTER;
    const int i = Item(child);
    if (i < -1) return E_INVALIDARG;
    RECT r{};
    if (i < 0) GetClientRect(g_elements.hwnd, &r);
    else r = g_elements.items[static_cast<size_t>(i)].place;
    MapWindowPoints(g_elements.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *x = r.left, *y = r.top, *w = r.right - r.left, *h = r.bottom - r.top;
    return S_OK;
  }
  STDMETHODIMP accNavigate(long, VARIANT, VARIANT* out) override {
    return out ? (out->vt = VT_EMPTY, E_NOTIMPL) : E_POINTER;
  }
  STDMETHODIMP accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    POINT p{x, y};
    ScreenToClient(g_elements.hwnd, &p);
    RECT client{};
    GetClientRect(g_elements.hwnd, &client);
    if (!PtInRect(&client, p)) return out->vt = VT_EMPTY, S_FALSE;
    out->vt = VT_I4;
    out->lVal = g_elements.At(p) + 1;  // 0, CHILDID_SELF, between the elements
    return S_OK;
  }
  STDMETHODIMP accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // -1 for the object itself, the element's index, or -2 for none.
  static int Item(const VARIANT& child) {
    if (child.vt != VT_I4) return -2;
    if (child.lVal == CHILDID_SELF) return -1;
    return child.lVal >= 1 && child.lVal <= static_cast<long>(g_elements.items.size()) ? child.lVal - 1 : -2;
  }
  ULONG refs_ = 1;
};

ElementsObject* g_object = nullptr;

LRESULT CALLBACK ElementsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETOBJECT:
      if (static_cast<LONG>(lp) == OBJID_CLIENT) {
        if (!g_object) g_object = new ElementsObject;
        return LresultFromObject(__uuidof(IAccessible), wp, g_object);
      }
      break;
    case WM_LBUTTONDOWN: {
      const int i = g_elements.At(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      if (i >= 0) Log(L"ELEMENT " + g_elements.items[static_cast<size_t>(i)].name);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      for (const Element& e : g_elements.items) {
        RECT r = e.place;
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        DrawTextW(dc, e.name.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      if (g_object) {
        CoDisconnectObject(g_object, 0);
        g_object->Release();
        g_object = nullptr;
      }
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Where the controls stand, by the changes made.
struct Layout {
  bool grown = false, swapped = false, withNew = false, fieldDown = false, elementsSwapped = false;
};

class Probe {
 public:
  Probe(int buttons, int elements) : buttons_(buttons) {
    if (elements <= 0) {
      g_elements.items = {{L"Альфа", {10, 10, 110, 40}}, {L"Бета", {130, 10, 230, 40}}};
    } else {
      for (int i = 0; i < elements; ++i) {
        const int col = i % 20, row = i / 20;
        g_elements.items.push_back({L"Элемент " + std::to_wstring(i + 1),
                                    {4 + col * 30, 4 + row * 14, 4 + col * 30 + 28, 4 + row * 14 + 12}});
      }
    }
  }

  HWND Create(HINSTANCE instance, const wchar_t* title, const POINT* at) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    SIZE client = ClientSize();
    RECT r{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    const int x = at ? at->x + r.left : CW_USEDEFAULT, y = at ? at->y + r.top : CW_USEDEFAULT;
    hwnd_ = CreateWindowExW(0, kClassName, title, style, x, y, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                            instance, this);
    if (!hwnd_) return nullptr;
    const auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD s, int id) {
      return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | s, 0, 0, 10, 10, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    first_ = child(L"Button", L"Первая", BS_PUSHBUTTON | WS_TABSTOP, kFirst);
    second_ = child(L"Button", L"Вторая", BS_PUSHBUTTON | WS_TABSTOP, kSecond);
    label_ = child(L"Static", L"Поле:", 0, -1);
    field_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                             10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kField)), instance, nullptr);
    g_elements.hwnd = child(kElementsClass, L"", WS_BORDER, kElements);
    late_ = child(L"Button", L"Позже", BS_PUSHBUTTON | WS_TABSTOP, kLate);
    for (int i = 0; i < buttons_; ++i)
      more_.push_back(child(L"Button", (L"Кнопка " + std::to_wstring(i + 1)).c_str(), BS_PUSHBUTTON, kMore + i));
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EnumChildWindows(
        hwnd_, [](HWND h, LPARAM f) { return SendMessageW(h, WM_SETFONT, f, FALSE), TRUE; },
        reinterpret_cast<LPARAM>(font));
    Place();
    return hwnd_;
  }

  void Start(const Layout& layout, int enableAfter, int appearAfter) {
    layout_ = layout;
    if (layout_.withNew) AddNew();
    Place();
    if (enableAfter >= 0) {
      EnableWindow(late_, FALSE);
      SetTimer(hwnd_, kEnableTimer, static_cast<UINT>(enableAfter), nullptr);
    }
    if (appearAfter >= 0) {
      ShowWindow(late_, SW_HIDE);
      SetTimer(hwnd_, kAppearTimer, static_cast<UINT>(appearAfter), nullptr);
    }
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<Probe*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
  }

 private:
  SIZE ClientSize() const {
    SIZE s = layout_.grown ? SIZE{520, 400} : SIZE{400, 300};
    const int rows = (buttons_ + 39) / 40;
    s.cy += rows * 16;
    if (buttons_ > 0) s.cx = std::max<LONG>(s.cx, 40 * 32 + 8);
    const int elementRows = (static_cast<int>(g_elements.items.size()) + 19) / 20;
    if (elementRows > 3) s.cy += elementRows * 14;
    return s;
  }

  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED && lp) {
          wchar_t text[64] = {};
          GetWindowTextW(reinterpret_cast<HWND>(lp), text, 64);
          Log(std::wstring(L"CLICK ") + text);
        } else if (HIWORD(wp) == EN_CHANGE && LOWORD(wp) == kField) {
          wchar_t text[256] = {};
          GetWindowTextW(field_, text, 256);
          Log(std::wstring(L"FIELD ") + text);
        }
        return 0;
      case WM_LBUTTONDOWN: {
        wchar_t b[64];
        std::swprintf(b, 64, L"LDOWN %d %d", GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        Log(b);
        return 0;
      }
      case WM_TIMER:
        KillTimer(hwnd, wp);
        if (wp == kEnableTimer) {
          EnableWindow(late_, TRUE);
          Log(L"ENABLED Позже");
        } else if (wp == kAppearTimer) {
          ShowWindow(late_, SW_SHOW);
          Log(L"SHOWN Позже");
        }
        return 0;
      case WM_APP + kMoveGrow: MoveGrow(lp); return 0;
      case WM_APP + kSwapButtons: layout_.swapped = true, Place(); return 0;
      case WM_APP + kAddNew: AddNew(), Place(); return 0;
      case WM_APP + kMoveField: layout_.fieldDown = true, Place(); return 0;
      case WM_APP + kSwapElements: layout_.elementsSwapped = true, Place(); return 0;
      case WM_APP + kEnableLater:
        EnableWindow(late_, FALSE);
        SetTimer(hwnd, kEnableTimer, static_cast<UINT>(lp), nullptr);
        return 0;
      case WM_APP + kAll:
        layout_.swapped = layout_.fieldDown = layout_.elementsSwapped = true;
        AddNew();
        MoveGrow(lp);
        return 0;
      case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  void MoveGrow(LPARAM at) {
    layout_.grown = true;
    const SIZE client = ClientSize();
    RECT r{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE, 0);
    SetWindowPos(hwnd_, nullptr, GET_X_LPARAM(at) + r.left, GET_Y_LPARAM(at) + r.top, r.right - r.left,
                 r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Place();
  }

  void AddNew() {
    layout_.withNew = true;
    if (new_) return;
    new_ = CreateWindowExW(0, L"Button", L"Новая", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10, hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNew)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(new_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  }

  // First: (20, 20) 100 x 30, second: (140, 20). Swapped, the first goes where the second
  // was, grown, and the second below; the new button stands where the first was.
  void Place() {
    const auto put = [](HWND h, int x, int y, int w, int hh) {
      if (h) SetWindowPos(h, nullptr, x, y, w, hh, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    if (layout_.swapped) {
      put(first_, 140, 20, 130, 34);
      put(second_, 20, 60, 120, 30);
    } else {
      put(first_, 20, 20, 100, 30);
      put(second_, 140, 20, 100, 30);
    }
    put(new_, 20, 20, 100, 30);
    const int fieldY = layout_.fieldDown ? 110 : 70;
    put(label_, 20, fieldY + 3, 50, 20);
    put(field_, 80, fieldY, layout_.fieldDown ? 260 : 200, 24);
    auto& items = g_elements.items;
    if (items.size() == 2) {
      const bool swapped = layout_.elementsSwapped;
      items[swapped ? 1 : 0].place = {10, 10, 110, 40};
      items[swapped ? 0 : 1].place = {swapped ? 150 : 130, 10, swapped ? 270 : 230, 40};
    }
    const int elementRows = (static_cast<int>(items.size()) + 19) / 20;
    const int elementsHeight = items.size() == 2 ? 50 : 8 + elementRows * 14;
    const int elementsY = layout_.fieldDown ? 150 : 110;
    put(g_elements.hwnd, 20, elementsY, items.size() == 2 ? 290 : 20 * 30 + 8, elementsHeight);
    InvalidateRect(g_elements.hwnd, nullptr, TRUE);
    const int lateY = elementsY + elementsHeight + 10;
    put(late_, 20, lateY, 100, 30);
    for (size_t i = 0; i < more_.size(); ++i)
      put(more_[i], 4 + static_cast<int>(i % 40) * 32, lateY + 40 + static_cast<int>(i / 40) * 16, 30, 14);
  }

  HWND hwnd_ = nullptr, first_ = nullptr, second_ = nullptr, label_ = nullptr, field_ = nullptr, late_ = nullptr,
       new_ = nullptr;
  std::vector<HWND> more_;
  int buttons_ = 0;
  Layout layout_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  probes::Options o;
  const wchar_t* logPath = o.LogPath();
  const wchar_t* title = L"Mavek controls probe";
  POINT at{};
  bool placed = false;
  Layout layout;
  int buttons = 0, elements = 0, enableAfter = -1, appearAfter = -1;
  while (o.Next()) {
    if (o.Is(L"--at", 2)) {
      at = o.Point();
      placed = true;
    } else if (o.Is(L"--title", 1)) {
      title = o.Text();
    } else if (o.Is(L"--rearranged")) {
      layout = {true, true, true, true, true};
    } else if (o.Is(L"--buttons", 1)) {
      buttons = o.Number();
    } else if (o.Is(L"--elements", 1)) {
      elements = o.Number();
    } else if (o.Is(L"--enable-after", 1)) {
      enableAfter = o.Number();
    } else if (o.Is(L"--appear-after", 1)) {
      appearAfter = o.Number();
    }
  }
  if (logPath && *logPath)
    g_log = CreateFileW(logPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the elements' object goes to clients through COM
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Probe::Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
  wc.lpfnWndProc = &ElementsProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kElementsClass;
  RegisterClassExW(&wc);

  Probe probe(buttons, elements);
  // Made at its first size: a rearranged start grows it as the command would.
  HWND hwnd = probe.Create(instance, title, placed ? &at : nullptr);
  if (!hwnd) return 1;
  probe.Start(layout, enableAfter, appearAfter);
  if (layout.grown) {
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{};
    ClientToScreen(hwnd, &origin);
    SendMessageW(hwnd, WM_APP + kMoveGrow, 0, MAKELPARAM(origin.x, origin.y));
  }
  probes::ShowAndRun(hwnd, show);
  if (g_log != INVALID_HANDLE_VALUE) CloseHandle(g_log);
  return 0;
}

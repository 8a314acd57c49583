#include "platform/win32/controls_win32.h"

#include <oleacc.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/win32/com.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/system_function.h"

namespace mavek::win32 {
namespace {

// The accessibility library and COM, loaded on the first look at an element: most runs
// never look at one, and the program imports none of them.
template <class F>
F* Oleacc(const char* name) { return SystemFunction<F>(L"oleacc.dll", name); }

struct ComRelease {
  void operator()(IUnknown* p) const {
    if (p) p->Release();
  }
};
using AccessiblePtr = std::unique_ptr<IAccessible, ComRelease>;

// A variant that clears itself; VariantClear is oleaut32's.
struct Variant {
  VARIANT v;
  Variant() { v.vt = VT_EMPTY; }
  ~Variant() { Clear(v); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  static void Clear(VARIANT& v) {
    static auto* const clear = SystemFunction<decltype(::VariantClear)>(L"oleaut32.dll", "VariantClear");
    if (v.vt != VT_EMPTY && clear) clear(&v);
    v.vt = VT_EMPTY;
  }
};

VARIANT ChildId(long id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::u16string TakeBstr(BSTR s) {
  if (!s) return {};
  // The length before the characters, in bytes, as SysStringLen reads it.
  const UINT bytes = reinterpret_cast<const UINT*>(s)[-1];
  std::u16string out(reinterpret_cast<const char16_t*>(s), bytes / sizeof(char16_t));
  static auto* const free = SystemFunction<decltype(::SysFreeString)>(L"oleaut32.dll", "SysFreeString");
  if (free) free(s);
  return out;
}

// The facts of an object itself (CHILDID_SELF) or of one of its simple elements.
AccessibleFacts ReadElement(IAccessible& object, const VARIANT& child) {
  AccessibleFacts facts;
  Variant role, stateBits;
  if (object.get_accRole(child, &role.v) == S_OK && role.v.vt == VT_I4) facts.role = static_cast<uint32_t>(role.v.lVal);
  BSTR name = nullptr;
  if (object.get_accName(child, &name) == S_OK) facts.name = TakeBstr(name);
  long state = 0;
  if (object.get_accState(child, &stateBits.v) == S_OK && stateBits.v.vt == VT_I4) state = stateBits.v.lVal;
  facts.visible = !(state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
  facts.enabled = !(state & STATE_SYSTEM_UNAVAILABLE);
  long x = 0, y = 0, w = 0, h = 0;
  if (object.accLocation(&x, &y, &w, &h, child) == S_OK) facts.rect = {x, y, x + w, y + h};
  return facts;
}

// The children of an object, depth first; objects that stand for windows of their own
// are left out, being child windows.
void WalkElements(IAccessible& object, std::vector<AccessibleFacts>& out, int depth) {
  static auto* const children = Oleacc<decltype(::AccessibleChildren)>("AccessibleChildren");
  constexpr int kDeepest = 32;  // against an object that gives itself as its child
  long count = 0;
  if (!children || depth > kDeepest || object.get_accChildCount(&count) != S_OK || count <= 0) return;
  std::vector<VARIANT> items(static_cast<size_t>(count));
  long obtained = 0;
  if (FAILED(children(&object, 0, count, items.data(), &obtained))) return;
  for (long i = 0; i < obtained; ++i) {
    VARIANT& item = items[static_cast<size_t>(i)];
    if (item.vt == VT_I4) {
      out.push_back(ReadElement(object, item));
    } else if (item.vt == VT_DISPATCH && item.pdispVal) {
      IAccessible* raw = nullptr;
      if (SUCCEEDED(item.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&raw))) && raw) {
        AccessiblePtr child(raw);
        const AccessibleFacts facts = ReadElement(*child, ChildId(CHILDID_SELF));
        if (facts.role != ROLE_SYSTEM_WINDOW_) {
          out.push_back(facts);
          WalkElements(*child, out, depth + 1);
        }
      }
    }
    Variant::Clear(item);
  }
}

ScreenRect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A group box lies over the controls it frames and is no target of theirs.
bool IsGroupBox(HWND h) {
  wchar_t name[8] = {};
  return GetClassNameW(h, name, 8) == 6 && lstrcmpiW(name, L"Button") == 0 &&
         (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

}  // namespace

std::u16string Win32Controls::ClassName(HWND h) {
  const ATOM atom = static_cast<ATOM>(GetClassLongW(h, GCW_ATOM));
  if (atom == 0) return {};
  {
    const std::lock_guard lock(mutex_);
    auto known = classNames_.find(atom);
    if (known != classNames_.end()) return known->second;
  }
  wchar_t buffer[256];
  const int n = GetClassNameW(h, buffer, 256);
  if (n <= 0) return {};
  const std::lock_guard lock(mutex_);
  return classNames_[atom] = std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(n));
}

bool Win32Controls::Read(HWND h, unsigned facts, ControlFacts& control) {
  if (facts & kControlState) {
    // The style holds both visibility and state: one call for two facts.
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    control.visible = (style & WS_VISIBLE) && ::IsWindowVisible(h);  // and its parents
    control.enabled = !(style & WS_DISABLED);
  }
  if (facts & kControlId) control.id = static_cast<int32_t>(GetWindowLongPtrW(h, GWLP_ID));
  if (facts & kControlRect) {
    RECT r{};
    if (!GetWindowRect(h, &r)) return false;
    control.rect = ToRect(r);
  }
  if ((facts & kControlText) && TextIsLabel(control.className)) {
    // The text the window keeps itself, read without a message: a hung program cannot
    // hold the reader up.
    wchar_t text[256];
    const int n = InternalGetWindowText(h, text, 256);
    control.text.assign(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(std::max(n, 0)));
  }
  return true;
}

// The handles in the order EnumChildWindows lists them, depth first; their classes from
// the last walk of the window when it met them, else asked once each.
std::vector<ControlFacts> Win32Controls::ChildControls(WindowHandle top, const ClassWanted& wanted) {
  std::vector<ControlFacts> out;
  const HWND topHwnd = ToHwnd(top);
  std::vector<HWND> listed;
  EnumChildWindows(
      topHwnd, [](HWND h, LPARAM p) { return reinterpret_cast<std::vector<HWND>*>(p)->push_back(h), TRUE; },
      reinterpret_cast<LPARAM>(&listed));
  if (listed.empty()) return out;
  const ULONGLONG now = GetTickCount64();
  Walked before, walk;
  {
    const std::lock_guard lock(mutex_);
    auto last = walked_.find(topHwnd);
    if (last != walked_.end()) {
      if (now - last->second.at <= kWalkKeptMs) before = std::move(last->second);
      walked_.erase(last);
    }
  }
  walk.at = now;
  walk.met.reserve(listed.size());
  for (const HWND h : listed) {
    auto known = before.met.find(h);
    Met met;
    if (known != before.met.end()) met = std::move(known->second);
    else met.className = ClassName(h);
    if (met.className.empty()) continue;  // gone
    if (wanted(met.className)) {
      ControlFacts& f = out.emplace_back();
      f.window = FromHwnd(h);
      f.className = met.className;
    }
    walk.met.emplace(h, std::move(met));
  }
  const std::lock_guard lock(mutex_);
  walked_[topHwnd] = std::move(walk);
  for (auto i = walked_.begin(); i != walked_.end();)
    i = now - i->second.at > kWalkKeptMs ? walked_.erase(i) : std::next(i);
  while (walked_.size() > kWalksKept)
    walked_.erase(std::min_element(walked_.begin(), walked_.end(),
                                   [](const auto& a, const auto& b) { return a.second.at < b.second.at; }));
  return out;
}

Win32Controls::Met* Win32Controls::MetLocked(HWND h) {
  for (auto& [top, walk] : walked_) {
    auto met = walk.met.find(h);
    if (met != walk.met.end()) return &met->second;
  }
  return nullptr;
}

void Win32Controls::ReadFacts(ControlFacts& control, unsigned facts) {
  const HWND h = ToHwnd(control.window);
  const ULONGLONG now = GetTickCount64();
  if (facts & kControlId) {
    const std::lock_guard lock(mutex_);
    const Met* met = MetLocked(h);
    if (met && met->idAt != 0 && now - met->idAt <= kIdKeptMs) {
      control.id = met->id;
      facts &= ~kControlId;
    }
  }
  Read(h, facts, control);
  if (facts & kControlId) {
    const std::lock_guard lock(mutex_);
    if (Met* met = MetLocked(h)) met->id = control.id, met->idAt = now;
  }
}

bool Win32Controls::ReadControl(WindowHandle child, ControlFacts& facts) {
  const HWND h = ToHwnd(child);
  facts = {};
  facts.window = child;
  facts.className = ClassName(h);
  if (facts.className.empty()) return false;
  if (!Read(h, kEveryControlFact, facts)) return false;
  // What a walk met is brought up to date; one that met this handle with another class
  // met a window since destroyed.
  const std::lock_guard lock(mutex_);
  if (Met* met = MetLocked(h)) {
    met->className = facts.className;
    met->id = facts.id;
    met->idAt = GetTickCount64();
  }
  return true;
}

bool Win32Controls::ControlAt(ScreenPoint p, ControlFacts& facts) {
  const POINT screen{p.x, p.y};
  // The system's choice honours what the windows answer for the point (a group box lets
  // it through) but passes over disabled windows: from there the disabled child under
  // the point is looked for too.
  HWND h = ::WindowFromPoint(screen);
  if (!h) return false;
  for (;;) {
    POINT client = screen;
    ScreenToClient(h, &client);
    const HWND child = ChildWindowFromPointEx(h, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == h || IsGroupBox(child)) break;
    h = child;
  }
  if (!(GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) return false;  // the top-level window's own area
  return ReadControl(FromHwnd(h), facts);
}

std::vector<AccessibleFacts> Win32Controls::AccessibleElements(WindowHandle w) {
  std::vector<AccessibleFacts> out;
  static auto* const fromWindow = Oleacc<decltype(::AccessibleObjectFromWindow)>("AccessibleObjectFromWindow");
  if (!fromWindow || !ComReady()) return out;
  IAccessible* raw = nullptr;
  if (FAILED(fromWindow(ToHwnd(w), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                        reinterpret_cast<void**>(&raw))) ||
      !raw)
    return out;
  AccessiblePtr object(raw);
  WalkElements(*object, out, 0);
  return out;
}

bool Win32Controls::AccessibleAt(ScreenPoint p, AccessibleFacts& facts, bool& windowsOwnObject) {
  static auto* const fromPoint = Oleacc<decltype(::AccessibleObjectFromPoint)>("AccessibleObjectFromPoint");
  static auto* const windowOf = Oleacc<decltype(::WindowFromAccessibleObject)>("WindowFromAccessibleObject");
  if (!fromPoint || !ComReady()) return false;
  IAccessible* raw = nullptr;
  Variant child;
  if (FAILED(fromPoint(POINT{p.x, p.y}, &raw, &child.v)) || !raw) return false;
  AccessiblePtr object(raw);
  const bool self = child.v.vt != VT_I4 || child.v.lVal == CHILDID_SELF;
  facts = ReadElement(*object, self ? ChildId(CHILDID_SELF) : child.v);
  windowsOwnObject = false;
  if (self) {
    // An object of its own may still be an element drawn inside a window: it is the
    // window's when it covers the window's client area or the whole window.
    HWND window = nullptr;
    if (windowOf && windowOf(object.get(), &window) == S_OK && window) {
      RECT whole{}, client{};
      GetWindowRect(window, &whole);
      GetClientRect(window, &client);
      MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
      const ScreenRect r = facts.rect;
      const auto same = [&](const RECT& x) {
        return r.left == x.left && r.top == x.top && r.right == x.right && r.bottom == x.bottom;
      };
      windowsOwnObject = same(whole) || same(client) || facts.role == ROLE_SYSTEM_WINDOW_;
    } else {
      windowsOwnObject = facts.role == ROLE_SYSTEM_WINDOW_ || facts.role == ROLE_SYSTEM_CLIENT_;
    }
  }
  return true;
}

}  // namespace mavek::win32

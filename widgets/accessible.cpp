/*
 * Answers a client's WM_GETOBJECT with an IAccessible object laid over a control's Accessible
 * interface. What a client reads is asked of the control at the time of the call, so the control's
 * methods must give its current state. What a client wants done is posted to the control's window
 * and comes back through AnswerMessage. The control holds one reference to the object and the
 * object a bare pointer to the control, which the control's destructor clears first. The free
 * functions at the end find a field's label and raise the events that make readers look again.
 */
#include "widgets/accessible.h"

#include <algorithm>

#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"
#include "widgets/win_control.h"

namespace mavek::win32 {
namespace {

// WM_MAVEK_ACCESSIBLE_ACTION's wp.
enum ActionKind : WPARAM { kDefaultAction, kSelect, kFocus };

// COM and the accessibility runtime, loaded when a client first asks: most runs have none.
template <class F>
F* Oleaut(const char* name) { return SystemFunction<F>(L"oleaut32.dll", name); }

// Null both when the allocator cannot be had and when it fails, which Text reports alike as
// E_OUTOFMEMORY. The string goes to the client, which frees it.
BSTR ToBstr(const std::u16string& s) {
  static auto* const alloc = Oleaut<decltype(::SysAllocStringLen)>("SysAllocStringLen");
  return alloc ? alloc(W(s), static_cast<UINT>(s.size())) : nullptr;
}

// What VariantInit does, without oleaut32.
void EmptyVariant(VARIANT* v) { v->vt = VT_EMPTY; }

// What the window itself shows of its state.
long WindowState(HWND hwnd) {
  long state = 0;
  if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
  // GetFocus knows only the calling thread's focus. COM brings a client's calls to the thread that
  // made the object, so this is the window's own thread; it yields null while another program has
  // the focus.
  const HWND focus = GetFocus();
  // Focus in a child window, such as the edit inside a combo box, counts as the control's own. A
  // focused control is reported focusable even without WS_TABSTOP.
  if (focus && (focus == hwnd || IsChild(hwnd, focus))) state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE;
  return state;
}

}  // namespace

// The IAccessible (and IOleWindow) of one control. It lives as long as a client holds it;
// once its control is gone every call answers that the object is no longer there.
class AccessibleObject final : public IAccessible, public IOleWindow {
 public:
  explicit AccessibleObject(Accessible* source) : source_(source) {}
  void Disconnect() { source_ = nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // The class has two IUnknown bases. IUnknown must always be answered through the same one,
    // since COM compares those pointers to tell whether two interfaces belong to one object.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible))
      *out = static_cast<IAccessible*>(this);
    else if (iid == IID_IOleWindow)
      *out = static_cast<IOleWindow*>(this);
    else
      return *out = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --refs_;
    // The count is returned from the local copy, because refs_ is gone after the delete.
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: clients of this object call IAccessible directly.
  STDMETHODIMP GetTypeInfoCount(UINT* n) override { return n ? (*n = 0, S_OK) : E_POINTER; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IOleWindow: the window a client asks WindowFromAccessibleObject for.
  STDMETHODIMP GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = source_ ? source_->AccessibleWindow() : nullptr;
    return *out ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IAccessible
  STDMETHODIMP get_accParent(IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Live()) return RPC_E_DISCONNECTED;
    // The system's object of the window itself, whose parent is the parent window.
    static auto* const fromWindow =
        SystemFunction<decltype(::AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    // OBJID_WINDOW matters here: asking for OBJID_CLIENT would send WM_GETOBJECT to this same
    // window and make the object its own parent.
    if (!fromWindow) return E_FAIL;
    return fromWindow(Hwnd(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(out));
  }
  STDMETHODIMP get_accChildCount(long* out) override {
    if (!out) return E_POINTER;
    if (!Live()) return RPC_E_DISCONNECTED;
    *out = source_->ItemCount();
    return S_OK;
  }
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    // S_FALSE with a null object tells the client that the item exists but has no object of its
    // own, so it goes on asking this one with the child id.
    return item < 0 ? E_INVALIDARG : S_FALSE;  // items are simple elements
  }
  STDMETHODIMP get_accName(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Accessible::Element& e) { return e.name; });
  }
  STDMETHODIMP get_accValue(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Accessible::Element& e) { return e.value; });
  }
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Accessible::Element& e) { return e.description; });
  }
  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Accessible::Element& e) { return e.defaultAction; });
  }
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    EmptyVariant(out);
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    // The type is set only after the id was accepted; on any failure the client finds an empty
    // variant.
    out->vt = VT_I4;
    out->lVal = Describe(item).role;
    return S_OK;
  }
  STDMETHODIMP get_accState(VARIANT child, VARIANT* out) override {
    if (!out) return E_POINTER;
    EmptyVariant(out);
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    long state = Describe(item).state;
    // Window state is added for the control alone. An item has only the state its DescribeItem
    // gives, so being selected, focused or out of view must be set there.
    if (item < 0) state |= WindowState(Hwnd());
    out->vt = VT_I4;
    out->lVal = state;
    return S_OK;
  }
  STDMETHODIMP get_accHelp(VARIANT, BSTR* out) override { return out ? (*out = nullptr, S_FALSE) : E_POINTER; }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR* out) override {
    return out ? (*out = nullptr, S_FALSE) : E_POINTER;
  }
  // The focused element when the focus is in this control: its selected item, if any.
  STDMETHODIMP get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    EmptyVariant(out);
    if (!Live()) return RPC_E_DISCONNECTED;
    if (!(WindowState(Hwnd()) & STATE_SYSTEM_FOCUSED)) return S_FALSE;
    const int selected = source_->SelectedItem();
    out->vt = VT_I4;
    // Child ids are one above item numbers: selected item 2 of 5 is reported as 3. With no
    // selection, or an index past the end, the control itself has the focus.
    out->lVal = selected >= 0 && selected < source_->ItemCount() ? selected + 1 : CHILDID_SELF;
    return S_OK;
  }
  STDMETHODIMP get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    EmptyVariant(out);
    if (!Live()) return RPC_E_DISCONNECTED;
    const int selected = source_->SelectedItem();
    if (selected < 0 || selected >= source_->ItemCount()) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = selected + 1;
    return S_OK;
  }
  STDMETHODIMP accSelect(long flags, VARIANT child) override {
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    // Posted too: the field that loses the focus may check its text and say so in a dialog.
    if (flags & SELFLAG_TAKEFOCUS) PostMessageW(Hwnd(), WM_MAVEK_ACCESSIBLE_ACTION, kFocus, item);
    if (flags & SELFLAG_TAKESELECTION) {
      // Only items can be selected, so the control's own id is refused here.
      if (item < 0) return E_INVALIDARG;
      PostMessageW(Hwnd(), WM_MAVEK_ACCESSIBLE_ACTION, kSelect, item);
    }
    return S_OK;
  }
  STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    RECT r{};
    if (item < 0) {
      GetWindowRect(Hwnd(), &r);
    } else {
      // An item without bounds leaves the four zeros set above.
      if (!source_->ItemBounds(item, r)) return S_FALSE;
      // A RECT is taken as two points, and a null target window means screen coordinates, which is
      // what clients expect.
      MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    *left = r.left, *top = r.top, *width = r.right - r.left, *height = r.bottom - r.top;
    return S_OK;
  }
  // Between the items: first and last from the control, next and previous from an item.
  STDMETHODIMP accNavigate(long dir, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    EmptyVariant(out);
    int item = 0;
    if (HRESULT hr = Item(start, item); hr != S_OK) return hr;
    const int count = source_->ItemCount();
    // Stays -1 for a direction that does not fit the starting element, and so ends in S_FALSE
    // below.
    int to = -1;
    if (item < 0 && dir == NAVDIR_FIRSTCHILD) to = 0;
    else if (item < 0 && dir == NAVDIR_LASTCHILD) to = count - 1;
    else if (item >= 0 && (dir == NAVDIR_NEXT || dir == NAVDIR_DOWN)) to = item + 1;
    else if (item >= 0 && (dir == NAVDIR_PREVIOUS || dir == NAVDIR_UP)) to = item - 1;
    // Catches both ends: with 3 items, next from item 2 gives 3 and previous from item 0 gives -1.
    // With no items, first gives 0 and last gives -1, and both are refused.
    if (to < 0 || to >= count) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = to + 1;
    return S_OK;
  }
  STDMETHODIMP accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    EmptyVariant(out);
    if (!Live()) return RPC_E_DISCONNECTED;
    POINT p{x, y};
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    // The window's rectangle and the point are both in screen coordinates here; ItemAt needs the
    // client coordinates made next.
    if (!PtInRect(&window, p)) return S_FALSE;
    ScreenToClient(Hwnd(), &p);
    const int item = source_->ItemAt(p);
    out->vt = VT_I4;
    // A point inside the window but on no item belongs to the control itself. The range is checked
    // because a control may override ItemAt.
    out->lVal = item >= 0 && item < source_->ItemCount() ? item + 1 : CHILDID_SELF;
    return S_OK;
  }
  STDMETHODIMP accDoDefaultAction(VARIANT child) override {
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    // Checked before posting, since a posted action has no way to report back to the client.
    if (Describe(item).defaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
    PostMessageW(Hwnd(), WM_MAVEK_ACCESSIBLE_ACTION, kDefaultAction, item);
    return S_OK;
  }
  STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Two ways to be gone: the control was destroyed and called Disconnect, or its window was
  // destroyed while the control object lives on.
  bool Live() const { return source_ && IsWindow(source_->AccessibleWindow()); }
  // Dereferences source_ unchecked, as Describe does: call either only after Live or Item has
  // succeeded.
  HWND Hwnd() const { return source_->AccessibleWindow(); }
  Accessible::Element Describe(int item) const { return item < 0 ? source_->Describe() : source_->DescribeItem(item); }

  // The item a client's child id stands for: -1 for the control itself.
  HRESULT Item(const VARIANT& child, int& item) const {
    // Success from Item also promises that source_ is set and its window exists, so callers need
    // no Live check of their own.
    if (!Live()) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return item = -1, S_OK;
    // The count is asked anew each time, so an id kept from a longer list is refused. With 3
    // items, id 3 becomes item 2 and id 4 is an error.
    if (child.lVal < 1 || child.lVal > source_->ItemCount()) return E_INVALIDARG;
    item = static_cast<int>(child.lVal) - 1;
    return S_OK;
  }

  // Shared by the four text properties: checks the id, describes the element and lets field pick
  // one string from it. The whole element is built each time, so Describe and DescribeItem should
  // stay cheap.
  template <class Field>
  HRESULT Text(const VARIANT& child, BSTR* out, Field field) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    int item = 0;
    if (HRESULT hr = Item(child, item); hr != S_OK) return hr;
    const std::u16string text = field(Describe(item));
    // S_FALSE with a null string says that there is no such text, as distinct from an error.
    if (text.empty()) return S_FALSE;
    *out = ToBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  // Starts at one for the reference that Accessible keeps in object_. The count is not atomic and
  // relies on calls arriving on the apartment's thread.
  ULONG refs_ = 1;
  // Not owned; null once the control is gone.
  Accessible* source_;
};

// The derived control is already destroyed at this point, so its virtual methods must not be
// reached: Disconnect comes first. Then COM cuts the links to clients in other processes, and last
// the control's own reference is dropped. If a client still holds a reference, the object outlives
// the control and answers RPC_E_DISCONNECTED.
Accessible::~Accessible() {
  if (!object_) return;
  object_->Disconnect();
  static auto* const disconnect = SystemFunction<decltype(::CoDisconnectObject)>(L"ole32.dll", "CoDisconnectObject");
  if (disconnect) disconnect(static_cast<IAccessible*>(object_), 0);
  object_->Release();
}

bool Accessible::AnswerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (!IsAccessibleMessage(msg)) return false;
  if (msg == WM_MAVEK_ACCESSIBLE_ACTION) {
    // The index was valid when posted, but the items may have changed since, so SelectItem and
    // DoDefaultAction must check it themselves.
    const int item = static_cast<int>(lp);
    if (wp == kSelect) SelectItem(item);
    else if (wp == kFocus) SetFocus(AccessibleWindow());
    else DoDefaultAction(item);
    result = 0;
    return true;
  }
  // Both sides are compared as 32-bit values: OBJID_CLIENT is negative, and a 64-bit lp may hold
  // it with or without the sign extended.
  if (msg != WM_GETOBJECT || static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT) return false;
  // The object goes to the client through COM: the thread joins a single-threaded
  // apartment once, for good, and our message loops serve the client's calls.
  static auto* const initialize = SystemFunction<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  static auto* const toResult = SystemFunction<decltype(::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  if (!initialize || !toResult) return false;
  static thread_local const HRESULT com = initialize(nullptr, COINIT_APARTMENTTHREADED);
  (void)com;
  // Made on the first request and kept for the control's life, so later requests share it.
  if (!object_) object_ = new AccessibleObject(this);
  result = toResult(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object_));
  return true;
}

// Items without bounds are passed over; where bounds overlap, the lowest index wins.
int Accessible::ItemAt(POINT client) const {
  for (int i = 0, n = ItemCount(); i < n; ++i) {
    RECT r{};
    if (ItemBounds(i, r) && PtInRect(&r, client)) return i;
  }
  return -1;
}

std::u16string Trimmed(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  // A text of blanks alone must leave here, as there is no first character to count from.
  // Otherwise "  Name " has first 2 and last 5, which gives 4 characters.
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

std::u16string LabelBefore(HWND window) {
  // The previous sibling follows the z-order, normally the order of creation, so a label must be
  // created right before its field.
  HWND before = GetWindow(window, GW_HWNDPREV);
  if (!before) return {};
  wchar_t cls[32] = {};
  GetClassNameW(before, cls, 32);
  if (std::wstring(cls) != L"TLabel" && std::wstring(cls) != L"Static") return {};
  return Trimmed(WindowText(before));
}

void NotifySelection(HWND window, int item, bool focused) {
  // A negative item means that nothing is selected, and no event is raised.
  if (item < 0) return;
  // A reader in the list follows the focus to the item, then reads it as selected.
  if (focused) NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, item + 1);
  NotifyWinEvent(EVENT_OBJECT_SELECTION, window, OBJID_CLIENT, item + 1);
}

void NotifyValueChange(HWND window) { NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace mavek::win32

// screen_reader.exe: reads our windows from a process of its own, as a screen reader does,
// and writes what it read to a file, one UTF-8 line per object, item or event.
//   screen_reader OUT read HWND...   each window's client object: role, name, value,
//                                    description, default action, state, items
//   screen_reader OUT act HWND CHILD the default action of the object (CHILD 0) or an item
//   screen_reader OUT watch PID      focus, selection and value events of that process,
//                                    each with what its object reads as, until ended; a
//                                    help change marks the end of a step
// HWNDs are hexadecimal. Fields are "key=value", separated by tabs; texts are escaped.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

FILE* out = nullptr;

std::string Utf8(const wchar_t* s, int len = -1) {
  if (!s) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, s, len, nullptr, 0, nullptr, nullptr);
  std::string r(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s, len, r.data(), n, nullptr, nullptr);
  if (len < 0 && !r.empty()) r.pop_back();  // the terminator
  return r;
}

// Line breaks, tabs and backslashes within a text are written as \n, \r, \t and \\.
std::string Escaped(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      case '\\': r += "\\\\"; break;
      default: r += c;
    }
  }
  return r;
}

void Line(const std::string& text) {
  std::fprintf(out, "%s\n", text.c_str());
  std::fflush(out);
}

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

template <class Getter>
std::string Text(Getter get) {
  BSTR s = nullptr;
  if (FAILED(get(&s)) || !s) return {};
  std::string r = Escaped(Utf8(s, static_cast<int>(SysStringLen(s))));
  SysFreeString(s);
  return r;
}

long Long(IAccessible* a, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long child) {
  VARIANT v;
  VariantInit(&v);
  if (FAILED((a->*get)(Child(child), &v)) || v.vt != VT_I4) return -1;
  return v.lVal;
}

std::string Element(IAccessible* a, long child) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "role=%ld", Long(a, &IAccessible::get_accRole, child));
  std::string s = buf;
  s += "\tname=" + Text([&](BSTR* b) { return a->get_accName(Child(child), b); });
  s += "\tvalue=" + Text([&](BSTR* b) { return a->get_accValue(Child(child), b); });
  s += "\tdescription=" + Text([&](BSTR* b) { return a->get_accDescription(Child(child), b); });
  s += "\taction=" + Text([&](BSTR* b) { return a->get_accDefaultAction(Child(child), b); });
  std::snprintf(buf, sizeof buf, "\tstate=%lx", Long(a, &IAccessible::get_accState, child));
  return s + buf;
}

IAccessible* ClientOf(HWND h) {
  IAccessible* a = nullptr;
  if (FAILED(AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&a))))
    return nullptr;
  return a;
}

void Read(HWND h) {
  char head[64];
  std::snprintf(head, sizeof head, "object=%llx\t", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)));
  IAccessible* a = ClientOf(h);
  if (!a) return Line(std::string(head) + "none");
  long count = 0;
  a->get_accChildCount(&count);
  VARIANT sel;
  VariantInit(&sel);
  a->get_accSelection(&sel);
  char tail[64];
  std::snprintf(tail, sizeof tail, "\tchildren=%ld\tselection=%ld", count, sel.vt == VT_I4 ? sel.lVal : 0L);
  Line(head + Element(a, CHILDID_SELF) + tail);
  for (long i = 1; i <= count; ++i) {
    std::snprintf(tail, sizeof tail, "item=%ld\t", i);
    Line(tail + Element(a, i));
  }
  a->Release();
}

const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS: return "focus";
    case EVENT_OBJECT_SELECTION: return "selection";
    case EVENT_OBJECT_VALUECHANGE: return "value";
    case EVENT_OBJECT_HELPCHANGE: return "mark";
  }
  return nullptr;
}

// What a screen reader does on an event: it takes the object the event names and reads it.
void Follow(DWORD event, HWND h, LONG object, LONG child) {
  const char* name = EventName(event);
  char head[96];
  std::snprintf(head, sizeof head, "event=%s\twindow=%llx\tchild=%ld", name,
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)), static_cast<long>(child));
  if (event == EVENT_OBJECT_HELPCHANGE || object != OBJID_CLIENT) return Line(head);
  IAccessible* a = nullptr;
  VARIANT v;
  VariantInit(&v);
  if (FAILED(AccessibleObjectFromEvent(h, object, child, &a, &v)) || !a) return Line(std::string(head) + "\tnone");
  Line(std::string(head) + "\t" + Element(a, v.vt == VT_I4 ? v.lVal : CHILDID_SELF));
  a->Release();
}

// Events arrive while an object is being read (its calls let messages in): they wait their
// turn, so that they are written in the order they came.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND h, LONG object, LONG child, DWORD, DWORD) {
  struct Event {
    DWORD event;
    HWND h;
    LONG object, child;
  };
  static std::deque<Event> waiting;
  static bool following = false;
  if (!EventName(event)) return;
  waiting.push_back({event, h, object, child});
  if (following) return;
  following = true;
  while (!waiting.empty()) {
    const Event e = waiting.front();
    waiting.pop_front();
    Follow(e.event, e.h, e.object, e.child);
  }
  following = false;
}

HWND Hwnd(const wchar_t* hex) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(hex, nullptr, 16))); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  out = _wfopen(argv[1], L"w");
  if (!out) return 3;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring mode = argv[2];
  if (mode == L"read") {
    for (int i = 3; i < argc; ++i) Read(Hwnd(argv[i]));
  } else if (mode == L"act" && argc >= 5) {
    IAccessible* a = ClientOf(Hwnd(argv[3]));
    const HRESULT hr = a ? a->accDoDefaultAction(Child(std::wcstol(argv[4], nullptr, 10))) : E_FAIL;
    Line(SUCCEEDED(hr) ? "acted" : "failed");
    if (a) a->Release();
  } else if (mode == L"watch") {
    const DWORD pid = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10));
    if (!SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_HELPCHANGE, nullptr, OnEvent, pid, 0,
                         WINEVENT_OUTOFCONTEXT))
      return 4;
    Line("ready");
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  }
  Line("end");
  CoUninitialize();
  std::fclose(out);
  return 0;
}

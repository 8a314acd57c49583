// Targets inside another program's window, under the real desktop: the controls probe of
// another process as a dialog of 30 controls and as a window of 1,000, with a window of 200
// drawn elements. Rows: a walk of a window's controls against a bare EnumChildWindows of the
// same window in the same run; a walk of the accessible tree against the same walk bare; a
// look at a control already found. Prints rows for scripts/bench.sh.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "probe_process.h"
#include "platform/win32/controls_win32.h"
#include "platform/win32/desktop_win32.h"

namespace {

using namespace mavek;
using bench::Now;
using bench::Row;
using bench::ToMs;

constexpr int kPairs = 9;

// The controls probe with `more` buttons beyond its own six, and `elements` drawn ones.
struct Probe {
  bench::ProbeProcess process;
  Probe(const std::wstring& name, int more, int elements)
      : process(L"controls_probe.exe", L"MavekControlsProbe",
                L"Mavek controls bench " + name + L" " + std::to_wstring(GetCurrentProcessId()),
                L"--at 20 40 --buttons " + std::to_wstring(more) + L" --elements " + std::to_wstring(elements)) {}
  HWND hwnd() const { return process.hwnd; }
};

double BareEnumMs(HWND top) {
  const int64_t start = Now();
  int n = 0;
  EnumChildWindows(
      top, [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; }, reinterpret_cast<LPARAM>(&n));
  return ToMs(Now() - start);
}

void WalkRow(const char* name, HWND top, size_t expected) {
  win32::Win32Controls controls;
  size_t listed = 0;
  const bench::Pairs p = bench::Interleaved(
      kPairs,
      [&] {
        const int64_t start = Now();
        listed = controls.ChildControls(win32::FromHwnd(top)).size();
        return ToMs(Now() - start);
      },
      [&] { return BareEnumMs(top); });
  const bool met = listed == expected && p.MedianRatio() <= 1.5;
  Row(name, listed == expected ? p.Text().c_str() : "not every control listed", "<= x1.5", met);
}

// The accessible elements walked bare: the children of the window's object, each one's role,
// name, state and place, as a program of its own would ask them.
double BareAccessibleMs(HWND holder, size_t& count) {
  const int64_t start = Now();
  count = 0;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(holder, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      !object)
    return ToMs(Now() - start);
  long n = 0;
  object->get_accChildCount(&n);
  std::vector<VARIANT> children(static_cast<size_t>(n));
  long obtained = 0;
  AccessibleChildren(object, 0, n, children.data(), &obtained);
  for (long i = 0; i < obtained; ++i) {
    VARIANT role, state;
    BSTR name = nullptr;
    long x, y, w, h;
    object->get_accRole(children[i], &role);
    object->get_accName(children[i], &name);
    object->get_accState(children[i], &state);
    object->accLocation(&x, &y, &w, &h, children[i]);
    SysFreeString(name);
    VariantClear(&children[i]);
    ++count;
  }
  object->Release();
  return ToMs(Now() - start);
}

void AccessibleRow(HWND holder, size_t expected) {
  win32::Win32Controls controls;
  size_t listed = 0, bare = 0;
  const bench::Pairs p = bench::Interleaved(
      kPairs,
      [&] {
        const int64_t start = Now();
        listed = controls.AccessibleElements(win32::FromHwnd(holder)).size();
        return ToMs(Now() - start);
      },
      [&] { return BareAccessibleMs(holder, bare); });
  const bool all = listed == expected && bare == expected;
  Row("accessible tree of 200 elements against walking it bare", all ? p.Text().c_str() : "not every element listed",
      "<= x1.5", all && p.MedianRatio() <= 1.5);
}

void LookRow(HWND top) {
  win32::Win32Controls controls;
  const HWND button = GetDlgItem(top, 101);
  std::vector<double> ms;
  bool read = true;
  for (int i = 0; i < 200; ++i) {
    ControlFacts f;
    const int64_t start = Now();
    read = controls.ReadControl(win32::FromHwnd(button), f) && read;
    ms.push_back(ToMs(Now() - start));
  }
  char result[64];
  std::snprintf(result, sizeof result, "%.3f ms (95th %.3f ms)", bench::Median(ms), bench::Percentile(ms, 95));
  Row("a look at a control already found, median (dialog of 30)", read ? result : "not read", "<= 1 ms",
      read && bench::Median(ms) <= 1.0);
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    Probe dialog(L"30", 24, 200);
    if (dialog.hwnd()) {
      WalkRow("walk of a dialog of 30 controls against a bare EnumChildWindows", dialog.hwnd(), 30);
      AccessibleRow(GetDlgItem(dialog.hwnd(), 104), 200);
      LookRow(dialog.hwnd());
    } else {
      Row("controls probe of 30", "did not start", "a window", false);
    }
  }
  {
    Probe large(L"1000", 994, 0);
    if (large.hwnd()) WalkRow("walk of a window of 1,000 controls against a bare EnumChildWindows", large.hwnd(), 1000);
    else Row("controls probe of 1,000", "did not start", "a window", false);
  }
  return 0;
}

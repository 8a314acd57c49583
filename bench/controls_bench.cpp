// Targets inside another program's window, under the real desktop: the controls probe of
// another process as a dialog of 30 controls and as a window of 1,000, with a window of 200
// drawn elements. Rows: one lookup of a control (a step's first look) against a bare
// EnumChildWindows of the same window in the same run, just after another, a second after
// and with nothing known of the window; a walk of the accessible tree against
// the same walk bare; a look at a control already found; how soon a wait for an element
// ends after it appears, is enabled or, not there before, takes its label; the processor
// time of a wait that never holds. A wait's looks are spaced as a run spaces them: one due
// 50 ms after the last began while the control found is read again, 100 ms while each look
// walks the window, the thread asleep between. Prints rows for scripts/bench.sh.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/encoding/cp1251.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "probe_process.h"
#include "platform/win32/controls_win32.h"
#include "platform/win32/desktop_win32.h"
#include "playback/element_finder.h"
#include "wait_support.h"

namespace {

using namespace mavek;
using bench::Now;
using bench::Row;
using bench::ToMs;

constexpr int kPairs = 9, kTrials = 30, kProcessorRounds = 3;
constexpr int kMore = 1000, kLate = 105;  // the probe's IDs of its added buttons and of "Позже"

// The controls probe with `more` buttons beyond its own six, and `elements` drawn ones.
struct Probe {
  bench::ProbeProcess process;
  Probe(const std::wstring& name, int more, int elements)
      : process(L"controls_probe.exe", L"MavekControlsProbe",
                L"Mavek controls bench " + name + L" " + std::to_wstring(GetCurrentProcessId()),
                L"--at 20 40 --buttons " + std::to_wstring(more) + L" --elements " + std::to_wstring(elements)) {}
  HWND hwnd() const { return process.hwnd; }
  std::u16string Title() const {
    wchar_t t[128] = {};
    GetWindowTextW(process.hwnd, t, 128);
    return reinterpret_cast<const char16_t*>(t);
  }
  // How a step names the control of that ID as it is now.
  ElementIdentity Named(int id) const {
    const HWND h = GetDlgItem(process.hwnd, id);
    RECT r{};
    GetWindowRect(h, &r);
    POINT client{};
    ClientToScreen(process.hwnd, &client);
    wchar_t text[64] = {};
    GetWindowTextW(h, text, 64);
    ElementIdentity e;
    e.control = {u"Button", id, reinterpret_cast<const char16_t*>(text), 0};
    e.width = r.right - r.left;
    e.height = r.bottom - r.top;
    e.offsetX = r.left - client.x;
    e.offsetY = r.top - client.y;
    return e;
  }
  // A queue of the probe's window's wait, a wait for the element, and a pause.
  Queue Waiting(const ElementIdentity& e, ElementState state) const {
    POINT client{};
    ClientToScreen(process.hwnd, &client);
    Queue q;
    q.Append(std::make_unique<TQueueEvent>(
        WindowWait(Utf16ToCp1251(Title()), WindowState::Appears, client.x, client.y, true)));
    auto wait = std::make_unique<TQueueEvent>(
        TQueueEvent{client.x + e.offsetX, client.y + e.offsetY, ecWaitElement, 10000, MakeCaption(ecWaitElement, "")});
    wait->Extra[0] = static_cast<uint8_t>(state);
    wait->Extra[1] = kFollowElement;
    SetElement(*wait, e);
    q.Append(std::move(wait));
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 0, MakeCaption(ecPause, "")}));
    return q;
  }
};

double BareEnumMs(HWND top) {
  const int64_t start = Now();
  int n = 0;
  EnumChildWindows(
      top, [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; }, reinterpret_cast<LPARAM>(&n));
  return ToMs(Now() - start);
}

// A step's first look: the control named by its ID found among the window's controls. A
// walk keeps the classes of the windows it met for the next walk of that window soon
// after, and their IDs for a second: a look just after another, as a wait's looks come
// (the goal's); one more than a second after (a later step in that window: classes kept,
// IDs asked again); and one with controls that have met no window yet.
enum class Kept { Everything, Classes, Nothing };

void LookupRow(const std::string& name, const Probe& probe, int id, Kept kept) {
  win32::Win32Desktop desktop;
  const ElementIdentity e = probe.Named(id);
  bool found = true;
  const bench::Pairs p = bench::Interleaved(
      kPairs,
      [&] {
        win32::Win32Controls fresh;
        Controls& controls = kept == Kept::Nothing ? fresh : static_cast<Controls&>(desktop);
        if (kept == Kept::Classes) Sleep(1100);
        ElementFinder finder(controls, desktop, e);
        const int64_t start = Now();
        found = finder.Look(win32::FromHwnd(probe.hwnd())).found && found;
        return ToMs(Now() - start);
      },
      [&] { return BareEnumMs(probe.hwnd()); });
  const std::string result = found ? p.Text() : "not found";
  if (kept == Kept::Everything) Row(name.c_str(), result.c_str(), "<= x1.5", found && p.MedianRatio() <= 1.5);
  else Row(name.c_str(), result.c_str(), "reported", found);
}

void LookupRows(const std::string& size, const Probe& probe, int id) {
  const std::string against = ", against a bare EnumChildWindows";
  LookupRow("one lookup in a " + size + " just after another" + against, probe, id, Kept::Everything);
  LookupRow("one lookup in a " + size + " a second after another (classes known, IDs asked)" + against, probe, id,
            Kept::Classes);
  LookupRow("the first lookup in a " + size + " (nothing known)" + against, probe, id, Kept::Nothing);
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

// Looks of one finder after its first: each asks the control found again.
void LookRow(const Probe& probe) {
  win32::Win32Desktop desktop;
  const ElementIdentity e = probe.Named(kMore + 23);
  ElementFinder finder(desktop, desktop, e);
  const WindowHandle top = win32::FromHwnd(probe.hwnd());
  bool read = finder.Look(top).found;
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    const int64_t start = Now();
    read = finder.Look(top).found && read;
    ms.push_back(ToMs(Now() - start));
  }
  char result[64];
  std::snprintf(result, sizeof result, "%.3f ms (95th %.3f ms)", bench::Median(ms), bench::Percentile(ms, 95));
  Row("a look at a control already found, median (dialog of 30)", read ? result : "not found", "<= 1 ms",
      read && bench::Median(ms) <= 1.0);
}

// How soon the wait for "Позже" ends after it is enabled, or shown, from another process.
void ReactionRows(const Probe& probe) {
  std::mt19937 random(27);
  const HWND late = GetDlgItem(probe.hwnd(), kLate);
  const ElementIdentity e = probe.Named(kLate);
  const Queue enabled = probe.Waiting(e, ElementState::Enabled);
  std::vector<double> ms;
  for (int i = 0; i < kTrials; ++i) {
    EnableWindow(late, FALSE);
    if (!bench::PumpUntil([&] { return !IsWindowEnabled(late); })) break;
    ms.push_back(bench::Reaction(enabled, [&] { EnableWindow(late, TRUE); }, random, 1));
  }
  bench::ReactionRow("wait for a control to be enabled (dialog of 30): to end of wait, median / 95th of 30", ms,
                     kTrials, 150);
  const Queue appears = probe.Waiting(e, ElementState::Appears);
  ms.clear();
  for (int i = 0; i < kTrials; ++i) {
    ShowWindow(late, SW_HIDE);
    if (!bench::PumpUntil([&] { return !IsWindowVisible(late); })) break;
    ms.push_back(bench::Reaction(appears, [&] { ShowWindow(late, SW_SHOWNA); }, random, 1));
  }
  bench::ReactionRow("wait for a control to appear (dialog of 30): to end of wait, median / 95th of 30", ms, kTrials,
                     150);
  // Named by a label no control has until "Позже" takes it: each look walks until then.
  ElementIdentity relabelled = e;
  relabelled.control = {u"Button", 0, u"Готово", 0};
  const Queue labelled = probe.Waiting(relabelled, ElementState::Appears);
  ms.clear();
  for (int i = 0; i < kTrials; ++i) {
    SetWindowTextW(late, L"Позже");
    ms.push_back(bench::Reaction(labelled, [&] { SetWindowTextW(late, L"Готово"); }, random, 1, kElementWalkEveryMs));
  }
  SetWindowTextW(late, L"Позже");
  bench::ReactionRow("wait for a control not there yet, by the label it takes (dialog of 30; looks that walk, "
                     "every 100 ms): to end of wait, median / 95th of 30", ms, kTrials, 150);
}

// A wait for a control the dialog never has, beside a plain pause, round after round.
void ProcessorRows(const Probe& probe) {
  ElementIdentity absent = probe.Named(kLate);
  absent.control = {u"Button", 4321, u"Нет такой", 0};
  const Queue never = probe.Waiting(absent, ElementState::Appears);
  Queue pause;
  pause.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 10000, MakeCaption(ecPause, "")}));
  bench::Processor element, floor;
  element.waitIndex = 1;
  for (int round = 0; round < kProcessorRounds; ++round) {
    element.Run(never);
    floor.Run(pause);
  }
  element.Row("wait for an element that never comes (dialog of 30), 10 s: processor time", 2.0);
  floor.Row("the floor beside it: a pause of 10 s, processor time", 2.0);
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    Probe dialog(L"30", 24, 200);
    if (dialog.hwnd()) {
      LookupRows("dialog of 30 controls", dialog, kMore + 23);
      AccessibleRow(GetDlgItem(dialog.hwnd(), 104), 200);
      LookRow(dialog);
      ReactionRows(dialog);
      ProcessorRows(dialog);
    } else {
      Row("controls probe of 30", "did not start", "a window", false);
    }
  }
  {
    Probe large(L"1000", 994, 0);
    if (large.hwnd()) LookupRows("window of 1,000 controls", large, kMore + 993);
    else Row("controls probe of 1,000", "did not start", "a window", false);
  }
  return 0;
}

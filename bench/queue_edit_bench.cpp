// Editing a queue of a million events in the real main window, each against loading the
// million from a file in the same run: select all, delete and undo; moving a selection of
// ten thousand; pasting ten thousand lines. And the memory the undo history holds after a
// clear of the million. Prints rows for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "core/text/queue_text.h"
#include "core/encoding/utf8.h"
#include "platform/win32/clipboard_win32.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/file_system_win32.h"
#include "program/main_window.h"
#include "bench_support.h"

namespace {

using namespace mavek;
using bench::Clock;
using bench::Median;
using bench::Ms;
using bench::PrivateBytes;
using bench::NoDialogs;
using bench::Row;
constexpr int kEvents = 1000000, kSelected = 10000, kPasted = 10000, kRuns = 3;

// Ten thousand lines of the text form, without its first line, as copied from an editor.
std::u16string PastedLines() {
  std::string text;
  for (int i = 0; i < kPasted; ++i) AppendEventLine(bench::MixedEvent(i), text);
  return Utf8ToUtf16(text);
}

struct Timings {
  std::vector<double> load, deleteUndo, move, paste;
  double historyMb = -1, committedMb = -1;
};

double Timed(HWND list, const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  UpdateWindow(list);  // listed and on view
  return Ms(Clock::now() - start);
}

// Nothing when every command did its work, or the one that did not.
const char* Run(const std::u16string& path, win32::Win32Clipboard& clipboard, Timings& t, bool measureMemory) {
  ProgramValues values;
  win32::Win32Desktop desktop;
  NoDialogs dialogs;
  win32::Win32FileSystem files;
  auto window = std::make_unique<win32::MainWindow>(win32::MainServices{values, desktop, dialogs, files}, std::nullopt);
  ShowWindow(window->hwnd(), SW_SHOW);
  UpdateWindow(window->hwnd());
  TfrmMain& form = window->Handlers();
  ui::ListBox& list = window->lstQueue;
  const HWND hwnd = window->lstQueue.hwnd();

  t.load.push_back(Timed(hwnd, [&] { form.LoadQueue(path); }));
  if (form.queue().Count() != kEvents) return "load";

  t.deleteUndo.push_back(Timed(hwnd, [&] {
    form.SelectAllEntries();
    form.DeleteEntries();
    form.UndoChange();
  }));
  if (form.queue().Count() != kEvents) return "delete and undo";

  IndexRanges spread;  // every hundredth entry
  for (int i = 0; i < kSelected; ++i) spread.Append(i * (kEvents / kSelected), i * (kEvents / kSelected) + 1);
  list.SetSelection(spread, 0);
  t.move.push_back(Timed(hwnd, [&] { form.MoveEntriesDown(); }));
  if (list.Selection() != spread.Shifted(1)) return "move";

  if (!clipboard.SetText(PastedLines())) return "the clipboard";
  list.SetItemIndex(kEvents / 2);
  t.paste.push_back(Timed(hwnd, [&] { form.PasteEntries(); }));
  if (form.queue().Count() != kEvents + kPasted) return "paste";

  if (measureMemory) {
    const size_t before = PrivateBytes();
    form.btnDeleteAllClick(nullptr);
    t.committedMb = (static_cast<double>(PrivateBytes()) - before) / (1 << 20);
    t.historyMb = static_cast<double>(form.history().Bytes()) / (1 << 20);
  }
  return nullptr;
}

// "x0.4 (120 ms against 300 ms)", the medians of the runs.
void RatioRow(const char* name, const std::vector<double>& edit, const std::vector<double>& load) {
  const double ratio = Median(edit) / Median(load);
  char result[128];
  std::snprintf(result, sizeof result, "x%.2f (%.0f ms against %.0f ms)", ratio, Median(edit), Median(load));
  Row(name, result, "<= x2", ratio <= 2);
}

}  // namespace

int main() {
  const std::u16string path = bench::WriteMixedQueue("mavek-bench-edit-million.que", kEvents);
  const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  win32::Win32Clipboard clipboard(owner);
  Timings t;
  const char* failed = nullptr;
  for (int run = 0; run < kRuns && !failed; ++run) failed = Run(path, clipboard, t, run == 0);
  std::filesystem::remove(std::filesystem::path(std::wstring(path.begin(), path.end())));
  if (failed) {
    Row("Edit: 1000000 events", (std::string(failed) + " did not do its work").c_str(), "<= x2 of loading", false);
    return 1;
  }
  RatioRow("Edit: select all, delete, undo of 1000000 events against loading them", t.deleteUndo, t.load);
  RatioRow("Edit: move 10000 selected of 1000000 events against loading them", t.move, t.load);
  RatioRow("Edit: paste 10000 lines into 1000000 events against loading them", t.paste, t.load);
  char result[128];
  std::snprintf(result, sizeof result, "%.1f MB counted, %.1f MB more committed", t.historyMb, t.committedMb);
  Row("Edit: undo history after a clear of 1000000 events", result, "reported", true);
  return 0;
}

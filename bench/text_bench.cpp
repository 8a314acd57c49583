// A queue of a million events in its text form: export (the queue file's bytes to text) and
// import (the text to a queue file's bytes), each against reading its input's bytes and one
// pass over them, interleaved. Prints rows for scripts/bench.sh: name, result, goal, verdict.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/record/labels.h"
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"
#include "platform/win32/file_system_win32.h"
#include "bench_support.h"

namespace {

using namespace mavek;
using bench::Clock;
using bench::Ms;
using bench::ReadAndPassMs;
using bench::Row;
constexpr int kEvents = 1000000, kPairs = 5;
constexpr size_t kBlockRecords = 1024;  // as the import writes them

std::u16string TempPath(const char* name) {
  const std::wstring w = (std::filesystem::temp_directory_path() / name).wstring();
  return std::u16string(w.begin(), w.end());
}

// The event kinds a queue holds, captions full length where they carry text.
std::string MillionRecords() {
  std::string out;
  out.reserve(static_cast<size_t>(kEvents) * kRecordSize);
  for (int i = 0; i < kEvents; ++i) {
    const int code = i % 15;
    const std::string text = code == ecKeys ? "Ctrl Shift F5" : code == ecTypeText ? std::string(40, 'x') : "";
    const int32_t param = code == ecPause ? 1000 : code == ecKeys ? 0x300 | 116 : code == ecWheel ? -3 : 0;
    const RecordBytes r = EncodeRecord(TQueueEvent{i % 1920, i % 1080, static_cast<uint8_t>(code), param, MakeCaption(code, text)});
    out.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return out;
}

}  // namespace

int main() {
  win32::Win32FileSystem files;
  const std::u16string que = TempPath("mavek-bench-million.que"), txt = TempPath("mavek-bench-million.txt"),
                      back = TempPath("mavek-bench-million-back.que");
  WriteWholeFile(files, que, MillionRecords());
  WriteWholeFile(files, txt, QueueBytesToText(ReadWholeFile(files, que)).text);

  size_t sink = 0;
  bool failed = false;
  const auto exportMs = [&] {
    const auto start = Clock::now();
    const QueueFileText text = QueueBytesToText(ReadWholeFile(files, que));
    sink += text.text.size();
    return Ms(Clock::now() - start);
  };
  const auto importMs = [&] {
    const auto start = Clock::now();
    // As --import does it: the records go into the replacing file as they are made.
    size_t written = 0;
    const auto out = files.CreateReplacing(back);
    const auto error = QueueTextToRecords(ReadWholeFile(files, txt), [&](std::string_view block) {
      out->Write(block.data(), block.size());
      written += block.size();
    });
    out->Commit();
    failed |= error || written != static_cast<size_t>(kEvents) * kRecordSize;
    sink += written;
    return Ms(Clock::now() - start);
  };
  // Where the import's time goes, part by part: reading and parsing the text (with its
  // records made) on the machine's cores, and on one thread as a machine with no core to
  // spare does it; making the records alone, writing the 80 MB of them, and flushing them.
  const auto parseMs = [&](int threads) {
    const auto start = Clock::now();
    size_t made = 0;
    const auto count = [&](std::string_view block) { made += block.size(); };
    const std::string text = ReadWholeFile(files, txt);
    failed |= (threads ? QueueTextToRecords(text, count, kQueueTextPartBytes, threads) : QueueTextToRecords(text, count)).has_value();
    sink += made;
    return Ms(Clock::now() - start);
  };
  std::vector<TQueueEvent> events;
  failed |= ParseQueueText(ReadWholeFile(files, txt), events).has_value();
  const auto buildMs = [&] {
    const auto start = Clock::now();
    std::string block(kBlockRecords * kRecordSize, '\0');
    size_t filled = 0;
    for (const TQueueEvent& e : events) {
      EncodeRecordInto(e, reinterpret_cast<uint8_t*>(block.data()) + filled * kRecordSize);
      if (++filled < kBlockRecords) continue;
      sink += static_cast<uint8_t>(block[0]);  // as if written
      filled = 0;
    }
    return Ms(Clock::now() - start);
  };
  const std::string records = ReadWholeFile(files, que);
  // The records written in the import's blocks to a new file; `flushed`: the time of its
  // flush alone, else of its writing alone.
  const auto writeMs = [&](bool flushed) {
    const auto start = Clock::now();
    HANDLE f = CreateFileW(reinterpret_cast<const wchar_t*>(back.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD wrote = 0;
    for (size_t at = 0; at < records.size(); at += kBlockRecords * kRecordSize)
      failed |= !WriteFile(f, records.data() + at, static_cast<DWORD>(std::min(kBlockRecords * kRecordSize, records.size() - at)),
                           &wrote, nullptr);
    const auto written = Clock::now();
    if (flushed) failed |= !FlushFileBuffers(f);
    const auto end = Clock::now();
    CloseHandle(f);
    return flushed ? Ms(end - written) : Ms(written - start);
  };
  // Where the export's time goes: reading the queue file, and converting its bytes to text.
  const auto exportReadMs = [&] {
    const auto start = Clock::now();
    sink += ReadWholeFile(files, que).size();
    return Ms(Clock::now() - start);
  };
  const std::string queBytes = ReadWholeFile(files, que);
  const auto convertMs = [&] {
    const auto start = Clock::now();
    sink += QueueBytesToText(queBytes).text.size();
    return Ms(Clock::now() - start);
  };
  const bench::Pairs exported = bench::Interleaved(kPairs, exportMs, [&] { return ReadAndPassMs(que); });
  const bench::Pairs exportRead = bench::Interleaved(kPairs, exportReadMs, [&] { return ReadAndPassMs(que); });
  const bench::Pairs converted = bench::Interleaved(kPairs, convertMs, [&] { return ReadAndPassMs(que); });
  const bench::Pairs imported = bench::Interleaved(kPairs, importMs, [&] { return ReadAndPassMs(txt); });
  const auto reading = [&] { return ReadAndPassMs(txt); };
  const bench::Pairs parsed = bench::Interleaved(kPairs, [&] { return parseMs(0); }, reading);
  const bench::Pairs parsedAlone = bench::Interleaved(kPairs, [&] { return parseMs(1); }, reading);
  const bench::Pairs built = bench::Interleaved(kPairs, buildMs, reading);
  const bench::Pairs written = bench::Interleaved(kPairs, [&] { return writeMs(false); }, reading);
  const bench::Pairs flushed = bench::Interleaved(kPairs, [&] { return writeMs(true); }, reading);
  if (failed) {
    Row("import of 1,000,000 events from text", "failed", "", false);
    return 1;
  }
  Row("export of 1,000,000 events to text, against reading and one pass", exported.Text().c_str(), "<= x2",
      exported.MedianRatio() <= 2.0);
  Row("export's part: reading the queue file", exportRead.Text().c_str(), "reported", true);
  Row("export's part: its bytes converted to text", converted.Text().c_str(), "reported", true);
  // A save that loses nothing flushes its file, and the flush of 80 MB alone takes longer than
  // twice the reading of the text: the parts below show where the import's time goes.
  Row("import of 1,000,000 events from text, against reading and one pass", imported.Text().c_str(),
      "<= x2 (its flush alone is more: see its parts)", imported.MedianRatio() <= 2.0);
  Row("import's part: reading and parsing (its records made, no file)", parsed.Text().c_str(), "<= x2",
      parsed.MedianRatio() <= 2.0);
  Row("import's part: the same on one thread", parsedAlone.Text().c_str(), "reported", true);
  Row("import's part: its records made alone, of events already parsed", built.Text().c_str(), "reported", true);
  Row("import's part: its 80 MB of records written, not flushed", written.Text().c_str(), "reported", true);
  Row("import's part: their flush alone", flushed.Text().c_str(), "reported", true);
  DeleteFileW(reinterpret_cast<const wchar_t*>(que.c_str()));
  DeleteFileW(reinterpret_cast<const wchar_t*>(txt.c_str()));
  DeleteFileW(reinterpret_cast<const wchar_t*>(back.c_str()));
  return sink == 0;
}

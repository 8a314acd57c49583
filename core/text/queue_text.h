// The text form of a queue: UTF-8, a first line naming the format and its version, then one
// event per line in words ("click left 123 77", "keys Ctrl+Shift+F5", "type \"Hello\"").
// Fields that playback ignores follow a "|" only where they differ from what the Add
// command would store ("keys Ctrl+A | x=5 y=7"); the words say what plays, and a field that
// would change it is refused. "#" starts a comment; blank lines are allowed.
// The grammar, in full, is in the README.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/event.h"
#include "core/queue/queue.h"

namespace mavek {

constexpr std::string_view kQueueTextFirstLine = "mavek-queue 1";

// Appends the canonical line of an event of a known code, ended by LF.
void AppendEventLine(const TQueueEvent& e, std::string& out);
std::string EventLine(const TQueueEvent& e);  // the same line without its LF

// The words that begin the line of a known code: "click left", "keys", "close-window".
std::string_view KindWords(int code);

// The canonical text of a queue: the first line, then each event's line.
std::string QueueToText(const Queue& queue);
// The same of some of its entries only.
std::string QueueToText(const Queue& queue, const IndexRanges& entries);

// Where a text does not parse: line and column (in characters) from 1, and what is wrong.
struct TextError {
  int line = 0;
  int column = 0;
  std::u16string what;
  bool operator==(const TextError&) const = default;
};

// Parses a whole text: UTF-8 with or without a byte-order mark, CRLF or LF line ends.
// Appends the events when every line parses; on an error `events` is left as it was.
std::optional<TextError> ParseQueueText(std::string_view text, std::vector<TQueueEvent>& events);
// The same for lines that may come without the first line (lines copied from an editor);
// an error's line counts the text's own lines.
std::optional<TextError> ParseQueueLines(std::string_view text, std::vector<TQueueEvent>& events);
// The same straight to a queue file's records, which `write` gets a block of whole records at a
// time, in a buffer that is reused. On an error the blocks written so far are no queue: drop them.
using RecordBlockWriter = std::function<void(std::string_view block)>;
std::optional<TextError> QueueTextToRecords(std::string_view text, const RecordBlockWriter& write);
// The same read in parts of about `partBytes` (cut behind an LF) by `threads` threads at once,
// the records written in the parts' order; an error names the text's first bad line, as one
// pass from the start would. The one above reads parts of kQueueTextPartBytes on the
// machine's cores; a text of one part is read on the calling thread.
std::optional<TextError> QueueTextToRecords(std::string_view text, const RecordBlockWriter& write, size_t partBytes,
                                            int threads);
// Some 5,000 lines: a million events make some 200 parts.
constexpr size_t kQueueTextPartBytes = 128 * 1024;
// The same appended to `bytes`; on an error `bytes` is left as it was.
std::optional<TextError> QueueTextToBytes(std::string_view text, std::string& bytes);

// "file:line:column: what is wrong".
std::u16string FormatTextError(std::u16string_view file, const TextError& e);

// Whether a file name names a text queue: its extension is ".txt", in any case.
bool IsTextQueueName(std::u16string_view path);

}  // namespace mavek

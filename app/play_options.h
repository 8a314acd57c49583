// The options that may follow `--play FILE`, as one table: each owns its word, its line of the
// usage and its checks. The reading of --play's arguments and the usage are made from it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "playback/engine.h"

namespace mavek {

// A mistake in the arguments: said with the hint to the help, and status 2.
struct BadArguments {
  std::u16string what;
};

// What a windowless play is asked for beside its queue.
struct PlayRequest {
  PlaybackSettings settings;
  std::optional<std::u16string> reportPath;
};

// Why a value is refused ("число повторов от 1"); nothing when it is taken.
using Refusal = std::optional<std::u16string>;

struct PlayOption {
  std::u16string_view word;       // "--repeat"
  std::u16string_view value;      // the value behind it, as the usage names it
  std::u16string_view meaning;    // the usage's line; '\n' goes on beneath it
  std::u16string_view byDefault;  // the value that the play has without the option; empty: none
  std::u16string_view missing;    // said behind the word when no value follows
  // Takes the value into the request.
  Refusal (*read)(const std::u16string& value, PlayRequest& into);
  // Once every option is read: the value against the queue and the files; may be null.
  Refusal (*check)(const PlayRequest& request, const std::u16string& queue, FileSystem& files);
};

std::span<const PlayOption> PlayOptions();

// The play of a queue that no option changes.
PlayRequest DefaultPlayRequest();

// The options in args[from..], read and checked; the first mistake throws BadArguments.
PlayRequest ReadPlayOptions(const std::vector<std::u16string>& args, size_t from, const std::u16string& queue,
                            FileSystem& files);

}  // namespace mavek

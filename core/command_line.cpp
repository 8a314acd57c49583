#include "core/command_line.h"

namespace mavek {
namespace {

// Reads one argument at pos; returns false at the end of the line.
bool NextArgument(std::u16string_view s, size_t& pos, std::u16string& out) {
  while (pos < s.size() && s[pos] <= u' ') ++pos;
  if (pos >= s.size()) return false;
  out.clear();
  while (pos < s.size() && s[pos] > u' ') {
    if (s[pos] == u'"') {
      ++pos;
      while (pos < s.size() && s[pos] != u'"') out.push_back(s[pos++]);
      if (pos < s.size()) ++pos;
    } else {
      out.push_back(s[pos++]);
    }
  }
  return true;
}

}  // namespace

std::optional<std::u16string> QueueFileArgument(std::u16string_view commandLine) {
  size_t pos = 0;
  std::u16string arg;
  if (!NextArgument(commandLine, pos, arg)) return std::nullopt;  // program name
  if (!NextArgument(commandLine, pos, arg)) return std::nullopt;
  return arg;
}

}  // namespace mavek

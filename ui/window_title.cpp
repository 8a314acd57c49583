/*
 * Builds the title from the program's name, the file's name without its folders and the mark.
 */
#include "ui/window_title.h"

#include "core/program_name.h"

namespace mavek {

std::u16string MainTitle(const std::optional<std::u16string>& queueFile, bool differs) {
  std::u16string title = kProgramName;
  if (!queueFile) return title;
  const size_t slash = queueFile->find_last_of(u"\\/");
  // Without a slash the whole text is taken.
  title += u" — " + (slash == std::u16string::npos ? *queueFile : queueFile->substr(slash + 1));
  return differs ? title + u" *" : title;
}

}  // namespace mavek

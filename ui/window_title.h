// The main window's title: the program's name, then the queue's file and " *" while the
// queue differs from it, "Mavek — demo.que *"; the name alone when the queue has no file.
#pragma once
#include <optional>
#include <string>

namespace mavek {

std::u16string MainTitle(const std::optional<std::u16string>& queueFile, bool differs);

}  // namespace mavek

// The program's name: its windows' titles and the title of its messages.
#pragma once

namespace mavek {

inline constexpr char16_t kProgramName[] = u"Mavek";

}  // namespace mavek

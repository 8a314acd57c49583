#include "playback/input_target.h"

#include "core/encoding/cp1251.h"
#include "playback/played_input.h"

namespace mavek {

WindowHandle InputTargets::TargetOf(const TQueueEvent& e, ScreenPoint at) {
  if (IsPointerEvent(e.EventCode)) return d_.WindowFromPoint(at);
  if (e.EventCode == ecWheel) return d_.WindowFromPoint(input_.GetCursorPos());
  if (e.EventCode == ecKeys || e.EventCode == ecTypeText) return d_.GetForegroundWindow();
  return 0;
}

void InputTargets::Check(WindowHandle w) {
  if (w == 0 || w == last_) return;
  const auto [it, added] = above_.try_emplace(w, false);
  if (added) it->second = d_.IntegrityAbove(w);
  if (it->second)
    throw UnplayableStep{u"\n\rОкно «" + Cp1251ToUtf16(d_.GetWindowTextA(w)) +
                         u"» запущено с правами администратора, и Windows не передаёт ему ввод. Запустите Mavek от "
                         u"имени администратора."};
  last_ = w;
}

}  // namespace mavek

#include "playback/input_target.h"

#include "core/encoding/cp1251.h"
#include "playback/played_input.h"

namespace mavek {

WindowHandle InputTargets::TargetOf(const TQueueEvent& e, ScreenPoint at) {
  if (!IsKnownCode(e.EventCode)) return 0;
  // By the kind's class, so that every kind that sends input has its target checked.
  switch (KindOf(e.EventCode).cls) {
    case KindClass::Pointer: return d_.WindowFromPoint(at);
    case KindClass::Wheel: return d_.WindowFromPoint(input_.GetCursorPos());
    case KindClass::Keys:
    case KindClass::Text: return d_.GetForegroundWindow();
    case KindClass::Pause:
    case KindClass::Window:  // checked at the window its command finds
    case KindClass::Wait:
    case KindClass::Label:
    case KindClass::Jump: return 0;
  }
  return 0;
}

void InputTargets::Check(WindowHandle w) {
  if (w == 0 || w == last_) return;
  // For targets A, B, A the third check gets past last_ but finds A's answer here, without a new
  // query.
  const auto [it, added] = above_.try_emplace(w, false);
  if (added) it->second = d_.IntegrityAbove(w);
  if (it->second)
    throw UnplayableStep{u"\n\rОкно «" + Cp1251ToUtf16(d_.GetWindowTextA(w)) +
                         u"» запущено с правами администратора, и Windows не передаёт ему ввод. Запустите Mavek от "
                         u"имени администратора."};
  last_ = w;
}

}  // namespace mavek

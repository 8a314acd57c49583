#include "ui/components/focus_rule.h"

namespace mavek::ui {

void FocusRule::MoveTo(Control* control) {
  if (control == focused_) return;
  Control* old = entering_ ? nullptr : focused_;
  focused_ = control;
  entering_ = true;
  if (old && old->OnExit) old->OnExit(old);
  if (focused_ != control) return;  // the exit handler moved the focus elsewhere
  entering_ = false;
  if (control && control->OnEnter) control->OnEnter(control);
}

}  // namespace mavek::ui

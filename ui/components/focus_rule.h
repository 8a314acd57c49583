// The focus rule of a form, for the real window and the in-memory one alike: one control
// holds the focus, and as it moves the control left hears OnExit before the one reached
// hears OnEnter. An exit handler may move the focus on (or back); the control it was going
// to is then never entered, so it is not left either.
#pragma once
#include "ui/components/components.h"

namespace mavek::ui {

class FocusRule {
 public:
  void MoveTo(Control* control);
  Control* Focused() const { return focused_; }

 private:
  Control* focused_ = nullptr;
  bool entering_ = false;  // focused_ chosen but not yet entered
};

}  // namespace mavek::ui

// The parameter panel of "Ждать элемент": what it shows, checks and makes, and Ctrl+Q under
// it, which takes the element under the pointer.
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/int_convert.h"
#include "core/record/element_identity.h"
#include "core/record/waits.h"
#include "playback/element_finder.h"
#include "ui/parameter_box.h"
#include "ui/wait_fields.h"

namespace mavek {
void ParameterBox::BindElementPanel() {
  ElementView* w = v_.elements;
  if (!w) return;
  ListStates(w->clstElementState, ecWaitElement);
  w->chkFollowElement.SetChecked(true);
  for (ui::Edit* text : {&w->txtElementClass, &w->txtElementText}) text->SetMaxLength(static_cast<int>(kElementTextMax));
}

// The fields' values always; that they name an element to find, only for a step made of them,
// so that a panel left half filled stops neither another kind's Add nor a run.
std::optional<ParamRefusal> ParameterBox::CheckWaitElementPanel(bool making) const {
  const ElementView* w = v_.elements;
  if (!w) return making ? std::optional<ParamRefusal>(ParamRefusal{nullptr, u"\n\rВ этом окне нет панели «Ждать элемент»."})
                        : std::nullopt;
  const bool windowless = w->chkWindowless.Checked();
  const auto id = TryStrToInt(w->txtElementId.Text());
  if (!id) return ParamRefusal{&w->txtElementId};
  const auto number = TryStrToInt(w->txtElementNumber.Text());
  if (!number || *number < 0) return ParamRefusal{&w->txtElementNumber};
  if (!StateNamed(w->clstElementState, ecWaitElement)) return ParamRefusal{&w->clstElementState};
  if (!IsLimit(w->txtElementLimit)) return ParamRefusal{&w->txtElementLimit};
  if (!making) return std::nullopt;
  if (!windowless && w->txtElementClass.Text().empty())
    return ParamRefusal{&w->txtElementClass, u"\n\rУкажите класс элемента (Ctrl+Q берёт элемент под указателем)."};
  if (windowless && *number == 0)
    return ParamRefusal{&w->txtElementNumber, u"\n\rУкажите роль элемента без своего окна."};
  if (!windowless && *id == 0 && w->txtElementText.Text().empty() && *number == 0)
    return ParamRefusal{&w->txtElementText, u"\n\rУкажите ID, текст или номер элемента среди элементов его класса."};
  if (windowless && w->txtElementText.Text().empty() && heldElement_.index <= 0)
    return ParamRefusal{&w->txtElementText, u"\n\rУкажите имя элемента без своего окна."};
  return std::nullopt;
}

void ParameterBox::FillWaitElement(TQueueEvent& e) {
  const ElementView& w = *v_.elements;  // the check refuses the kind without the panel
  // What the panel does not show comes from the element it holds: the one last taken by
  // Ctrl+Q or shown from an entry.
  ElementIdentity el = heldElement_;
  const ScreenPoint place = heldPlace_;
  el.windowless = w.chkWindowless.Checked();
  el.control.className = ElementText(w.txtElementClass.Text());
  el.control.id = StrToInt(w.txtElementId.Text());
  const std::u16string text = ElementText(w.txtElementText.Text());
  const int32_t number = StrToInt(w.txtElementNumber.Text());
  if (el.windowless) {
    el.name = text;
    el.role = static_cast<uint32_t>(number);
  } else {
    el.control.text = text;
    el.control.instance = number;
    el.name.clear();
    el.role = 0;
    el.index = 0;
  }
  e.X = place.x;
  e.Y = place.y;
  e.Param = StrToInt(w.txtElementLimit.Text());
  e.Extra[0] = StateNamed(w.clstElementState, ecWaitElement).value_or(0);
  e.Extra[1] = w.chkFollowElement.Checked() ? kFollowElement : 0;
  e.Flags = w.chkElementMayMiss.Checked() ? kMayMissBit : 0;
  SetElement(e, el);
}

void ParameterBox::ViewWaitElement(const TQueueEvent& e) {
  heldElement_ = ElementOf(e);
  heldPlace_ = {e.X, e.Y};
  if (!v_.elements) return;
  ElementView& w = *v_.elements;
  const ElementIdentity& el = heldElement_;
  w.chkWindowless.SetChecked(el.windowless);
  w.txtElementClass.SetText(el.control.className);
  w.txtElementId.SetText(ToDecimal16(el.control.id));
  w.txtElementText.SetText(el.windowless ? el.name : el.control.text);
  w.txtElementNumber.SetText(ToDecimal16(el.windowless ? static_cast<int64_t>(el.role) : el.control.instance));
  w.clstElementState.SetItemIndex(static_cast<int>(WaitedElementState(e)));
  w.txtElementLimit.SetText(ToDecimal16(e.Param));
  w.chkFollowElement.SetChecked(PointsFollowElement(e));
  w.chkElementMayMiss.SetChecked(MayMiss(e));
}

void ParameterBox::TakeElementUnderPointer() {
  if (!v_.elements) return;
  const std::optional<ElementAt> at = IdentifyElementAt(desktop_, desktop_, desktop_.GetCursorPos());
  if (!at) {
    dialogs_.ShowFlatDialog(u"\n\rПод указателем нет элемента, который можно найти снова: ни дочернего окна, ни "
                            u"элемента с именем.",
                            mkWarning, Buttons({btnOK}));
    return;
  }
  TQueueEvent shown;
  shown.EventCode = ecWaitElement;
  SetElement(shown, at->element);
  shown.X = at->place.x;
  shown.Y = at->place.y;
  ElementView& w = *v_.elements;
  // The condition, the limit and the option stay as the panel has them.
  shown.Param = TryStrToInt(w.txtElementLimit.Text()).value_or(kNewWaitLimitMs);
  shown.Extra[0] = StateNamed(w.clstElementState, ecWaitElement).value_or(0);
  shown.Extra[1] = static_cast<uint8_t>(shown.Extra[1] | (w.chkFollowElement.Checked() ? kFollowElement : 0));
  ViewWaitElement(shown);
}

}  // namespace mavek

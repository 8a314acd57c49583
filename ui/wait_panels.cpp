// The parameter panels of "Ждать окно" and "Ждать цвет": what they show, check and make.
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/int_convert.h"
#include "core/record/labels.h"
#include "core/record/waits.h"
#include "ui/parameter_box.h"
#include "ui/wait_fields.h"

namespace mavek {
// The state list is filled once, here. The two handlers use v_.waits unchecked, which holds
// because they are bound after the check for it.
void ParameterBox::BindWaitPanels() {
  WaitView* w = v_.waits;
  if (!w) return;
  ListStates(w->clstWaitState, ecWaitWindow);
  w->clstWaitWindow.OnDropDown = [this](ui::Control* sender) { Guarded([&] { ListWindowsToWaitFor(sender); }); };
  w->txtColour.OnChange = [this](ui::Control* sender) { Guarded([&] { ShowSwatchColour(sender); }); };
}

// Answers the first field refused, from the top; nothing means FillWaitWindow can convert the
// fields. The pattern is tested in cp1251, the form in which it is stored.
std::optional<ParamRefusal> ParameterBox::CheckWaitWindowPanel() const {
  const WaitView* w = v_.waits;
  if (!w) return std::nullopt;
  if (PatternMatchesAnyTitle(Utf16ToCp1251(w->clstWaitWindow.Text())))
    return ParamRefusal{&w->clstWaitWindow, u"\n\rУкажите заголовок окна: " + std::u16string(kAnyTitleReason) + u"."};
  if (!StateNamed(w->clstWaitState, ecWaitWindow)) return ParamRefusal{&w->clstWaitState};
  if (!IsLimit(w->txtWaitLimit)) return ParamRefusal{&w->txtWaitLimit};
  return std::nullopt;
}

std::optional<ParamRefusal> ParameterBox::CheckWaitColourPanel() const {
  const WaitView* w = v_.waits;
  if (!w) return std::nullopt;
  const auto x = TryStrToInt(w->txtColourX.Text());
  const auto y = TryStrToInt(w->txtColourY.Text());
  // The order matters: OnScreen takes the two numbers once both are known to exist.
  if (!x || !y || !OnScreen(desktop_, *x, *y)) return ParamRefusal{x ? &w->txtColourY : &w->txtColourX};
  if (!ColourFromText(w->txtColour.Text())) return ParamRefusal{&w->txtColour};
  const auto tolerance = TryStrToInt(w->txtTolerance.Text());
  // The record keeps the tolerance in one byte: 256 would be stored as 0.
  if (!tolerance || *tolerance < 0 || *tolerance > 255) return ParamRefusal{&w->txtTolerance};
  if (!IsLimit(w->txtColourLimit)) return ParamRefusal{&w->txtColourLimit};
  return std::nullopt;
}

// Needs the panel to be there and already accepted by CheckWaitWindowPanel, since the numbers are
// converted here without a test. `kept` is the step being replaced, or null.
void ParameterBox::FillWaitWindow(TQueueEvent& e, const TQueueEvent* kept) {
  const WaitView& w = *v_.waits;
  // The caption stays the replaced step's while its pattern shows unchanged.
  const std::string pattern = Utf16ToCp1251(w.clstWaitWindow.Text());
  // Compared as a pattern, and for a step of the same kind, as another kind's caption is made for
  // its own code.
  const bool keptCaption = kept && kept->EventCode == e.EventCode && pattern == CaptionText(*kept);
  e.Caption = keptCaption ? kept->Caption : MakeCaption(e.EventCode, PatternForTitle(pattern, CaptionRoom(e.EventCode)));
  e.Param = StrToInt(w.txtWaitLimit.Text());
  e.Extra[0] = StateNamed(w.clstWaitState, ecWaitWindow).value_or(0);
  e.Extra[1] = w.chkRelative.Checked() ? kRelativePoints : 0;
  e.Flags = w.chkWindowMayMiss.Checked() ? kMayMissBit : 0;
  // The client area's origin: the listed window's, else the replaced step's.
  ScreenPoint origin{};
  // A chosen item carries its window's handle, put there by FillWindowList. A client area that
  // starts at 300, 200 on the screen gives X 300 and Y 200. With no item chosen and no replaced
  // step of this kind, the origin stays 0, 0.
  if (const int item = w.clstWaitWindow.ItemIndex(); item >= 0)
    origin = desktop_.ClientToScreen(static_cast<WindowHandle>(w.clstWaitWindow.Object(item)), {0, 0});
  else if (kept && kept->EventCode == e.EventCode)
    origin = {kept->X, kept->Y};
  e.X = origin.x;
  e.Y = origin.y;
}

// Needs the panel accepted by CheckWaitColourPanel first: the point, limit and tolerance are
// converted without a test.
void ParameterBox::FillWaitColour(TQueueEvent& e) {
  const WaitView& w = *v_.waits;
  // The caption as FillFromPanel made it: the replaced step's, or the kind's name.
  e.X = StrToInt(w.txtColourX.Text());
  e.Y = StrToInt(w.txtColourY.Text());
  SetWaitedColour(e, ColourFromText(w.txtColour.Text()).value_or(0));
  e.Tolerance = static_cast<uint8_t>(StrToInt(w.txtTolerance.Text()));
  e.Param = StrToInt(w.txtColourLimit.Text());
  e.Flags = w.chkColourMayMiss.Checked() ? kMayMissBit : 0;
}

// The reverse of FillWaitWindow, so that a step shown and put back unchanged keeps its caption and
// origin.
void ParameterBox::ViewWaitWindow(const TQueueEvent& e) {
  if (!v_.waits) return;
  WaitView& w = *v_.waits;
  w.clstWaitWindow.SetItemIndex(-1);  // Replace keeps the step's origin unless a window is picked
  w.clstWaitWindow.SetText(Cp1251ToUtf16(CaptionText(e)));
  // The state serves as the index because ListStates adds the states in order from 0.
  w.clstWaitState.SetItemIndex(static_cast<int>(WaitedState(e)));
  w.txtWaitLimit.SetText(ToDecimal16(e.Param));
  w.chkRelative.SetChecked(PointsFollowWindow(e));
  w.chkWindowMayMiss.SetChecked(MayMiss(e));
}

void ParameterBox::ViewWaitColour(const TQueueEvent& e) {
  if (!v_.waits) return;
  WaitView& w = *v_.waits;
  w.txtColourX.SetText(ToDecimal16(e.X));
  w.txtColourY.SetText(ToDecimal16(e.Y));
  w.txtColour.SetText(Cp1251ToUtf16(ColourText(WaitedColour(e))));
  w.txtTolerance.SetText(ToDecimal16(e.Tolerance));
  w.txtColourLimit.SetText(ToDecimal16(e.Param));
  w.chkColourMayMiss.SetChecked(MayMiss(e));
}

// Each opening lists the windows afresh and leaves the first one chosen, if there is any;
// FillWaitWindow then takes the origin from the chosen window.
void ParameterBox::ListWindowsToWaitFor(ui::Control*) { FillWindowList(v_.waits->clstWaitWindow); }

void ParameterBox::ShowSwatchColour(ui::Control*) {
  // While the text is half typed and names no colour, the swatch keeps the last one.
  if (const auto colour = ColourFromText(v_.waits->txtColour.Text())) v_.waits->pnlSwatch.SetColor(*colour);
}

// The pointer is read once, so that the colour is that of the very point written to the fields.
void ParameterBox::TakeColourUnderPointer() {
  WaitView& w = *v_.waits;
  const ScreenPoint p = desktop_.GetCursorPos();
  w.txtColourX.SetText(ToDecimal16(p.x));
  w.txtColourY.SetText(ToDecimal16(p.y));
  w.txtColour.SetText(Cp1251ToUtf16(ColourText(desktop_.GetPixel(p.x, p.y))));
}

}  // namespace mavek

// The parameter panel of the chosen event kind, the focus mark, and the parameter check.
#include <optional>
#include <type_traits>

#include "core/encoding/decimal.h"
#include "core/int_convert.h"
#include "ui/parameter_box.h"

namespace mavek {

bool OnScreen(Screen& screen, int32_t x, int32_t y) { return MonitorAt(screen.EnumDisplayMonitors(), x, y) != nullptr; }

namespace {

// Adds a control of the declaration to what its panel holds, where it is of the panel wanted.
template <class Control>
void Take(PanelControls& controls, ParamPanel wanted, ParamPanel panel, ControlPart part, Control& control) {
  if (panel != wanted) return;
  if constexpr (std::is_base_of_v<ui::Panel, Control>)
    if (IsBox(part)) controls.box = &control;
  if (part == ControlPart::Field) controls.fields.push_back(&control);
}

// Calls f(control, panel, part) for every control of the declaration, the waits' too where
// the window has them.
template <class F>
void ForEachDeclared(const MainView& v, F&& f) {
#define MAVEK_VISIT(type, name, of, part, start) f(w.name, ParamPanel::of, ControlPart::part);
  {
    const MainView& w = v;
    MAVEK_MAIN_CONTROLS(MAVEK_VISIT)
  }
  if (v.waits) {
    const WaitView& w = *v.waits;
    MAVEK_WAIT_CONTROLS(MAVEK_VISIT)
  }
  if (v.elements) {
    const ElementView& w = *v.elements;
    MAVEK_ELEMENT_CONTROLS(MAVEK_VISIT)
  }
  if (v.pictures) {
    const PictureView& w = *v.pictures;
    MAVEK_PICTURE_CONTROLS(MAVEK_VISIT)
  }
#undef MAVEK_VISIT
}

}  // namespace

PanelControls ControlsOf(const MainView& v, ParamPanel panel) {
  PanelControls controls;
  if (panel == ParamPanel::None) return controls;  // the queue's own fields belong to no kind
  ForEachDeclared(v, [&](auto& control, ParamPanel of, ControlPart part) { Take(controls, panel, of, part, control); });
  return controls;
}

std::vector<ui::Control*> FieldsOf(const MainView& v) {
  std::vector<ui::Control*> fields;
  ForEachDeclared(v, [&](auto& control, ParamPanel, ControlPart part) {
    if (part == ControlPart::Field) fields.push_back(&control);
  });
  return fields;
}

namespace {

// Converts every field into the settings in a fixed order, storing each value as soon as
// its own conversion succeeds, then tests them, those of the kind `index` too. Answers the
// field of the first wrong value, or nothing when all pass. The values converted before the
// failure stay stored.
std::optional<ParamRefusal> ConvertAndTest(const MainView& v, ProgramValues& g, Screen& screen, int index) {
  const auto x = TryStrToInt(v.txtXCoord.Text());
  if (!x) return ParamRefusal{&v.txtXCoord};
  const auto y = TryStrToInt(v.txtYCoord.Text());
  if (!y) return ParamRefusal{&v.txtYCoord};
  using Field = std::pair<const ui::Edit*, int*>;
  for (auto [field, setting] : {Field{&v.txtScroll, &g.ScrollLines}, Field{&v.txtRepeatCount, &g.RepeatCount},
                                Field{&v.txtAnywayPause, &g.AnywayPause}, Field{&v.txtSpeed, &g.SpeedPercent},
                                Field{&v.txtUserPause, &g.UserPause}}) {
    if (field == &v.txtRepeatCount && g.RepeatUntilStopped) continue;  // greyed: the user cannot mend it
    const auto value = TryStrToInt(field->Text());
    if (!value) return ParamRefusal{field};
    *setting = *value;
  }
  // Past the catalogue's end the window picker's title is held as for a window kind, and
  // with no kind chosen the point as for a pointer kind.
  const ParamPanel panel = index < 0 ? ParamPanel::Mouse : IsKnownCode(index) ? KindOf(index).panel : ParamPanel::Apps;
  if (panel == ParamPanel::Apps && v.clstSelectApp.Text().empty())
    return ParamRefusal{&v.clstSelectApp};  // a window event needs a target
  if (g.RepeatCount < 1 && !g.RepeatUntilStopped) return ParamRefusal{&v.txtRepeatCount};
  if (g.SpeedPercent < 10 || g.SpeedPercent > 1000) return ParamRefusal{&v.txtSpeed};
  if (panel == ParamPanel::Mouse && !OnScreen(screen, *x, *y)) return ParamRefusal{&v.txtXCoord};
  return std::nullopt;
}

}  // namespace

void ParameterBox::BindPanels() {
  BindWaitPanels();
  BindJumpPanels();
  BindElementPanel();
  BindPicturePanel();
}

void ParameterBox::lstAllEventsClick(ui::Control*) { ShowKindPanel(true); }

// The queue list keeps the focus, so that its keys (Del, Ctrl+C, Shift+arrows) stay its own.
void ParameterBox::ShowKindPanelFromQueue(ui::Control*) { ShowKindPanel(false); }

void ParameterBox::ShowKindPanel(bool focusField) {
  for (int p = 0; p < kPanelCount; ++p)
    if (ui::Panel* box = ControlsOf(v_, static_cast<ParamPanel>(p)).box) box->SetVisible(false);
  UnregisterCursorHotKey();
  // Either list's click shows the catalogue's kind; past the last entry there is none.
  const int index = v_.lstAllEvents.ItemIndex();
  // The kind becomes the panel's once the panel has the focus: the field that the focus
  // leaves meanwhile is checked for the kind it was filled for.
  struct KindShown {
    int& kind;
    int index;
    ~KindShown() { kind = index; }
  } kindShown{panelKind_, index};
  if (!IsKnownCode(index)) return;
  if (TakesCtrlQ(index)) RegisterCursorHotKey();
  const ParamPanel panel = KindOf(index).panel;
  const PanelControls shown = ControlsOf(v_, panel);
  if (!shown.box) return;  // a kind without a panel, or a wait's where the window has none
  FillShownPanel(panel, index);
  shown.box->SetVisible(true);
  if (focusField) shown.fields.front()->SetFocus();
}

void ParameterBox::FillShownPanel(ParamPanel panel, int index) {
  switch (panel) {
    case ParamPanel::Scroll: v_.txtScroll.SetText(ToDecimal16(g_.ScrollLines)); break;
    case ParamPanel::Keys:
      v_.txtKeybd.SetText(u"");
      v_.txtKeybd.SetMaxLength(CaptionRoom(index));  // no more than the caption holds behind the name
      // An empty field raises no change event, so the key kind's combination is put back here.
      txtKeybdChange(&v_.txtKeybd);
      break;
    case ParamPanel::Pause: v_.txtUserPause.SetText(ToDecimal16(g_.UserPause)); break;
    case ParamPanel::Apps: FillAppList(); break;
    case ParamPanel::WaitWindow: FillWindowList(v_.waits->clstWaitWindow); break;
    case ParamPanel::Jump: FillJumpLabels(); break;
    case ParamPanel::Label:
    case ParamPanel::Mouse:
    case ParamPanel::WaitColour:
    case ParamPanel::WaitElement:
    case ParamPanel::WaitPicture:
    case ParamPanel::None: break;
  }
}

void ParameterBox::txtScrollEnter(ui::Control* sender) {
  if (auto* field = dynamic_cast<ui::Edit*>(sender)) field->SetColor(ui::kAccent);
}

// A field is on view while its panel is; the queue's own fields (and none) always are.
bool ParameterBox::OnView(const ui::Control* field) const {
  for (int p = 0; p < kPanelCount; ++p) {
    const PanelControls panel = ControlsOf(v_, static_cast<ParamPanel>(p));
    for (const ui::Control* f : panel.fields)
      if (f == field) return panel.box->Visible();
  }
  return true;
}

std::optional<ParamRefusal> ParameterBox::CheckPanel(ParamPanel panel, bool making) const {
  switch (panel) {
    case ParamPanel::WaitWindow: return CheckWaitWindowPanel();
    case ParamPanel::WaitColour: return CheckWaitColourPanel();
    case ParamPanel::Label: return CheckLabelPanel();
    case ParamPanel::Jump: return CheckJumpPanel();
    case ParamPanel::WaitElement: return CheckWaitElementPanel(making);
    case ParamPanel::WaitPicture: return CheckWaitPicturePanel(making);
    case ParamPanel::Mouse:  // with the queue's fields: the point, the window picker's title
    case ParamPanel::Apps:
    case ParamPanel::Scroll:
    case ParamPanel::Keys:
    case ParamPanel::Pause:
    case ParamPanel::None: break;
  }
  return std::nullopt;
}

// A field left is checked for the kind whose panel it was filled in, not for one just chosen.
void ParameterBox::txtXCoordExit(ui::Control* sender) { CheckParams(sender, panelKind_); }

void ParameterBox::CheckParams(ui::Control* sender, int index, bool making) {
  if (auto* field = dynamic_cast<ui::Edit*>(sender)) field->SetColor(ui::kWhite);
  g_.ParamError = false;
  std::optional<ParamRefusal> wrong;
  try {
    wrong = ConvertAndTest(v_, g_, desktop_, index);
    if (!wrong && IsKnownCode(index)) wrong = CheckPanel(KindOf(index).panel, making);
  } catch (const std::exception&) {
    wrong.emplace(ParamRefusal{nullptr});  // any error while reading the fields is a wrong parameter too, held on view
  }
  if (!wrong) return;
  g_.ParamError = true;
  // A list click this refusal cancels only while the wrong value is on view, where the user
  // can correct it; a value on a hidden panel (the window picker's empty title after a
  // click past the catalogue's end) must not lock the user out.
  // The focus goes back only into a field on view: never into one a list click just hid.
  wrongOnView_ = OnView(wrong->field);
  if (sender && OnView(sender)) sender->SetFocus();
  if (bringUpOnRefusal_) v_.frmMain.BringToFront();
  dialogs_.ShowFlatDialog(wrong->message, mkError, Buttons({btnOK}));
}

bool ParameterBox::ActiveFieldAccepted() {
  ui::Control* active = v_.frmMain.ActiveControl();
  if (!dynamic_cast<ui::Edit*>(active) && !dynamic_cast<ui::ComboBox*>(active)) return true;
  txtXCoordExit(active);
  if (g_.ParamError) return false;
  txtScrollEnter(active);  // it keeps the focus, and its mark
  return true;
}

void ParameterBox::TakeUnderPointer() {
  const int index = v_.lstAllEvents.ItemIndex();
  switch (IsKnownCode(index) ? KindOf(index).panel : ParamPanel::None) {
    case ParamPanel::WaitColour:
      if (v_.waits) return TakeColourUnderPointer();
      break;
    case ParamPanel::WaitElement: return TakeElementUnderPointer();
    case ParamPanel::WaitPicture: return TakePictureAtPointer();
    case ParamPanel::Mouse:  // the point, as under every kind that takes nothing else
    case ParamPanel::Scroll:
    case ParamPanel::Keys:
    case ParamPanel::Pause:
    case ParamPanel::Apps:
    case ParamPanel::WaitWindow:
    case ParamPanel::Label:
    case ParamPanel::Jump:
    case ParamPanel::None: break;
  }
  const ScreenPoint p = desktop_.GetCursorPos();
  v_.txtXCoord.SetText(ToDecimal16(p.x));
  v_.txtYCoord.SetText(ToDecimal16(p.y));
}

}  // namespace mavek

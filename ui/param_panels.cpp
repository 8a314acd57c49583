// The parameter panel of the chosen event kind, the focus mark, and the parameter check.
#include "core/int_convert.h"
#include "core/labels.h"
#include "ui/main_form.h"

namespace mavek {
namespace {

// Converts every field into the settings in a fixed order, storing each value as soon as
// its own conversion succeeds, then tests them. False at the first failure; the values
// converted before it stay stored.
bool ConvertAndTest(const MainView& v, ProgramValues& g, Desktop& desktop) {
  const auto x = TryStrToInt(v.txtXCoord.Text());
  if (!x) return false;
  const auto y = TryStrToInt(v.txtYCoord.Text());
  if (!y) return false;
  for (auto [field, setting] : {std::pair{&v.txtScroll, &g.ScrollLines}, std::pair{&v.txtRepeatCount, &g.RepeatCount},
                                std::pair{&v.txtAnywayPause, &g.AnywayPause}, std::pair{&v.txtUserPause, &g.UserPause}}) {
    const auto value = TryStrToInt(field->Text());
    if (!value) return false;
    *setting = *value;
  }
  const int index = v.lstAllEvents.ItemIndex();
  if (index > ecPause && v.clstSelectApp.Text().empty()) return false;  // a window event needs a target
  if (g.RepeatCount < 1) return false;
  if (index < ecWheel) {  // pointer events, and no kind at all: the point must be on the screen
    const int width = desktop.GetSystemMetrics(SM_CXSCREEN_);
    const int height = desktop.GetSystemMetrics(SM_CYSCREEN_);
    if (*x < 0 || *x >= width || *y < 0 || *y >= height) return false;
  }
  return true;
}

}  // namespace

void TfrmMain::lstAllEventsClick(ui::Control*) {
  for (ui::Panel* panel : {&v_.pnlApps, &v_.pnlMouse, &v_.pnlUserPause, &v_.pnlScroll, &v_.pnlKeybd})
    panel->SetVisible(false);
  UnregisterCursorHotKey();
  // Either list's click shows the catalogue's kind; past the last entry there is none.
  const int index = v_.lstAllEvents.ItemIndex();
  if (index < 0 || index >= kEventCount) return;
  if (IsPointerEvent(index)) {
    RegisterCursorHotKey();
    v_.pnlMouse.SetVisible(true);
    v_.txtXCoord.SetFocus();
  } else if (index == ecWheel) {
    v_.pnlScroll.SetVisible(true);
    v_.txtScroll.SetFocus();
    v_.txtScroll.SetText(ToDecimal16(g_.ScrollLines));
  } else if (index == ecKeys || index == ecTypeText) {
    v_.txtKeybd.SetText(u"");
    // An empty field raises no change event, so the key kind's combination is put back here.
    txtKeybdChange(&v_.txtKeybd);
    v_.pnlKeybd.SetVisible(true);
    v_.txtKeybd.SetFocus();
  } else if (index == ecPause) {
    v_.pnlUserPause.SetVisible(true);
    v_.txtUserPause.SetText(ToDecimal16(g_.UserPause));
    v_.txtUserPause.SetFocus();
  } else {
    v_.pnlApps.SetVisible(true);
    FillAppList();
    v_.clstSelectApp.SetFocus();
  }
}

void TfrmMain::txtScrollEnter(ui::Control* sender) {
  if (auto* field = dynamic_cast<ui::Edit*>(sender)) field->SetColor(ui::kAccent);
}

void TfrmMain::txtXCoordExit(ui::Control* sender) {
  if (auto* field = dynamic_cast<ui::Edit*>(sender)) field->SetColor(ui::kWhite);
  g_.ParamError = false;
  bool valid = false;
  try {
    valid = ConvertAndTest(v_, g_, desktop_);
  } catch (const std::exception&) {
    valid = false;  // any error while reading the fields is a wrong parameter too
  }
  if (valid) return;
  g_.ParamError = true;
  if (sender) sender->SetFocus();
  dialogs_.ShowFlatDialog(u"\n\rНеверное значение параметра.", mkError, Buttons({btnOK}));
}

}  // namespace mavek

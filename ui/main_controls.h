// The main window's controls that the handlers touch, declared once. Each entry: its
// component interface, its designer name, the parameter panel it belongs to (None: the bar,
// the lists and the queue's own fields), its part there, and the text it opens with. The
// handlers' view, each panel's box and fields (what a kind shows, what the check reads and
// marks, what is on view) and the tests' in-memory window are all made from these lists.
#pragma once
#include <string>

#include "core/encoding/decimal.h"
#include "core/record/kinds.h"
#include "core/record/waits.h"
#include "ui/program_values.h"

namespace mavek {

// A control's part on its panel: the box shown for the panel's kinds (hidden when the window
// opens, or ShownBox: on view then), a field that the parameter check reads and that is
// marked while it has the focus, or anything else.
enum class ControlPart { Box, ShownBox, Field, Other };
constexpr bool IsBox(ControlPart part) { return part == ControlPart::Box || part == ControlPart::ShownBox; }

// X(interface, name, panel, part, start text); kNoStartText: it opens with none of its own.
#define MAVEK_MAIN_CONTROLS(X)                                                            \
  X(Panel, pnlButtons, None, Other, kNoStartText)                                         \
  X(Button, btnAddEvent, None, Other, kNoStartText)                                       \
  X(Button, btnDeleteEvent, None, Other, kNoStartText)                                    \
  X(Button, btnDeleteAll, None, Other, kNoStartText)                                      \
  X(Button, btnSave, None, Other, kNoStartText)                                           \
  X(Button, btnLoad, None, Other, kNoStartText)                                           \
  X(Button, btnStart, None, Other, kNoStartText)                                          \
  X(Button, btnExit, None, Other, kNoStartText)                                           \
  X(ListBox, lstAllEvents, None, Other, kNoStartText)                                     \
  X(Panel, pnlApps, Apps, ShownBox, kNoStartText)                                         \
  X(ComboBox, clstSelectApp, Apps, Field, kNoStartText)                                   \
  X(Panel, grboxQueue, None, Other, kNoStartText)                                         \
  X(ListBox, lstQueue, None, Other, kNoStartText)                                         \
  X(Edit, txtRepeatCount, None, Field, ToDecimal16(kStartRepeatCount))                    \
  X(CheckBox, chkUntilStopped, None, Other, kNoStartText)      /* "до остановки" */         \
  X(Edit, txtAnywayPause, None, Field, ToDecimal16(kStartAnywayPause))                    \
  X(Edit, txtSpeed, None, Field, ToDecimal16(kStartSpeedPercent))                         \
  X(Panel, pnlMouse, Mouse, ShownBox, kNoStartText)                                       \
  X(Edit, txtXCoord, Mouse, Field, u"0")                                                  \
  X(Edit, txtYCoord, Mouse, Field, u"0")                                                  \
  X(Panel, pnlUserPause, Pause, Box, kNoStartText)                                        \
  X(Edit, txtUserPause, Pause, Field, ToDecimal16(kStartUserPause))                       \
  X(Panel, pnlScroll, Scroll, Box, kNoStartText)                                          \
  X(Edit, txtScroll, Scroll, Field, ToDecimal16(kStartScrollLines))                       \
  X(Panel, pnlKeybd, Keys, Box, kNoStartText)                                             \
  X(Edit, txtKeybd, Keys, Field, u"")

// The panels of the steps that wait; a window may do without them, and then their kinds
// show no panel.
#define MAVEK_WAIT_CONTROLS(X)                                                            \
  X(Panel, pnlWaitWindow, WaitWindow, Box, kNoStartText)                                  \
  X(ComboBox, clstWaitWindow, WaitWindow, Field, kNoStartText) /* the title pattern, or a window from the list */ \
  X(ComboBox, clstWaitState, WaitWindow, Field, kNoStartText)  /* appears, is in front, closes */ \
  X(Edit, txtWaitLimit, WaitWindow, Field, ToDecimal16(kNewWaitLimitMs))                  \
  X(CheckBox, chkRelative, WaitWindow, Other, kNoStartText)   /* "Точки относительно окна" */ \
  X(Panel, pnlWaitColour, WaitColour, Box, kNoStartText)                                  \
  X(Edit, txtColourX, WaitColour, Field, u"0")                                            \
  X(Edit, txtColourY, WaitColour, Field, u"0")                                            \
  X(Edit, txtColour, WaitColour, Field, u"#000000")                                       \
  X(Panel, pnlSwatch, WaitColour, Other, kNoStartText)         /* the colour itself */    \
  X(Edit, txtTolerance, WaitColour, Field, u"0")                                          \
  X(Edit, txtColourLimit, WaitColour, Field, ToDecimal16(kNewWaitLimitMs))

// The start text of a control that has none of its own.
struct NoStartText {};
inline constexpr NoStartText kNoStartText{};

// The texts the fields open with, by their names.
struct StartTexts {
#define MAVEK_START_TEXT_ONE(type, name, panel, part, start) std::u16string name = StartText(start);
  static std::u16string StartText(NoStartText) { return {}; }
  static std::u16string StartText(std::u16string text) { return text; }
  MAVEK_MAIN_CONTROLS(MAVEK_START_TEXT_ONE)
  MAVEK_WAIT_CONTROLS(MAVEK_START_TEXT_ONE)
#undef MAVEK_START_TEXT_ONE
};
inline const StartTexts& Start() {
  static const StartTexts texts;
  return texts;
}

}  // namespace mavek

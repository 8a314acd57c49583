// The main window's controls, declared once: each control's line says what it is, where it
// stands and what it belongs to. The window's controls, layout and Tab order, the handlers'
// view, each panel's box and fields (what a kind shows, what the check reads and marks, what
// is on view), the tests' in-memory window and the start-up bench's anchor are all made from
// these lines.
#pragma once
#include <string>

#include "core/encoding/decimal.h"
#include "core/record/jumps.h"
#include "core/record/kinds.h"
#include "core/record/picture_step.h"
#include "core/record/waits.h"
#include "ui/components/components.h"
#include "ui/main_design.h"
#include "ui/program_values.h"

namespace mavek {

// A control's part on its panel: the box shown for the panel's kinds (hidden when the window
// opens, or ShownBox: on view then), a field that the parameter check reads and that is
// marked while it has the focus, or anything else.
enum class ControlPart { Box, ShownBox, Field, Other };
constexpr bool IsBox(ControlPart part) { return part == ControlPart::Box || part == ControlPart::ShownBox; }

// Every control of the main window, in the order they are made (a parent before its
// children, a label before its field, which is the order screen readers read them in, and
// the order of the Tab key). E(X, view, class, name, parent, panel, part, place, caption,
// start text, layout, (extra)):
// - view: Main, a control of MainView; Wait, of WaitView; Element, of ElementView; Picture, of
//   PictureView; Own, the window's own (the view
//   takes what it needs of these by hand);
// - class: the component class without its T (ui/main_controls_of.h gives its interface);
// - parent: the control it stands in, frmMain for the window;
// - panel, part: the parameter panel it belongs to (None: the bar, the lists and the queue's
//   own fields), and its part there;
// - place (ui/main_design.h), caption (a field's label, a list's name), the text a field
//   opens with (kNoStartText: none of its own), how it takes its place;
// - extra: what the class takes beside these (a panel's colour and border, a button's picture).
// clang-format off
#define MAVEK_CONTROLS(E, X)                                                                                            \
  E(X, Main, Panel,        pnlButtons,     frmMain,        None,  Other,    At(0, 0, kMainWidth, kBarHeight), u"", kNoStartText, kAlignTop, (ui::kWhite, true)) \
  E(X, Main, FlatButton,   btnAddEvent,    pnlButtons,     None,  Other,    ButtonAt(0), u"Добавить",  kNoStartText, kStays, (ButtonPicture::Add))    \
  E(X, Main, FlatButton,   btnDeleteEvent, pnlButtons,     None,  Other,    ButtonAt(1), u"Удалить",   kNoStartText, kStays, (ButtonPicture::Delete)) \
  E(X, Main, FlatButton,   btnDeleteAll,   pnlButtons,     None,  Other,    ButtonAt(2), u"Очистить",  kNoStartText, kStays, (ButtonPicture::Clear))  \
  E(X, Main, FlatButton,   btnSave,        pnlButtons,     None,  Other,    ButtonAt(3), u"Сохранить", kNoStartText, kStays, (ButtonPicture::Save))   \
  E(X, Main, FlatButton,   btnLoad,        pnlButtons,     None,  Other,    ButtonAt(4), u"Загрузить", kNoStartText, kStays, (ButtonPicture::Load))   \
  E(X, Main, FlatButton,   btnStart,       pnlButtons,     None,  Other,    ButtonAt(5), u"Старт",     kNoStartText, kStays, (ButtonPicture::Start))  \
  E(X, Main, FlatButton,   btnExit,        pnlButtons,     None,  Other,    ButtonAt(6), u"Выход",     kNoStartText, kStays, (ButtonPicture::Exit))   \
  E(X, Own,  FlatButton,   btnRecord,      pnlButtons,     None,  Other,    ButtonAt(7), u"Запись",    kNoStartText, kStays, (ButtonPicture::Record)) \
  E(X, Own,  GroupBox,     grboxAllEvents, frmMain,        None,  Other,    At(0, kBarHeight, 300, 400), u" Возможные действия ", kNoStartText, kAlignClient, ()) \
  E(X, Main, FlatListBox,  lstAllEvents,   grboxAllEvents, None,  Other,    At(1, 14, 298, 300), u"Возможные действия", kNoStartText, kAlignClient, ()) \
  E(X, Own,  GroupBox,     grboxEventParams, grboxAllEvents, None, Other,   At(1, 314, 298, kParamsHeight), u" Параметры действия ", kNoStartText, kAlignBottom, ()) \
  E(X, Main, Panel,        pnlApps,        grboxEventParams, Apps, ShownBox, kParamPanelPlace, u"", kNoStartText, kAlignClient, ())               \
  E(X, Own,  Label,        lblSelectApp,   pnlApps,        Apps,  Other,    ComboLabelAt(), u"Выберите приложение", kNoStartText, kRowLabel, ())   \
  E(X, Main, FlatComboBox, clstSelectApp,  pnlApps,        Apps,  Field,    ComboAt(8, 169), u"", kNoStartText, InRow(0), ())                      \
  E(X, Main, Panel,        pnlMouse,       grboxEventParams, Mouse, ShownBox, kParamPanelPlace, u"", kNoStartText, kAlignClient, ())             \
  E(X, Main, LabeledEdit,  txtXCoord,      pnlMouse,       Mouse, Field,    FieldAt(8), u"X: ", u"0", InRow(0), ())                               \
  E(X, Main, LabeledEdit,  txtYCoord,      pnlMouse,       Mouse, Field,    FieldAt(72), u"Y: ", u"0", InRow(0), ())                              \
  E(X, Main, Panel,        pnlUserPause,   grboxEventParams, Pause, Box,    kParamPanelPlace, u"", kNoStartText, kAlignClient, ())                 \
  E(X, Main, LabeledEdit,  txtUserPause,   pnlUserPause,   Pause, Field,    FieldAt(8), u"Пауза, мсек: ", ToDecimal16(kStartUserPause), InRow(0), ()) \
  E(X, Main, Panel,        pnlScroll,      grboxEventParams, Scroll, Box,   kParamPanelPlace, u"", kNoStartText, kAlignClient, ())                 \
  E(X, Main, LabeledEdit,  txtScroll,      pnlScroll,      Scroll, Field,   FieldAt(8), u"Прокрутить, линий", ToDecimal16(kStartScrollLines), InRow(0), ()) \
  E(X, Main, Panel,        pnlKeybd,       grboxEventParams, Keys, Box,     kParamPanelPlace, u"", kNoStartText, kAlignClient, ())                 \
  E(X, Main, LabeledEdit,  txtKeybd,       pnlKeybd,       Keys,  Field,    FieldAt(8, 121), u"Клавиша/комбинация", u"", InRow(0), ())            \
  E(X, Wait, Panel,        pnlWaitWindow,  grboxEventParams, WaitWindow, Box, kParamPanelPlace, u"", kNoStartText, kAlignClient, ())             \
  E(X, Own,  Label,        lblWaitWindow,  pnlWaitWindow,  WaitWindow, Other, ComboLabelAt(), u"Окно: заголовок, * — любые знаки", kNoStartText, kRowLabel, ()) \
  E(X, Wait, FlatComboBox, clstWaitWindow, pnlWaitWindow,  WaitWindow, Field, ComboAt(8, 169), u"", kNoStartText, InRow(0), ()) /* the title pattern, or a window from the list */ \
  E(X, Wait, LabeledEdit,  txtWaitLimit,   pnlWaitWindow,  WaitWindow, Field, FieldAt(184, 60), u"Срок, мсек", ToDecimal16(kNewWaitLimitMs), InRow(0), ()) \
  E(X, Own,  Label,        lblWaitState,   pnlWaitWindow,  WaitWindow, Other, ComboLabelAt(1), u"Ждать, пока окно", kNoStartText, kRowLabel, ())  \
  E(X, Wait, FlatComboBox, clstWaitState,  pnlWaitWindow,  WaitWindow, Field, ComboAt(8, 100, 1), u"", kNoStartText, InRow(1), ()) /* appears, is in front, closes */ \
  E(X, Wait, CheckBox,     chkRelative,    pnlWaitWindow,  WaitWindow, Other, At(120, RowTop(1) + kFieldTop, 170, 20), u"Точки относительно окна", kNoStartText, InRow(1), ()) \
  E(X, Wait, CheckBox,     chkWindowMayMiss, pnlWaitWindow, WaitWindow, Other, At(8, RowTop(2) + kFieldTop, 280, 20), u"Не останавливать, если не дождались", kNoStartText, InRow(2), ()) \
  E(X, Wait, Panel,        pnlWaitColour,  grboxEventParams, WaitColour, Box, kParamPanelPlace, u"", kNoStartText, kAlignClient, ())             \
  E(X, Wait, LabeledEdit,  txtColourX,     pnlWaitColour,  WaitColour, Field, FieldAt(8), u"X точки", u"0", InRow(0), ())                      \
  E(X, Wait, LabeledEdit,  txtColourY,     pnlWaitColour,  WaitColour, Field, FieldAt(72), u"Y точки", u"0", InRow(0), ())                     \
  E(X, Wait, LabeledEdit,  txtColour,      pnlWaitColour,  WaitColour, Field, FieldAt(136, 60), u"Цвет", u"#000000", InRow(0), ())             \
  E(X, Wait, Panel,        pnlSwatch,      pnlWaitColour,  WaitColour, Other, At(204, kFieldTop, 20, 20), u"", kNoStartText, InRow(0), (ui::kBlack, true)) /* the colour itself */ \
  E(X, Wait, LabeledEdit,  txtTolerance,   pnlWaitColour,  WaitColour, Field, FieldAt(8, 49, 1), u"Допуск", u"0", InRow(1), ())              \
  E(X, Wait, LabeledEdit,  txtColourLimit, pnlWaitColour,  WaitColour, Field, FieldAt(72, 60, 1), u"Срок, мсек", ToDecimal16(kNewWaitLimitMs), InRow(1), ()) \
  E(X, Element, Panel,       pnlWaitElement,   grboxEventParams, WaitElement, Box, kParamPanelPlace, u"", kNoStartText, kAlignClient, ()) \
  E(X, Element, LabeledEdit, txtElementClass,  pnlWaitElement, WaitElement, Field, FieldAt(8, 100), u"Класс", u"", InRow(0), ()) /* the class, or the holder's */ \
  E(X, Element, LabeledEdit, txtElementId,     pnlWaitElement, WaitElement, Field, FieldAt(116, 36), u"ID", u"0", InRow(0), ()) /* the control ID, or the holder's */ \
  E(X, Own,     Label,       lblElementState,  pnlWaitElement, WaitElement, Other, ComboLabelAt(), u"Ждать, пока", kNoStartText, kRowLabel, ()) \
  E(X, Element, FlatComboBox, clstElementState, pnlWaitElement, WaitElement, Field, ComboAt(160, 80), u"", kNoStartText, InRow(0), ()) /* appears, enabled, gone */ \
  E(X, Element, LabeledEdit, txtElementText,   pnlWaitElement, WaitElement, Field, FieldAt(8, 120, 1), u"Текст или имя", u"", InRow(1), ()) /* the text, or the name */ \
  E(X, Element, LabeledEdit, txtElementNumber, pnlWaitElement, WaitElement, Field, FieldAt(136, 40, 1), u"Номер/роль", u"0", InRow(1), ()) /* the instance, or the role */ \
  E(X, Element, LabeledEdit, txtElementLimit,  pnlWaitElement, WaitElement, Field, FieldAt(202, 50, 1), u"Срок, мсек", ToDecimal16(kNewWaitLimitMs), InRow(1), ()) \
  E(X, Element, CheckBox,    chkFollowElement, pnlWaitElement, WaitElement, Other, At(8, RowTop(1) + kFieldTop + 20, 180, 18), u"Точки относительно элемента", kNoStartText, InRow(2), ()) /* under the fields, in the room below them */ \
  E(X, Element, CheckBox,    chkWindowless,    pnlWaitElement, WaitElement, Other, At(190, RowTop(1) + kFieldTop + 20, 106, 18), u"Без своего окна", kNoStartText, InRow(2), ()) /* an element drawn inside the control named */ \
  E(X, Element, CheckBox,    chkElementMayMiss, pnlWaitElement, WaitElement, Other, At(8, RowTop(2) + kFieldTop, 280, 20), u"Не останавливать, если не дождались", kNoStartText, InRow(3), ()) \
  E(X, Wait, CheckBox,     chkColourMayMiss, pnlWaitColour, WaitColour, Other, At(8, RowTop(2) + kFieldTop, 280, 20), u"Не останавливать, если не дождались", kNoStartText, InRow(2), ()) \
  E(X, Main, Panel,        pnlLabel,       grboxEventParams, Label, Box,    kParamPanelPlace, u"", kNoStartText, kAlignClient, ())                 \
  E(X, Main, LabeledEdit,  txtLabelName,   pnlLabel,       Label, Field,    FieldAt(8, 200), u"Имя метки", kNewLabelName, InRow(0), ())                     \
  E(X, Main, Panel,        pnlJump,        grboxEventParams, Jump, Box,     kParamPanelPlace, u"", kNoStartText, kAlignClient, ())                 \
  E(X, Own,  Label,        lblJumpLabel,   pnlJump,        Jump,  Other,    ComboLabelAt(), u"Метка", kNoStartText, kRowLabel, ())                \
  E(X, Main, FlatComboBox, clstJumpLabel,  pnlJump,        Jump,  Field,    ComboAt(8, 200), u"", kNoStartText, InRow(0), ()) /* a label of the queue, or a name typed */ \
  E(X, Own,  Label,        lblJumpCondition, pnlJump,      Jump,  Other,    ComboLabelAt(1), u"Когда переходить", kNoStartText, kRowLabel, ())   \
  E(X, Main, FlatComboBox, clstJumpCondition, pnlJump,     Jump,  Field,    ComboAt(8, 150, 1), u"", kNoStartText, InRow(1), ()) /* always, if the last wait held, if it missed */ \
  E(X, Main, LabeledEdit,  txtJumpCount,   pnlJump,        Jump,  Field,    FieldAt(8, 60, 2), u"Сколько раз (0 — без ограничения)", u"0", InRow(2), ()) \
  E(X, Picture, Panel,       pnlWaitPicture,   grboxEventParams, WaitPicture, Box, kParamPanelPlace, u"", kNoStartText, kAlignClient, ()) \
  E(X, Picture, LabeledEdit, txtPictureWidth,  pnlWaitPicture, WaitPicture, Field, FieldAt(8, 40), u"Ширина", ToDecimal16(kNewPictureSide), InRow(0), ()) \
  E(X, Picture, LabeledEdit, txtPictureHeight, pnlWaitPicture, WaitPicture, Field, FieldAt(56, 40), u"Высота", ToDecimal16(kNewPictureSide), InRow(0), ()) \
  E(X, Picture, LabeledEdit, txtPictureTolerance, pnlWaitPicture, WaitPicture, Field, FieldAt(104, 40), u"Допуск", u"0", InRow(0), ()) \
  E(X, Picture, LabeledEdit, txtPictureLimit,  pnlWaitPicture, WaitPicture, Field, FieldAt(152, 60), u"Срок, мсек", ToDecimal16(kNewWaitLimitMs), InRow(0), ()) \
  E(X, Picture, CheckBox,    chkPictureInWindow, pnlWaitPicture, WaitPicture, Other, At(8, RowTop(1) + kFieldTop, 200, 18), u"Искать в окне", kNoStartText, InRow(1), ()) \
  E(X, Picture, CheckBox,    chkFollowPicture, pnlWaitPicture, WaitPicture, Other, At(8, RowTop(1) + kFieldTop + 20, 200, 18), u"Точки относительно картинки", kNoStartText, InRow(2), ()) /* under the fields, in the room below them */ \
  E(X, Picture, CheckBox,    chkPictureMayMiss, pnlWaitPicture, WaitPicture, Other, At(8, RowTop(2) + kFieldTop, 280, 20), u"Не останавливать, если не дождались", kNoStartText, InRow(3), ()) \
  E(X, Picture, PictureBox,  imgPicture,       pnlWaitPicture, WaitPicture, Other, At(226, 4, 66, 66), u"", kNoStartText, kStays, ()) /* the picture, scaled down to 64 x 64 at most, at the right */ \
  E(X, Main, GroupBox,     grboxQueue,     frmMain,        None,  Other,    At(307, kBarHeight, 293, 400), u" Последовательность действий ", kNoStartText, kAlignRight, ()) \
  E(X, Main, FlatListBox,  lstQueue,       grboxQueue,     None,  Other,    At(1, 14, 291, 300), u"Последовательность действий", kNoStartText, kAlignClient, ()) \
  E(X, Own,  GroupBox,     grboxQueueParams, grboxQueue,   None,  Other,    At(1, 314, 291, kQueueParamsHeight), u" Параметры очереди ", kNoStartText, kAlignBottom, ()) \
  E(X, Own,  Panel,        pnlQueueParams, grboxQueueParams, None, Other,   kQueueParamsPlace, u"", kNoStartText, kAlignClient, (ui::kWhite))     \
  E(X, Main, LabeledEdit,  txtRepeatCount, pnlQueueParams, None,  Field,    FieldAt(8), u"Повторить", ToDecimal16(kStartRepeatCount), InRow(0), ()) \
  E(X, Main, CheckBox,     chkUntilStopped, pnlQueueParams, None, Other,    At(8, kFieldTop + 20, 100, 18), u"до остановки", kNoStartText, InRow(1), ()) /* under "Повторить", in the room below the fields */ \
  E(X, Main, LabeledEdit,  txtAnywayPause, pnlQueueParams, None,  Field,    FieldAt(80), u"Пауза между событиями, мсек", ToDecimal16(kStartAnywayPause), InRow(0), ()) \
  E(X, Own,  Panel,        pnlSpeed,       pnlQueueParams, None,  Other,    kSpeedPanelPlace, u"", kNoStartText, kAlignRight, ()) /* the speed field at the right edge, where a narrow queue side still shows it */ \
  E(X, Main, LabeledEdit,  txtSpeed,       pnlSpeed,       None,  Field,    FieldAt(8), u"Скорость, %", ToDecimal16(kStartSpeedPercent), InRow(0), ()) \
  E(X, Own,  FlatSplitter, FlatSplitter,   frmMain,        None,  Other,    At(301, kBarHeight, kSplitterWidth, 400), u"", kNoStartText, kAlignRight, (kSplitterMinSize, grboxQueue))
// clang-format on

// Each control with all its columns: X(view, class, name, parent, panel, part, place,
// caption, start, layout, extra).
#define MAVEK_EVERY_CONTROL(X) MAVEK_CONTROLS(MAVEK_PASS_CONTROL, X)
#define MAVEK_PASS_CONTROL(X, ...) X(__VA_ARGS__)

// The controls of MainView, and of WaitView (the panels of the steps that wait, which a window
// may do without; their kinds then show no panel): X(interface, name, panel, part, start).
// A view of its own for more controls is its name in their view column, its line
// MAVEK_VIEW_IS_name_name and its macro here.
#define MAVEK_MAIN_CONTROLS(X) MAVEK_CONTROLS_OF_VIEW(Main, X)
#define MAVEK_WAIT_CONTROLS(X) MAVEK_CONTROLS_OF_VIEW(Wait, X)
#define MAVEK_ELEMENT_CONTROLS(X) MAVEK_CONTROLS_OF_VIEW(Element, X)  // the panel of "Ждать элемент", as WaitView
#define MAVEK_PICTURE_CONTROLS(X) MAVEK_CONTROLS_OF_VIEW(Picture, X)  // the panel of "Ждать картинку", as WaitView
#define MAVEK_VIEW_IS_Main_Main MAVEK_PROBE
#define MAVEK_VIEW_IS_Wait_Wait MAVEK_PROBE
#define MAVEK_VIEW_IS_Element_Element MAVEK_PROBE
#define MAVEK_VIEW_IS_Picture_Picture MAVEK_PROBE

#define MAVEK_CONTROLS_OF_VIEW(wanted, X) MAVEK_CONTROLS(MAVEK_VIEW_CONTROL, (wanted, X))
#define MAVEK_VIEW_CONTROL(wantedX, view, cls, name, parent, panel, part, place, caption, start, layout, extra) \
  MAVEK_VIEW_CONTROL_IF(MAVEK_UNPACK wantedX, view, cls, name, panel, part, start)
#define MAVEK_UNPACK(...) __VA_ARGS__
#define MAVEK_VIEW_CONTROL_IF(...) MAVEK_VIEW_CONTROL_PICK(__VA_ARGS__)
// X sees the control where its view is the one wanted, with its class's interface expanded,
// so that X may paste it.
#define MAVEK_VIEW_CONTROL_PICK(wanted, X, view, cls, name, panel, part, start) \
  MAVEK_CAT(MAVEK_IF_, MAVEK_CHECK(MAVEK_VIEW_IS_##wanted##_##view))          \
  (MAVEK_CALL_CONTROL(X, MAVEK_INTERFACE_OF_##cls, name, panel, part, start))
#define MAVEK_CALL_CONTROL(X, ...) X(__VA_ARGS__)
// MAVEK_CHECK(t): 1 where t expands to MAVEK_PROBE, else 0.
#define MAVEK_PROBE ~, 1
#define MAVEK_CHECK(...) MAVEK_SECOND(__VA_ARGS__, 0, )
#define MAVEK_SECOND(a, b, ...) b
#define MAVEK_CAT(a, b) MAVEK_CAT_(a, b)
#define MAVEK_CAT_(a, b) a##b
#define MAVEK_IF_1(...) __VA_ARGS__
#define MAVEK_IF_0(...)

// The interface of ui/components/components.h that each class of the view gives the handlers.
#define MAVEK_INTERFACE_OF_Panel Panel
#define MAVEK_INTERFACE_OF_GroupBox Panel
#define MAVEK_INTERFACE_OF_FlatButton Button
#define MAVEK_INTERFACE_OF_FlatListBox ListBox
#define MAVEK_INTERFACE_OF_FlatComboBox ComboBox
#define MAVEK_INTERFACE_OF_LabeledEdit Edit
#define MAVEK_INTERFACE_OF_CheckBox CheckBox
#define MAVEK_INTERFACE_OF_PictureBox PictureBox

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
  MAVEK_ELEMENT_CONTROLS(MAVEK_START_TEXT_ONE)
  MAVEK_PICTURE_CONTROLS(MAVEK_START_TEXT_ONE)
#undef MAVEK_START_TEXT_ONE
};
inline const StartTexts& Start() {
  static const StartTexts texts;
  return texts;
}

}  // namespace mavek

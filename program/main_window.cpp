#include "program/main_window.h"

#include "core/decimal.h"
#include "core/program_name.h"
#include "core/waits.h"
#include "platform/win32/startup_trace.h"

namespace mavek::win32 {
namespace {

enum ControlId : int {
  kIdAdd = 101, kIdDelete, kIdClear, kIdSave, kIdLoad, kIdStart, kIdExit, kIdRecord,
  kIdAllEvents = 110, kIdSelectApp, kIdQueue,
  kIdRepeatCount = 120, kIdAnywayPause, kIdXCoord, kIdYCoord, kIdUserPause, kIdScroll, kIdKeybd, kIdSpeed,
  kIdWaitWindow = 130, kIdWaitLimit, kIdWaitState, kIdRelative, kIdColourX, kIdColourY, kIdColour, kIdTolerance,
  kIdColourLimit,
};

constexpr int kButtonWidth = 70, kButtonHeight = 65, kButtonTop = 3, kButtonLeft = 4, kButtonStep = 74;

constexpr Bounds ButtonBounds(int i) { return {kButtonLeft + i * kButtonStep, kButtonTop, kButtonWidth, kButtonHeight}; }

// Fields stand 18 below the top of their row, their labels above them.
constexpr int kFieldTop = 18;
constexpr int RowTop(int row) { return row * MainWindow::kParamRow; }
constexpr Bounds Field(int left, int width = 49, int row = 0) { return {left, RowTop(row) + kFieldTop, width, 20}; }
constexpr Bounds Combo(int left, int width, int row = 0) { return {left, RowTop(row) + kFieldTop, width, 22}; }
constexpr Bounds ComboLabel(int row = 0) { return {8, RowTop(row), 0, 14}; }
constexpr Bounds kParamPanel{1, 14, 296, 56 + MainWindow::kParamRow};
const std::u16string kNewLimit = ToDecimal16(kNewWaitLimitMs);

// The queue's parameter panel, and the speed field's left in it, as designed.
constexpr Bounds kQueueParams{1, 14, 289, 56};
constexpr int kSpeedLeft = 232;

}  // namespace

MainWindow::MainWindow(const MainServices& s, const std::optional<std::u16string>& firstArgument)
    // Queue files dropped from the shell load as "Загрузить" loads them (WS_EX_ACCEPTFILES).
    : Form(FormDesign{kClassName, kProgramName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_ACCEPTFILES, nullptr,
                      SysColor(COLOR_WINDOW), kWidth, kHeight, true}),
      pnlButtons(hwnd(), {0, 0, kWidth, kBarHeight}, ui::kWhite, true),
      btnAddEvent(pnlButtons.hwnd(), kIdAdd, ButtonBounds(0), u"Добавить"),
      btnDeleteEvent(pnlButtons.hwnd(), kIdDelete, ButtonBounds(1), u"Удалить"),
      btnDeleteAll(pnlButtons.hwnd(), kIdClear, ButtonBounds(2), u"Очистить"),
      btnSave(pnlButtons.hwnd(), kIdSave, ButtonBounds(3), u"Сохранить"),
      btnLoad(pnlButtons.hwnd(), kIdLoad, ButtonBounds(4), u"Загрузить"),
      btnStart(pnlButtons.hwnd(), kIdStart, ButtonBounds(5), u"Старт"),
      btnExit(pnlButtons.hwnd(), kIdExit, ButtonBounds(6), u"Выход"),
      btnRecord(pnlButtons.hwnd(), kIdRecord, ButtonBounds(7), u"Запись"),
      grboxAllEvents(hwnd(), u" Возможные действия ", {0, kBarHeight, 300, 400}),
      lstAllEvents(grboxAllEvents.hwnd(), kIdAllEvents, {1, 14, 298, 300}, u"Возможные действия"),
      grboxEventParams(grboxAllEvents.hwnd(), u" Параметры действия ", {1, 314, 298, kParamsHeight}),
      pnlApps(grboxEventParams.hwnd(), kParamPanel),
      lblSelectApp(pnlApps.hwnd(), u"Выберите приложение", ComboLabel()),
      clstSelectApp(pnlApps.hwnd(), kIdSelectApp, Combo(8, 169)),
      grboxQueue(hwnd(), u" Последовательность действий ", {307, kBarHeight, 293, 400}),
      lstQueue(grboxQueue.hwnd(), kIdQueue, {1, 14, 291, 300}, u"Последовательность действий"),
      grboxQueueParams(grboxQueue.hwnd(), u" Параметры очереди ", {1, 314, 291, kQueueParamsHeight}),
      pnlQueueParams(grboxQueueParams.hwnd(), kQueueParams, ui::kWhite),
      txtRepeatCount(pnlQueueParams.hwnd(), kIdRepeatCount, Field(8), u"Повторить", ToDecimal16(kStartRepeatCount)),
      txtAnywayPause(pnlQueueParams.hwnd(), kIdAnywayPause, Field(80), u"Пауза между событиями, мсек", ToDecimal16(kStartAnywayPause)),
      pnlSpeed(pnlQueueParams.hwnd(), {kSpeedLeft - 8, 0, kQueueParams.width - (kSpeedLeft - 8), kQueueParams.height}),
      txtSpeed(pnlSpeed.hwnd(), kIdSpeed, Field(8), u"Скорость, %", ToDecimal16(kStartSpeedPercent)),
      pnlMouse(grboxEventParams.hwnd(), kParamPanel),
      txtXCoord(pnlMouse.hwnd(), kIdXCoord, Field(8), u"X: ", u"0"),
      txtYCoord(pnlMouse.hwnd(), kIdYCoord, Field(72), u"Y: ", u"0"),
      pnlUserPause(grboxEventParams.hwnd(), kParamPanel),
      txtUserPause(pnlUserPause.hwnd(), kIdUserPause, Field(8), u"Пауза, мсек: ", ToDecimal16(kStartUserPause)),
      pnlScroll(grboxEventParams.hwnd(), kParamPanel),
      txtScroll(pnlScroll.hwnd(), kIdScroll, Field(8), u"Прокрутить, линий", ToDecimal16(kStartScrollLines)),
      pnlKeybd(grboxEventParams.hwnd(), kParamPanel),
      txtKeybd(pnlKeybd.hwnd(), kIdKeybd, Field(8, 121), u"Клавиша/комбинация", u""),
      pnlWaitWindow(grboxEventParams.hwnd(), kParamPanel),
      lblWaitWindow(pnlWaitWindow.hwnd(), u"Окно: заголовок, * — любые знаки", ComboLabel()),
      clstWaitWindow(pnlWaitWindow.hwnd(), kIdWaitWindow, Combo(8, 169)),
      txtWaitLimit(pnlWaitWindow.hwnd(), kIdWaitLimit, Field(184, 60), u"Срок, мсек", kNewLimit),
      lblWaitState(pnlWaitWindow.hwnd(), u"Ждать, пока окно", ComboLabel(1)),
      clstWaitState(pnlWaitWindow.hwnd(), kIdWaitState, Combo(8, 100, 1)),
      chkRelative(pnlWaitWindow.hwnd(), kIdRelative, {120, RowTop(1) + kFieldTop, 170, 20}, u"Точки относительно окна"),
      pnlWaitColour(grboxEventParams.hwnd(), kParamPanel),
      txtColourX(pnlWaitColour.hwnd(), kIdColourX, Field(8), u"X точки", u"0"),
      txtColourY(pnlWaitColour.hwnd(), kIdColourY, Field(72), u"Y точки", u"0"),
      txtColour(pnlWaitColour.hwnd(), kIdColour, Field(136, 60), u"Цвет", u"#000000"),
      pnlSwatch(pnlWaitColour.hwnd(), {204, kFieldTop, 20, 20}, ui::kBlack, true),
      txtTolerance(pnlWaitColour.hwnd(), kIdTolerance, Field(8, 49, 1), u"Допуск", u"0"),
      txtColourLimit(pnlWaitColour.hwnd(), kIdColourLimit, Field(72, 60, 1), u"Срок, мсек", kNewLimit),
      FlatSplitter(hwnd(), {301, kBarHeight, kSplitterWidth, 400}, kSplitterMinSize, grboxQueue),
      waits_{pnlWaitWindow, clstWaitWindow, clstWaitState, txtWaitLimit, chkRelative,    pnlWaitColour,
             txtColourX,    txtColourY,     txtColour,     pnlSwatch,    txtTolerance,   txtColourLimit},
      view_{*this,         pnlButtons,     btnAddEvent, btnDeleteEvent, btnDeleteAll,  btnSave,       btnLoad,
            btnStart,      btnExit,        lstAllEvents, pnlApps,       clstSelectApp, grboxQueue,    lstQueue,
            txtRepeatCount, txtAnywayPause, txtSpeed, pnlMouse,     txtXCoord,     txtYCoord,     pnlUserPause,  txtUserPause,
            pnlScroll,     txtScroll,      pnlKeybd,     txtKeybd,      reinterpret_cast<WindowHandle>(hwnd()),
            &btnRecord,     &waits_},
      handlers_(view_, s.values, s.desktop, s.dialogs, s.files, s.guard),
      recorder_(hwnd()),
      clipboard_(hwnd()) {
  StartupMilestone("controls");
  handlers_.UseRecorder(&recorder_);
  handlers_.UseClipboard(&clipboard_);
  handlers_.UseHotKeys(s.settings);
  Arrange();
  StartupMilestone("layout");
  handlers_.BindEvents();
  OnMessage(WM_HOTKEY, [this](WPARAM wp, LPARAM lp) {
    handlers_.WMHotKey(wp, lp);
    return LRESULT{0};
  });
  OnClose = [] { PostQuitMessage(0); };
  OnDestroy = [this] { handlers_.RunFormDestroy(); };
  OnCreate = [this, firstArgument] { handlers_.RunFormCreate(firstArgument); };
  CenterOnDesktop();
  Created();
  StartupMilestone("creation sequence");
}

MainWindow::~MainWindow() { Destroy(); }

TFlatButton* MainWindow::Buttons(int i) {
  TFlatButton* buttons[kButtons] = {&btnAddEvent, &btnDeleteEvent, &btnDeleteAll, &btnSave,
                                    &btnLoad,     &btnStart,       &btnExit,      &btnRecord};
  return buttons[i];
}

void MainWindow::Arrange() {
  // Alignment: the bar on top, the queue side and the splitter on the right, the
  // catalogue side fills the rest; the parameter boxes along the bottoms of their sides.
  AddAligned(pnlButtons.hwnd(), Align::Top);
  AddAligned(grboxQueue.hwnd(), Align::Right);
  AddAligned(FlatSplitter.hwnd(), Align::Right);
  AddAligned(grboxAllEvents.hwnd(), Align::Client);
  grboxAllEvents.AddAligned(grboxEventParams.hwnd(), Align::Bottom);
  grboxAllEvents.AddAligned(lstAllEvents.hwnd(), Align::Client);
  for (TPanel* p : {&pnlApps, &pnlMouse, &pnlUserPause, &pnlScroll, &pnlKeybd, &pnlWaitWindow, &pnlWaitColour}) {
    grboxEventParams.AddAligned(p->hwnd(), Align::Client);
    SetWindowPos(p->hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // later ones in front
  }
  grboxQueue.AddAligned(grboxQueueParams.hwnd(), Align::Bottom);
  grboxQueue.AddAligned(lstQueue.hwnd(), Align::Client);
  grboxQueueParams.AddAligned(pnlQueueParams.hwnd(), Align::Client);
  pnlQueueParams.AddAligned(pnlSpeed.hwnd(), Align::Right);
  for (TPanel* p : {&pnlUserPause, &pnlScroll, &pnlKeybd, &pnlWaitWindow, &pnlWaitColour}) p->SetVisible(false);

  txtXCoord.SetColor(ui::kWhite);
  StyleButtons(Dpi());

  // Tab order: the bar, the catalogue side, then the queue side.
  for (int i = 0; i < kButtons; ++i) AddFocusable(Buttons(i)->hwnd(), *Buttons(i));
  AddFocusable(lstAllEvents.hwnd(), lstAllEvents);
  auto addCombo = [this](TFlatComboBox& c) {
    AddFocusable(c.hwnd(), c);
    AddFocusable(c.EditWindow(), c, false);
  };
  addCombo(clstSelectApp);
  for (TLabeledEdit* e : {&txtXCoord, &txtYCoord, &txtUserPause, &txtScroll, &txtKeybd}) AddFocusable(e->hwnd(), *e);
  addCombo(clstWaitWindow);
  AddFocusable(txtWaitLimit.hwnd(), txtWaitLimit);
  addCombo(clstWaitState);
  AddFocusable(chkRelative.hwnd(), chkRelative);
  for (TLabeledEdit* e : {&txtColourX, &txtColourY, &txtColour, &txtTolerance, &txtColourLimit})
    AddFocusable(e->hwnd(), *e);
  AddFocusable(lstQueue.hwnd(), lstQueue);
  AddFocusable(txtRepeatCount.hwnd(), txtRepeatCount);
  AddFocusable(txtAnywayPause.hwnd(), txtAnywayPause);
  AddFocusable(txtSpeed.hwnd(), txtSpeed);
}

void MainWindow::StyleButtons(int dpi) {
  const ButtonPicture pictures[] = {ButtonPicture::Add,  ButtonPicture::Delete, ButtonPicture::Clear, ButtonPicture::Save,
                                    ButtonPicture::Load, ButtonPicture::Start,  ButtonPicture::Exit,  ButtonPicture::Record};
  for (int i = 0; i < kButtons; ++i) {
    TFlatButton& b = *Buttons(i);
    b.SetTabStop(true);
    b.SetColor(ui::kWhite);
    b.SetColorFocused(ui::kAccent);
    b.SetColorDown(ui::kAccent);
    b.SetColorBorder(ui::kBlack);
    b.SetColorHighLight(ui::kBlack);
    b.SetPictureLayout(TFlatButton::PictureLayout::Top);  // a caption this long leaves no room at its side
    b.SetSpacing(Scale(2, dpi));
    ScopedGdiObj picture = DrawButtonPicture(pictures[i], dpi);
    b.SetPicture(static_cast<HBITMAP>(picture.get()));
    pictures_[i] = std::move(picture);
  }
}

void MainWindow::DpiChanged(int dpi) { StyleButtons(dpi); }

}  // namespace mavek::win32

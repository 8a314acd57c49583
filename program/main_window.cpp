#include "program/main_window.h"

#include <algorithm>
#include <climits>

#include "core/encoding/decimal.h"
#include "core/program_name.h"
#include "core/record/waits.h"
#include "platform/win32/startup_trace.h"

namespace mavek::win32 {
namespace {

enum ControlId : int {
  kIdAdd = 101, kIdDelete, kIdClear, kIdSave, kIdLoad, kIdStart, kIdExit, kIdRecord,
  kIdAllEvents = 110, kIdSelectApp, kIdQueue,
  kIdRepeatCount = 120, kIdAnywayPause, kIdXCoord, kIdYCoord, kIdUserPause, kIdScroll, kIdKeybd, kIdSpeed, kIdUntilStopped,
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

// The queue's parameter panel, and the speed field's left in it, as designed.
constexpr Bounds kQueueParams{1, 14, 289, 56};
constexpr int kSpeedLeft = 232;

// A child's place in its parent's client area.
RECT PlaceOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
int WidthOf(HWND h) {
  const RECT r = PlaceOf(h);
  return r.right - r.left;
}
int HeightOf(HWND h) {
  const RECT r = PlaceOf(h);
  return r.bottom - r.top;
}

void MoveTo(HWND h, int left, int top) {
  const RECT r = PlaceOf(h);
  if (r.left != left || r.top != top)
    SetWindowPos(h, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(h));
}

// A group box's caption stands a margin in from its left; as much again is left on its right.
int CaptionNeed(const TGroupBox& box, int dpi) {
  return 2 * Scale(8, dpi) + TextSize(box.Font(), WindowText(box.hwnd())).cx + Scale(TLabel::kInkAllowance, dpi);
}

}  // namespace

#define MAVEK_MEMBER_REF(type, name, panel, part, start) name,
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
      txtRepeatCount(pnlQueueParams.hwnd(), kIdRepeatCount, Field(8), u"Повторить", Start().txtRepeatCount),
      txtAnywayPause(pnlQueueParams.hwnd(), kIdAnywayPause, Field(80), u"Пауза между событиями, мсек", Start().txtAnywayPause),
      // Under "Повторить", in the room the panel has below its fields.
      chkUntilStopped(pnlQueueParams.hwnd(), kIdUntilStopped, {8, kFieldTop + 20, 100, 18}, u"до остановки"),
      pnlSpeed(pnlQueueParams.hwnd(), {kSpeedLeft - 8, 0, kQueueParams.width - (kSpeedLeft - 8), kQueueParams.height}),
      txtSpeed(pnlSpeed.hwnd(), kIdSpeed, Field(8), u"Скорость, %", Start().txtSpeed),
      pnlMouse(grboxEventParams.hwnd(), kParamPanel),
      txtXCoord(pnlMouse.hwnd(), kIdXCoord, Field(8), u"X: ", Start().txtXCoord),
      txtYCoord(pnlMouse.hwnd(), kIdYCoord, Field(72), u"Y: ", Start().txtYCoord),
      pnlUserPause(grboxEventParams.hwnd(), kParamPanel),
      txtUserPause(pnlUserPause.hwnd(), kIdUserPause, Field(8), u"Пауза, мсек: ", Start().txtUserPause),
      pnlScroll(grboxEventParams.hwnd(), kParamPanel),
      txtScroll(pnlScroll.hwnd(), kIdScroll, Field(8), u"Прокрутить, линий", Start().txtScroll),
      pnlKeybd(grboxEventParams.hwnd(), kParamPanel),
      txtKeybd(pnlKeybd.hwnd(), kIdKeybd, Field(8, 121), u"Клавиша/комбинация", Start().txtKeybd),
      pnlWaitWindow(grboxEventParams.hwnd(), kParamPanel),
      lblWaitWindow(pnlWaitWindow.hwnd(), u"Окно: заголовок, * — любые знаки", ComboLabel()),
      clstWaitWindow(pnlWaitWindow.hwnd(), kIdWaitWindow, Combo(8, 169)),
      txtWaitLimit(pnlWaitWindow.hwnd(), kIdWaitLimit, Field(184, 60), u"Срок, мсек", Start().txtWaitLimit),
      lblWaitState(pnlWaitWindow.hwnd(), u"Ждать, пока окно", ComboLabel(1)),
      clstWaitState(pnlWaitWindow.hwnd(), kIdWaitState, Combo(8, 100, 1)),
      chkRelative(pnlWaitWindow.hwnd(), kIdRelative, {120, RowTop(1) + kFieldTop, 170, 20}, u"Точки относительно окна"),
      pnlWaitColour(grboxEventParams.hwnd(), kParamPanel),
      txtColourX(pnlWaitColour.hwnd(), kIdColourX, Field(8), u"X точки", Start().txtColourX),
      txtColourY(pnlWaitColour.hwnd(), kIdColourY, Field(72), u"Y точки", Start().txtColourY),
      txtColour(pnlWaitColour.hwnd(), kIdColour, Field(136, 60), u"Цвет", Start().txtColour),
      pnlSwatch(pnlWaitColour.hwnd(), {204, kFieldTop, 20, 20}, ui::kBlack, true),
      txtTolerance(pnlWaitColour.hwnd(), kIdTolerance, Field(8, 49, 1), u"Допуск", Start().txtTolerance),
      txtColourLimit(pnlWaitColour.hwnd(), kIdColourLimit, Field(72, 60, 1), u"Срок, мсек", Start().txtColourLimit),
      FlatSplitter(hwnd(), {301, kBarHeight, kSplitterWidth, 400}, kSplitterMinSize, grboxQueue),
      waits_{MAVEK_WAIT_CONTROLS(MAVEK_MEMBER_REF)},
      view_{*this, MAVEK_MAIN_CONTROLS(MAVEK_MEMBER_REF) reinterpret_cast<WindowHandle>(hwnd()), &btnRecord, &waits_},
      handlers_(view_, s.values, s.desktop, s.dialogs, s.files, s.guard),
      recorder_(hwnd()),
      clipboard_(hwnd()),
      hotKeys_(hwnd(), s.dialogs) {
  StartupMilestone("controls");
  handlers_.UseRecorder(&recorder_);
  handlers_.UseClipboard(&clipboard_);
  handlers_.UseHotKeys(s.settings);
  handlers_.UseHotKeysDialog(&hotKeys_);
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
  OnMessage(WM_GETMINMAXINFO, [this](WPARAM, LPARAM lp) {
    const SIZE least = MinimumSize();
    reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{least.cx, least.cy};
    return LRESULT{0};
  });
  KeepMinimumSize();
  CenterOnDesktop();
  Created();
  StartupMilestone("creation sequence");
}

#undef MAVEK_MEMBER_REF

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
  // The panels' boxes fill the parameter box, later ones in front.
#define MAVEK_ALIGN_BOX(type, name, panel, part, start)                                  \
  if (IsBox(ControlPart::part)) {                                                        \
    grboxEventParams.AddAligned(name.hwnd(), Align::Client);                             \
    SetWindowPos(name.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); \
  }
  MAVEK_MAIN_CONTROLS(MAVEK_ALIGN_BOX)
  MAVEK_WAIT_CONTROLS(MAVEK_ALIGN_BOX)
#undef MAVEK_ALIGN_BOX
  grboxQueue.AddAligned(grboxQueueParams.hwnd(), Align::Bottom);
  grboxQueue.AddAligned(lstQueue.hwnd(), Align::Client);
  grboxQueueParams.AddAligned(pnlQueueParams.hwnd(), Align::Client);
  pnlQueueParams.AddAligned(pnlSpeed.hwnd(), Align::Right);
#define MAVEK_HIDE_BOX(type, name, panel, part, start) \
  if (ControlPart::part == ControlPart::Box) name.SetVisible(false);
  MAVEK_MAIN_CONTROLS(MAVEK_HIDE_BOX)
  MAVEK_WAIT_CONTROLS(MAVEK_HIDE_BOX)
#undef MAVEK_HIDE_BOX

  txtXCoord.SetColor(ui::kWhite);
  StyleButtons(Dpi());
  DesignRows();
  LayOutRows();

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
  AddFocusable(chkUntilStopped.hwnd(), chkUntilStopped);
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

void MainWindow::DesignRows() {
  const int dpi = Dpi();
  const auto design = [dpi](LONG v) { return MulDiv(v, kDesignDpi, dpi); };
  const auto column = [&](HWND control, HWND label) {
    const RECT at = PlaceOf(control);
    return Column{control, label, design(at.left), design(at.top), label ? design(PlaceOf(label).top) : 0};
  };
  const auto field = [&](TLabeledEdit& e) { return column(e.hwnd(), e.Label().hwnd()); };
  rows_ = {
      {&pnlApps, {{column(clstSelectApp.hwnd(), lblSelectApp.hwnd())}}},
      {&pnlMouse, {{field(txtXCoord), field(txtYCoord)}}},
      {&pnlUserPause, {{field(txtUserPause)}}},
      {&pnlScroll, {{field(txtScroll)}}},
      {&pnlKeybd, {{field(txtKeybd)}}},
      {&pnlWaitWindow,
       {{column(clstWaitWindow.hwnd(), lblWaitWindow.hwnd()), field(txtWaitLimit)},
        {column(clstWaitState.hwnd(), lblWaitState.hwnd()), column(chkRelative.hwnd(), nullptr)}}},
      {&pnlWaitColour,
       {{field(txtColourX), field(txtColourY), field(txtColour), column(pnlSwatch.hwnd(), nullptr)},
        {field(txtTolerance), field(txtColourLimit)}}},
      {&pnlQueueParams, {{field(txtRepeatCount), field(txtAnywayPause)}, {column(chkUntilStopped.hwnd(), nullptr)}}},
      {&pnlSpeed, {{field(txtSpeed)}}},
  };
}

void MainWindow::LayOutRows() {
  const int dpi = Dpi(), gap = Scale(kColumnGap, dpi);
  for (PanelRows& panel : rows_) {
    // A row stands lower than designed where the one above reaches further down at this
    // density (a combo box's height rounds up at 225 %).
    int above = INT_MIN;
    for (Row& row : panel.rows) {
      int top = INT_MAX;
      for (const Column& c : row) top = std::min(top, Scale(c.label ? std::min(c.top, c.labelTop) : c.top, dpi));
      const int down = above == INT_MIN ? 0 : std::max(0, above - top);
      int right = 0;
      for (size_t i = 0; i < row.size(); ++i) {
        const Column& c = row[i];
        const int left = i == 0 ? Scale(c.left, dpi) : std::max(Scale(c.left, dpi), right + gap);
        MoveTo(c.control, left, Scale(c.top, dpi) + down);
        if (c.label) MoveTo(c.label, left, Scale(c.labelTop, dpi) + down);
        right = left + std::max(WidthOf(c.control), c.label ? WidthOf(c.label) : 0);
        above = std::max(above, static_cast<int>(PlaceOf(c.control).bottom));
      }
    }
    if (panel.panel == &pnlSpeed) pnlSpeed.SetWidth(RowsNeed(panel));
  }
  FlatSplitter.SetNeeds(SideNeed(grboxQueue, grboxQueueParams), SideNeed(grboxAllEvents, grboxEventParams));
}

int MainWindow::RowsNeed(const PanelRows& panel) const {
  int need = 0;
  for (const Row& row : panel.rows) {
    if (row.empty()) continue;
    int right = 0;
    for (const Column& c : row) {
      right = std::max(right, static_cast<int>(PlaceOf(c.control).right));
      if (c.label) right = std::max(right, static_cast<int>(PlaceOf(c.label).right));
    }
    need = std::max(need, right + Scale(row.front().left, Dpi()));
  }
  return need;
}

int MainWindow::PanelNeed(const PanelRows& panel) const {
  // A panel that stands at its right edge (the speed's) holds its own margins.
  int beside = 0;
  for (const PanelRows& p : rows_)
    if (GetParent(p.panel->hwnd()) == panel.panel->hwnd()) beside += WidthOf(p.panel->hwnd());
  if (beside == 0 || panel.rows.empty() || panel.rows.front().empty()) return RowsNeed(panel);
  return RowsNeed(panel) - Scale(panel.rows.front().front().left, Dpi()) + beside;
}

int MainWindow::SideNeed(const TGroupBox& side, const TGroupBox& params) const {
  const int dpi = Dpi(), width = WidthOf(side.hwnd());
  int need = std::max(CaptionNeed(side, dpi), CaptionNeed(params, dpi) + width - WidthOf(params.hwnd()));
  for (const PanelRows& p : rows_)
    if (GetParent(p.panel->hwnd()) == params.hwnd()) need = std::max(need, PanelNeed(p) + width - WidthOf(p.panel->hwnd()));
  return need;
}

SIZE MainWindow::MinimumSize() const {
  RECT outer{}, client{};
  GetWindowRect(hwnd(), &outer);
  GetClientRect(hwnd(), &client);
  const int frameWidth = outer.right - outer.left - client.right, frameHeight = outer.bottom - outer.top - client.bottom;
  // The bar: its last button, and the margin of its first on the right.
  int bar = 0;
  for (HWND b = GetWindow(pnlButtons.hwnd(), GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT))
    bar = std::max(bar, static_cast<int>(PlaceOf(b).right));
  bar += Scale(kButtonLeft, Dpi());
  // The queue side is half the outer width; the catalogue side has the rest beside the splitter.
  const int queue = SideNeed(grboxQueue, grboxQueueParams), catalogue = SideNeed(grboxAllEvents, grboxEventParams);
  const int splitter = WidthOf(FlatSplitter.hwnd());
  const int width = std::max({bar + frameWidth, 2 * queue, 2 * (catalogue + splitter + frameWidth) - 1});
  // Each side: its list showing a few rows, above its parameter box.
  const auto sideNeed = [this](const TGroupBox& side, const TFlatListBox& list, const TGroupBox& params) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, GetWindowLongW(list.hwnd(), GWL_STYLE), FALSE,
                             GetWindowLongW(list.hwnd(), GWL_EXSTYLE), Dpi());
    const int rows = kMinListRows * static_cast<int>(SendMessageW(list.hwnd(), LB_GETITEMHEIGHT, 0, 0));
    RECT sideClient{};
    GetClientRect(side.hwnd(), &sideClient);
    const int below = sideClient.bottom - static_cast<int>(PlaceOf(params.hwnd()).bottom);
    return static_cast<int>(PlaceOf(list.hwnd()).top) + rows + frame.bottom - frame.top + HeightOf(params.hwnd()) +
           below + HeightOf(side.hwnd()) - sideClient.bottom;
  };
  const int sides = std::max(sideNeed(grboxAllEvents, lstAllEvents, grboxEventParams),
                             sideNeed(grboxQueue, lstQueue, grboxQueueParams));
  return SIZE{width, HeightOf(pnlButtons.hwnd()) + sides + frameHeight};
}

void MainWindow::KeepMinimumSize() {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  const SIZE least = MinimumSize();
  if (r.right - r.left >= least.cx && r.bottom - r.top >= least.cy) return;
  SetWindowPos(hwnd(), nullptr, 0, 0, std::max<int>(r.right - r.left, least.cx), std::max<int>(r.bottom - r.top, least.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(hwnd()));
}

void MainWindow::DpiChanged(int dpi) {
  StyleButtons(dpi);
  LayOutRows();
}

}  // namespace mavek::win32

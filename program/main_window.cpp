/*
 * Builds the main window from one table of controls, expanded by macros for the ids, the
 * constructors, the docking, the button styles, the rows and the tab stops. Docked controls follow
 * their sides, while controls inside panels are recorded once by DesignRows in density-independent
 * units and placed by LayOutRows, at start and after each change of density. The splitter's limits
 * and the minimum window size are measured from windows already placed, so they are only right
 * after the rows are laid out.
 */
#include "program/main_window.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>

#include "core/program_name.h"
#include "platform/win32/startup_trace.h"
#include "program/press_reading.h"

namespace mavek::win32 {
namespace {

// The controls' ids, in the order of the declaration.
enum ControlId : int {
  // The table's first control gets 101, and each later one the next number, so inserting a control
  // shifts the ids after it.
  kIdBeforeFirst = 100,
#define MAVEK_CONTROL_ID(view, cls, name, ...) name##Id,
  MAVEK_EVERY_CONTROL(MAVEK_CONTROL_ID)
#undef MAVEK_CONTROL_ID
};

// What a control of the declaration is made with, beside what its class takes of its own.
struct Made {
  HWND parent;
  int id;
  Bounds place;
  std::u16string caption, text;
};
constexpr Bounds BoundsOf(const Place& p) { return {p.left, p.top, p.width, p.height}; }
// An empty tag that selects a Make overload by control class. Each overload returns a freshly
// constructed value, which initialises the window's member directly, so no control is copied or
// moved on the way.
template <class T>
struct Class {};
// The defaults serve table rows whose extra column is empty; other panels give their colour and
// border there.
TPanel Make(Class<TPanel>, const Made& m, ui::Color color = kParentColor, bool border = false) {
  return TPanel(m.parent, m.place, color, border);
}
TGroupBox Make(Class<TGroupBox>, const Made& m) { return TGroupBox(m.parent, m.caption, m.place); }
// The picture is accepted only because the extra column is passed to Make; StyleButtons reads the
// same column and sets it.
TFlatButton Make(Class<TFlatButton>, const Made& m, ButtonPicture) { return TFlatButton(m.parent, m.id, m.place, m.caption); }
TFlatListBox Make(Class<TFlatListBox>, const Made& m) { return TFlatListBox(m.parent, m.id, m.place, m.caption); }
TLabel Make(Class<TLabel>, const Made& m) { return TLabel(m.parent, m.caption, m.place); }
TFlatComboBox Make(Class<TFlatComboBox>, const Made& m) { return TFlatComboBox(m.parent, m.id, m.place); }
TLabeledEdit Make(Class<TLabeledEdit>, const Made& m) { return TLabeledEdit(m.parent, m.id, m.place, m.caption, m.text); }
TCheckBox Make(Class<TCheckBox>, const Made& m) { return TCheckBox(m.parent, m.id, m.place, m.caption); }
TPictureBox Make(Class<TPictureBox>, const Made& m) { return TPictureBox(m.parent, m.place); }
TFlatSplitter Make(Class<TFlatSplitter>, const Made& m, int minSize, ui::Control& resized) {
  return TFlatSplitter(m.parent, m.place, minSize, resized);
}
// A declaration's extra column, (a, b) or (), after the arguments before it.
#define MAVEK_EXTRA(...) __VA_OPT__(, ) __VA_ARGS__

// The controls that take the focus, in the order of the declaration; a combo box's text part
// speaks for its control.
void AddTabStop(Form& form, TFlatComboBox& c) {
  form.AddFocusable(c.hwnd(), c);
  form.AddFocusable(c.EditWindow(), c, false);
}
// The table calls this for each control. The overload above wins for combo boxes, and classes not
// listed here compile to nothing, so labels and panels take no tab stop.
template <class T>
void AddTabStop(Form& form, T& control) {
  if constexpr (std::is_same_v<T, TFlatButton> || std::is_same_v<T, TFlatListBox> || std::is_same_v<T, TLabeledEdit> ||
                std::is_same_v<T, TCheckBox>)
    form.AddFocusable(control.hwnd(), control);
}

Align AlignOf(Layout::Side side) {
  switch (side) {
    case Layout::Side::Top: return Align::Top;
    case Layout::Side::Bottom: return Align::Bottom;
    case Layout::Side::Right: return Align::Right;
    case Layout::Side::Client: return Align::Client;
  }
  return Align::None;
}

// A control's own label, which stands above it and moves with it.
HWND OwnLabel(TLabeledEdit& e) { return e.Label().hwnd(); }
// Chosen for classes without a label of their own; the overload above is the better match for a
// labeled edit.
template <class T>
HWND OwnLabel(T&) {
  return nullptr;
}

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
  // A window already in place is left alone, which spares it a needless move when rows are laid
  // out again.
  if (r.left != left || r.top != top)
    SetWindowPos(h, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(h));
}

// A group box's caption stands a margin in from its left; as much again is left on its right.
int CaptionNeed(const TGroupBox& box, int dpi) {
  // With a margin of 8 at this density and a caption 100 wide, the need is 116 plus the ink
  // allowance.
  return 2 * Scale(8, dpi) + TextSize(box.Font(), WindowText(box.hwnd())).cx + Scale(TLabel::kInkAllowance, dpi);
}

}  // namespace

// Both macros end each entry with a comma, which is why none follows their expansions below. The
// references fill the views by position, so the order of the table and of a view's members must
// agree. A control is made on parent.hwnd(), so its parent has to be declared before it in the
// class.
#define MAVEK_MEMBER_REF(type, name, panel, part, start) name,
#define MAVEK_MAKE_CONTROL(view, cls, name, parent, panel, part, place, caption, start, layout, extra) \
  name(Make(Class<T##cls>{},                                                                            \
            Made{parent.hwnd(), name##Id, BoundsOf(place), caption, StartTexts::StartText(start)} MAVEK_EXTRA extra)),
MainWindow::MainWindow(const MainServices& s, const std::optional<std::u16string>& firstArgument)
    // Queue files dropped from the shell load as "Загрузить" loads them (WS_EX_ACCEPTFILES).
    : Form(FormDesign{kClassName, kProgramName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_ACCEPTFILES, nullptr,
                      SysColor(COLOR_WINDOW), kWidth, kHeight, true}),
      MAVEK_EVERY_CONTROL(MAVEK_MAKE_CONTROL)
      waits_{MAVEK_WAIT_CONTROLS(MAVEK_MEMBER_REF)},
      elements_{MAVEK_ELEMENT_CONTROLS(MAVEK_MEMBER_REF)},
      pictureView_{MAVEK_PICTURE_CONTROLS(MAVEK_MEMBER_REF)},
      view_{*this, MAVEK_MAIN_CONTROLS(MAVEK_MEMBER_REF) reinterpret_cast<WindowHandle>(hwnd()), &btnRecord, &waits_,
            &elements_, &pictureView_},
      handlers_(view_, s.values, s.desktop, s.dialogs, s.files, s.guard),
      recorder_(hwnd(), nullptr, PressedElementReader()),
      clipboard_(hwnd()),
      hotKeys_(hwnd(), s.dialogs) {
  StartupMilestone("controls");
  // The services are handed over before BindEvents and Created, so no handler runs without them.
  handlers_.UseRecorder(&recorder_);
  handlers_.UseClipboard(&clipboard_);
  handlers_.UseHotKeys(s.settings);
  handlers_.UseHotKeysDialog(&hotKeys_);
  handlers_.UsePictureFiles(s.pictures);
  Arrange();
  StartupMilestone("layout");
  handlers_.BindEvents();
  OnMessage(WM_HOTKEY, [this](WPARAM wp, LPARAM lp) {
    handlers_.WMHotKey(wp, lp);
    return LRESULT{0};
  });
  OnClose = [] { PostQuitMessage(0); };
  OnDestroy = [this] { handlers_.RunFormDestroy(); };
  // Captured by value: the parameter is a reference that may not outlive the constructor, while
  // the callback stays with the window.
  OnCreate = [this, firstArgument] { handlers_.RunFormCreate(firstArgument); };
  // Computed anew for each message, so the limit follows the current density and layout. Only the
  // minimum tracking size is changed.
  OnMessage(WM_GETMINMAXINFO, [this](WPARAM, LPARAM lp) {
    const SIZE least = MinimumSize();
    reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{least.cx, least.cy};
    return LRESULT{0};
  });
  // Growing keeps the top left corner, so it has to come before centring or the window would end
  // up off centre.
  KeepMinimumSize();
  CenterOnDesktop();
  Created();
  StartupMilestone("creation sequence");
}

#undef MAVEK_MEMBER_REF
#undef MAVEK_MAKE_CONTROL

// Destroyed before the members go, because OnDestroy calls into handlers_.
MainWindow::~MainWindow() { Destroy(); }

void MainWindow::Arrange() {
  // The aligned controls take their sides, and the panels' boxes fill the parameter box,
  // later ones in front.
  const auto align = [](Container& parent, WinControl& control, Layout layout, ControlPart part) {
    // Controls placed in rows are left to LayOutRows.
    if (layout.how != Layout::How::Aligned) return;
    parent.AddAligned(control.hwnd(), AlignOf(layout.side));
    if (IsBox(part)) SetWindowPos(control.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  };
#define MAVEK_ALIGN(view, cls, name, parent, panel, part, place, caption, start, layout, extra) \
  align(parent, name, layout, ControlPart::part);
  MAVEK_EVERY_CONTROL(MAVEK_ALIGN)
#undef MAVEK_ALIGN
  const auto hideBox = [](auto& control, ControlPart part) {
    // The boxes are docked like the rest but start hidden. The type test drops the call for
    // controls that are not panels.
    if constexpr (std::is_base_of_v<ui::Panel, std::remove_reference_t<decltype(control)>>)
      if (part == ControlPart::Box) control.SetVisible(false);
  };
#define MAVEK_HIDE_BOX(view, cls, name, parent, panel, part, ...) hideBox(name, ControlPart::part);
  MAVEK_EVERY_CONTROL(MAVEK_HIDE_BOX)
#undef MAVEK_HIDE_BOX

  txtXCoord.SetColor(ui::kWhite);
  StyleButtons(Dpi());
  // DesignRows takes the places the controls were created at as the design, so it must run before
  // LayOutRows moves them.
  DesignRows();
  LayOutRows();

#define MAVEK_TAB_STOP(view, cls, name, ...) AddTabStop(*this, name);
  MAVEK_EVERY_CONTROL(MAVEK_TAB_STOP)
#undef MAVEK_TAB_STOP
}

void MainWindow::StyleButtons(int dpi) {
  pictures_.clear();
  const auto style = [&](TFlatButton& b, ButtonPicture picture) {
    b.SetTabStop(true);
    b.SetColor(ui::kWhite);
    b.SetColorFocused(ui::kAccent);
    b.SetColorDown(ui::kAccent);
    b.SetColorBorder(ui::kBlack);
    b.SetColorHighLight(ui::kBlack);
    b.SetPictureLayout(TFlatButton::PictureLayout::Top);  // a caption this long leaves no room at its side
    b.SetSpacing(Scale(2, dpi));
    // Drawn for this density instead of stretched. pictures_ owns the bitmap and the button gets
    // only its handle, which must be read before the move empties drawn.
    ScopedGdiObj drawn = DrawButtonPicture(picture, dpi);
    b.SetPicture(static_cast<HBITMAP>(drawn.get()));
    pictures_.push_back(std::move(drawn));
  };
  // The extra column means something else for each class, so it is taken as a pack and passed on
  // only for buttons, where it is the picture.
  const auto styleIfButton = [&](auto& control, auto&&... extra) {
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(control)>, TFlatButton>) style(control, extra...);
  };
#define MAVEK_STYLE_BUTTON(view, cls, name, parent, panel, part, place, caption, start, layout, extra) \
  styleIfButton(name MAVEK_EXTRA extra);
  MAVEK_EVERY_CONTROL(MAVEK_STYLE_BUTTON)
#undef MAVEK_STYLE_BUTTON
}

void MainWindow::DesignRows() {
  const int dpi = Dpi();
  // Undoes the scaling: at one and a half times the design density, a left edge of 18 is stored as
  // 12.
  const auto design = [dpi](LONG v) { return MulDiv(v, kDesignDpi, dpi); };
  rows_.clear();
  HWND label = nullptr;  // a row's label, waiting for its column
  const auto addColumn = [&](TPanel& parent, HWND control, HWND ownLabel, Layout layout) {
    // A separate label has no place of its own in a row; it waits for the next column without a
    // built-in label, so the table must list it before that column.
    if (layout.how == Layout::How::ColumnLabel) label = control;
    if (layout.how != Layout::How::Column) return;
    // The exchange also clears the waiting label, so it cannot be attached to a second column.
    if (!ownLabel) ownLabel = std::exchange(label, nullptr);
    auto panel = std::find_if(rows_.begin(), rows_.end(), [&](const PanelRows& p) { return p.panel == &parent; });
    if (panel == rows_.end()) panel = rows_.insert(rows_.end(), PanelRows{&parent, {}});
    std::vector<Row>& rows = panel->rows;
    // Rows may arrive in any order: if row 2 comes first, rows 0 and 1 are made empty, and
    // RowsNeed skips those that stay so.
    if (rows.size() <= static_cast<size_t>(layout.row)) rows.resize(static_cast<size_t>(layout.row) + 1);
    const RECT at = PlaceOf(control);
    // Only left and top edges are kept; widths and heights are read from the windows at each
    // layout, as fonts and combo boxes set their own.
    rows[static_cast<size_t>(layout.row)].push_back(
        Column{control, ownLabel, design(at.left), design(at.top), ownLabel ? design(PlaceOf(ownLabel).top) : 0});
  };
  // Only the panels' children are placed in rows.
  const auto placeIn = [&](auto& parent, auto& control, Layout layout) {
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(parent)>, TPanel>)
      addColumn(parent, control.hwnd(), OwnLabel(control), layout);
  };
#define MAVEK_DESIGN_ROW(view, cls, name, parent, panel, part, place, caption, start, layout, extra) \
  placeIn(parent, name, layout);
  MAVEK_EVERY_CONTROL(MAVEK_DESIGN_ROW)
#undef MAVEK_DESIGN_ROW
}

void MainWindow::LayOutRows() {
  const int dpi = Dpi(), gap = Scale(kColumnGap, dpi);
  for (PanelRows& panel : rows_) {
    // A row stands lower than designed where the one above reaches further down at this
    // density (a combo box's height rounds up at 225 %).
    int above = INT_MIN;
    for (Row& row : panel.rows) {
      int top = INT_MAX;
      // A row begins at its highest control or label, so a label above its field counts as the
      // row's top.
      for (const Column& c : row) top = std::min(top, Scale(c.label ? std::min(c.top, c.labelTop) : c.top, dpi));
      // If the rows above reach down to 52 and this one should start at 50, the whole row moves
      // down by 2. As above is taken from the moved windows, the shift carries on to later rows
      // only as far as they need it.
      const int down = above == INT_MIN ? 0 : std::max(0, above - top);
      int right = 0;
      for (size_t i = 0; i < row.size(); ++i) {
        const Column& c = row[i];
        // The first column keeps its designed left edge. A later one gives way to a wide
        // neighbour: designed at 120, it goes to 124 when the one before ends at 118 and the gap
        // is 6.
        const int left = i == 0 ? Scale(c.left, dpi) : std::max(Scale(c.left, dpi), right + gap);
        MoveTo(c.control, left, Scale(c.top, dpi) + down);
        if (c.label) MoveTo(c.label, left, Scale(c.labelTop, dpi) + down);
        right = left + std::max(WidthOf(c.control), c.label ? WidthOf(c.label) : 0);
        above = std::max(above, static_cast<int>(PlaceOf(c.control).bottom));
      }
    }
    // Must precede SetNeeds, since PanelNeed adds this panel's width to that of the panel around
    // it.
    if (panel.panel == &pnlSpeed) pnlSpeed.SetWidth(RowsNeed(panel));
  }
  FlatSplitter.SetNeeds(SideNeed(grboxQueue, grboxQueueParams), SideNeed(grboxAllEvents, grboxEventParams));
}

// The widest row's right edge plus that row's left margin repeated on the right: a row from 8 to
// 200 needs 208. It measures the windows where they stand, so the rows must be placed first.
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
  // The repeated right margin is taken off again, as the docked panel stands there: a need of 208
  // with a margin of 8 and a panel of 60 beside it gives 260.
  return RowsNeed(panel) - Scale(panel.rows.front().front().left, Dpi()) + beside;
}

int MainWindow::SideNeed(const TGroupBox& side, const TGroupBox& params) const {
  const int dpi = Dpi(), width = WidthOf(side.hwnd());
  // What surrounds the parameter box is added to its own need: with a side 300 wide, a box 290
  // wide and a caption needing 150, the side needs 160.
  int need = std::max(CaptionNeed(side, dpi), CaptionNeed(params, dpi) + width - WidthOf(params.hwnd()));
  // Hidden panels count as well, so the need covers whichever box is shown.
  for (const PanelRows& p : rows_)
    if (GetParent(p.panel->hwnd()) == params.hwnd()) need = std::max(need, PanelNeed(p) + width - WidthOf(p.panel->hwnd()));
  return need;
}

SIZE MainWindow::MinimumSize() const {
  RECT outer{}, client{};
  GetWindowRect(hwnd(), &outer);
  GetClientRect(hwnd(), &client);
  // The client rectangle starts at 0, so its right and bottom are its size, and the difference is
  // the frame.
  const int frameWidth = outer.right - outer.left - client.right, frameHeight = outer.bottom - outer.top - client.bottom;
  // The bar: its last button, and the margin of its first on the right.
  int bar = 0;
  for (HWND b = GetWindow(pnlButtons.hwnd(), GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT))
    bar = std::max(bar, static_cast<int>(PlaceOf(b).right));
  bar += Scale(kButtonLeft, Dpi());
  // The queue side is half the outer width; the catalogue side has the rest beside the splitter.
  const int queue = SideNeed(grboxQueue, grboxQueueParams), catalogue = SideNeed(grboxAllEvents, grboxEventParams);
  const int splitter = WidthOf(FlatSplitter.hwnd());
  // The halves round differently. The queue gets the outer width halved and rounded down, so it
  // needs twice its width; the rest is rounded up, so one pixel less is enough. If catalogue,
  // splitter and frame need 100, a width of 199 leaves 99 for the queue and exactly 100 for them.
  const int width = std::max({bar + frameWidth, 2 * queue, 2 * (catalogue + splitter + frameWidth) - 1});
  // Each side: its list showing a few rows, above its parameter box.
  const auto sideNeed = [this](const TGroupBox& side, const TFlatListBox& list, const TGroupBox& params) {
    RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle by the list's own styles leaves just the thickness of its border,
    // which is added to the height of the rows.
    AdjustWindowRectExForDpi(&frame, GetWindowLongW(list.hwnd(), GWL_STYLE), FALSE,
                             GetWindowLongW(list.hwnd(), GWL_EXSTYLE), Dpi());
    const int rows = kMinListRows * static_cast<int>(SendMessageW(list.hwnd(), LB_GETITEMHEIGHT, 0, 0));
    RECT sideClient{};
    GetClientRect(side.hwnd(), &sideClient);
    const int below = sideClient.bottom - static_cast<int>(PlaceOf(params.hwnd()).bottom);
    // From the top: the start of the list, its rows and border, the parameter box, the space below
    // that box, and what the group box has outside its client area. For example, 20 + 60 + 2 + 100
    // + 5 + 0 = 187.
    return static_cast<int>(PlaceOf(list.hwnd()).top) + rows + frame.bottom - frame.top + HeightOf(params.hwnd()) +
           below + HeightOf(side.hwnd()) - sideClient.bottom;
  };
  // The sides stand next to each other and share one height, so the taller need decides.
  const int sides = std::max(sideNeed(grboxAllEvents, lstAllEvents, grboxEventParams),
                             sideNeed(grboxQueue, lstQueue, grboxQueueParams));
  return SIZE{width, HeightOf(pnlButtons.hwnd()) + sides + frameHeight};
}

void MainWindow::KeepMinimumSize() {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  const SIZE least = MinimumSize();
  if (r.right - r.left >= least.cx && r.bottom - r.top >= least.cy) return;
  // Only a dimension that is too small grows; the other keeps its size.
  SetWindowPos(hwnd(), nullptr, 0, 0, std::max<int>(r.right - r.left, least.cx), std::max<int>(r.bottom - r.top, least.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(hwnd()));
}

// The recorded rows are reused, not read back from the moved windows, so rounding does not add up
// over several changes. LayOutRows asks Dpi() itself, so that has to answer with the new density
// by the time this runs.
void MainWindow::DpiChanged(int dpi) {
  StyleButtons(dpi);
  LayOutRows();
}

}  // namespace mavek::win32

/*
 * Lays out a window's aligned children, paints its background and hands messages sent to the
 * parent back to the control they concern. AddAligned, WM_SIZE and WM_MAVEK_REALIGN all lead to
 * Realign, which gives each child its strip of the area left over. Colours are resolved when
 * needed, through the chain of parents, and the same colour and brush serve the container and the
 * controls lying on it.
 */
#include "widgets/container.h"

#include "widgets/win_control.h"

namespace mavek::win32 {

void Container::AddAligned(HWND child, Align align) {
  aligned_.emplace_back(child, align);
  Realign();
}

RECT Container::AlignArea() const {
  RECT r{};
  GetClientRect(Window(), &r);
  return r;
}

void Container::Realign() {
  RECT area = AlignArea();
  // The passes fix the priority whatever the order of adding; within one pass, that order decides.
  // In an area 200 by 100, a Top child 20 high takes rows 0 to 20, and a Left child then starts at
  // 20 and is 80 high. Client children come last and get what is left.
  for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    for (auto& [child, align] : aligned_) {
      if (align != pass || !IsWindow(child)) continue;
      RECT wr{};
      GetWindowRect(child, &wr);
      const int w = wr.right - wr.left, h = wr.bottom - wr.top;
      RECT to = area;
      switch (pass) {
        case Align::Top: to.bottom = area.top + h, area.top = to.bottom; break;
        case Align::Bottom: to.top = area.bottom - h, area.bottom = to.top; break;
        case Align::Left: to.right = area.left + w, area.left = to.right; break;
        case Align::Right: to.left = area.right - w, area.right = to.left; break;
        default: break;
      }
      // When the strips need more room than there is, the rest turns negative; such a child gets
      // size zero instead.
      if (to.right < to.left) to.right = to.left;
      if (to.bottom < to.top) to.bottom = to.top;
      // A child already in place is left alone: moving it anyway sends it WM_SIZE, and an
      // aligned container lays out its own children again in turn.
      MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&wr), 2);
      if (EqualRect(&wr, &to)) continue;
      SetWindowPos(child, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | OffViewFlags(child));
    }
  }
}

void Container::SetColor(ui::Color color) {
  color_ = color;
  Invalidate(Window(), true);
}

LRESULT OnParentBackground(HWND child, HDC dc) {
  Container* parent = Container::Of(child);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, parent ? parent->BackColor() : GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(parent ? parent->BackBrush() : GetSysColorBrush(COLOR_BTNFACE));
}

COLORREF ResolveColor(ui::Color color, HWND window) {
  if (color == kParentColor) {
    // The parent's own colour may again be kParentColor, so this climbs until a container has a
    // colour of its own or there is no container above.
    if (Container* parent = Container::Of(window)) return parent->BackColor();
    return GetSysColor(COLOR_BTNFACE);
  }
  if (color & kSysColorFlag) return GetSysColor(static_cast<int>(color & 0xFF));
  return Rgb(color);
}

COLORREF Container::BackColor() const { return ResolveColor(color_, Window()); }

HBRUSH Container::BackBrush() const {
  const COLORREF c = BackColor();
  // The container owns the brush and replaces it when the resolved colour changes. Callers must
  // not delete it or keep it past that.
  if (!brush_ || brushColor_ != c) {
    brush_.reset(CreateSolidBrush(c));
    brushColor_ = c;
  }
  return brush_.get();
}

Container* Container::FromWindow(HWND window) { return dynamic_cast<Container*>(WinControl::From(window)); }

Container* Container::Of(HWND child) {
  // For a window that is not a child, GetParent may give its owner, whose background is not behind
  // it.
  HWND parent = (GetWindowLongW(child, GWL_STYLE) & WS_CHILD) ? GetParent(child) : nullptr;
  return parent ? FromWindow(parent) : nullptr;
}

bool Container::HandleContainerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  HWND from = nullptr;
  switch (msg) {
    case WM_SIZE:
    case WM_MAVEK_REALIGN:
      Realign();
      // WM_SIZE is reported as not handled, so the window can still do its own work on it.
      return msg == WM_MAVEK_REALIGN ? (result = 0, true) : false;
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(Window(), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, BackBrush());
      result = 1;
      return true;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      from = reinterpret_cast<HWND>(lp);
      break;
    case WM_NOTIFY:
      from = reinterpret_cast<NMHDR*>(lp)->hwndFrom;
      break;
    case WM_DRAWITEM:
      from = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
      break;
    case WM_MEASUREITEM:  // comes while the control is being created, by its id alone
      from = GetDlgItem(Window(), static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID));
      break;
    default:
      return false;
  }
  if (!from) return false;
  // A system control's own child (the edit of a combo box) speaks for its control.
  WinControl* target = WinControl::From(from);
  if (!target && GetParent(from) != Window()) target = WinControl::From(GetParent(from));
  if (target && target->Reflect(msg, wp, lp, result)) return true;
  // Reached when no control claimed the message: static texts and buttons still get this
  // background, while edits and list boxes keep their default colours.
  if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) {
    SetBkColor(reinterpret_cast<HDC>(wp), BackColor());
    result = reinterpret_cast<LRESULT>(BackBrush());
    return true;
  }
  return false;
}

}  // namespace mavek::win32

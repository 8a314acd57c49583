/*
 * Measures first, then builds: the text is measured in the dialog's own font, a layout is computed
 * from that, the frame is sized and centred, and only then are the children created at the
 * computed places. CreateFlatDialog does all of this; the font, the layout and the button objects
 * stay in the FlatDialog, because painting, button lookups and the accessibility answers use them
 * later. The dialog paints the message itself on WM_DRAWITEM, with the format flags it was
 * measured with, so the lines break in the same places. A click arrives as WM_COMMAND and hands
 * the button's modal result to the form.
 */
#include "program/flat_dialog.h"

#include "ui/dialogs/dialog_tables.h"

namespace mavek::win32 {
namespace {

constexpr int kImageId = 1;
constexpr int kMessageId = 2;
// A button's id is this base plus its bit number, so bit 3 has id 103. Child and Button compute
// the same sum to find it again.
constexpr int kFirstButtonId = 100;  // + bit
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The place is in the parent's client coordinates. For a child window the menu parameter carries
// the control id, hence the cast. The system destroys the child together with its parent, so the
// handle needs no owner.
HWND CreateChild(HWND parent, const wchar_t* cls, const std::u16string& text, DWORD style, DWORD exStyle,
                 const LayoutRect& r, int id) {
  return CreateWindowExW(exStyle, cls, W(text), WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width, r.height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                         nullptr);
}

}  // namespace

ScopedFont CreateFormFont() {
  ScopedGetDC screen(nullptr);
  // Points to pixels, rounded: 8 points at 96 DPI are 10.67, so 11. The minus sign asks for that
  // character height; a positive value would mean the height of the whole cell, including the
  // internal leading.
  const int height = -::MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  return ScopedFont(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
}

CharSize AverageCharSize(HDC dc) {
  SIZE extent{};
  GetTextExtentPoint32W(dc, W(kAverageCharSample), kAverageCharSampleLength, &extent);
  return AverageCharSizeFromExtent(extent.cx, extent.cy);
}

SIZE MeasureMessage(HDC dc, const std::u16string& text, bool rightToLeft) {
  // The right edge goes in as the wrapping limit and comes back fitted to the text, and the bottom
  // comes back as its height. As left and top are 0, right and bottom are the width and height.
  RECT r{0, 0, MessageWidthLimit(GetSystemMetrics(SM_CXSCREEN)), 0};
  DrawTextW(dc, W(text), -1, &r, kMessageFormat | DT_CALCRECT | (rightToLeft ? DT_RTLREADING : 0));
  return SIZE{r.right, r.bottom};
}

std::unique_ptr<FlatDialog> CreateFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons,
                                             HWND owner, bool rightToLeft) {
  // Clamped before the constructor runs, since that already looks up the title by kind.
  if (kind > mkCustom) kind = mkCustom;  // the tables have five rows
  std::unique_ptr<FlatDialog> d(new FlatDialog(kind, owner));
  // A window that could not be created still gives an object, not a null pointer, so a caller has
  // to look at its window handle.
  if (!d->hwnd_) return d;
  d->font_ = CreateFormFont();
  // Only a borrowed handle: font_ keeps ownership, and the window, the message and the buttons use
  // the font for as long as they exist.
  const auto font = d->font_.get();

  // Measure with the form's font: its average character, the message wrapped at half the
  // screen, and the captions the process has not measured yet.
  FlatDialogMetrics m;
  const UINT rtl = rightToLeft ? DT_RTLREADING : 0;
  {
    ScopedGetDC dc(d->hwnd_);
    // Declared after dc, so the selection is destroyed before the device context it refers to.
    ScopedSelect select(dc, font);
    m.charSize = AverageCharSize(dc);
    const SIZE measured = MeasureMessage(dc, text, rightToLeft);
    m.textWidth = measured.cx, m.textHeight = measured.cy;
    m.buttons = buttons;
    m.hasIcon = KindHasIcon(kind);
    m.rightToLeft = rightToLeft;
    // The measuring callback uses dc, so the layout has to be computed inside this block. Without
    // DT_NOPREFIX a caption's "&" counts as a mnemonic mark and adds no width.
    d->layout_ = LayOutFlatDialog(m, CaptionWidthCache, [&](const std::u16string& caption) {
      RECT c{0, 0, 0, 0};
      DrawTextW(dc, W(caption), -1, &c, DT_CALCRECT | DT_SINGLELINE | rtl);
      return static_cast<int>(c.right - c.left);
    });
  }
  const FlatDialogLayout& l = d->layout_;

  RECT outer{0, 0, l.clientWidth, l.clientHeight};
  // The layout gives the client size; this grows it by the frame. The styles have to be those the
  // constructor created the window with, or the client area would miss the layout's size.
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  const Origin at = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), w, h);
  SetWindowPos(d->hwnd_, nullptr, at.left, at.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(d->hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  // A caption bar with the close box only: nothing to size, minimize or maximize.
  HMENU sys = GetSystemMenu(d->hwnd_, FALSE);
  // With FALSE, GetSystemMenu returns this window's own copy of the menu, so other windows keep
  // their commands. Move and Close remain.
  for (UINT cmd : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(sys, cmd, MF_BYCOMMAND);

  if (m.hasIcon) {
    HWND image = CreateChild(d->hwnd_, L"STATIC", u"", SS_ICON | SS_REALSIZECONTROL, 0, l.icon, kImageId);
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(KindIcons[kind]))),
                 0);
    // Placed again after the icon is set, so the layout's rectangle holds even if the control
    // resized itself to its icon. The icon is a shared system one and must not be destroyed.
    SetWindowPos(image, nullptr, l.icon.left, l.icon.top, l.icon.width, l.icon.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Antialiased glyphs reach a few pixels past the advance widths that measuring adds up, so
  // the message's window also takes the margin where its lines end, and the dialog draws the
  // text there itself, wrapped at the measured width, as it was measured.
  d->rightToLeft_ = rightToLeft;
  LayoutRect window = l.label;
  window.width += l.horzMargin;
  // With a label at 60, 200 wide, and a margin of 10, the window covers 60 to 270, or 50 to 260
  // from right to left. The label in layout_ keeps its measured size.
  if (rightToLeft) window.left -= l.horzMargin;
  // Though owner-drawn, the control keeps the message as its window text; DrawMessage and the
  // accessibility methods read it back from there.
  HWND message = CreateChild(d->hwnd_, L"STATIC", text, SS_OWNERDRAW, rightToLeft ? WS_EX_RTLREADING : 0, window,
                             kMessageId);
  SendMessageW(message, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  for (const DialogButtonPlace& p : l.buttons) {
    const LayoutRect& b = p.bounds;
    auto button = std::make_unique<TFlatButton>(d->hwnd_, kFirstButtonId + p.bit,
                                                RECT{b.left, b.top, b.left + b.width, b.top + b.height}, p.caption);
    button->SetColorBorder(ui::kBlack);
    button->SetColorDown(ui::kAccent);
    button->SetColorFocused(ui::kAccent);
    button->SetColorHighLight(ui::kBlack);
    button->SetFont(font);
    button->SetModalResult(p.modalResult);
    // Kept in layout order, which is also the order of the accessible items after the message.
    d->buttons_.push_back(std::move(button));
  }
  return d;
}

// The client size starts as 0 by 0, because it is known only after measuring in the window's own
// device context.
FlatDialog::FlatDialog(MessageKind kind, HWND owner)
    : Form(FormDesign{kClassName, DialogTitle(kind), kStyle, kExStyle, owner, SysColor(COLOR_WINDOW), 0, 0, false, 0,
                      false}) {}

// Destroyed here, while font_, layout_ and buttons_ still exist: members go after this body, and
// messages sent during destruction may still read them.
FlatDialog::~FlatDialog() { Destroy(); }

LRESULT FlatDialog::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // lp holds a window only when a control sent the command; menus and accelerators leave it
      // zero.
      if (HIWORD(wp) == BN_CLICKED && lp) OnButtonClicked(reinterpret_cast<HWND>(lp));
      return 0;
    case WM_CTLCOLORSTATIC:  // the image and the message: window text on the window colour
      SetTextColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_DRAWITEM:
      if (wp != kMessageId) break;
      DrawMessage(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_SETFONT: return 0;  // the form keeps its own font
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_.get());
    case WM_DPICHANGED: return 0;  // laid out in units of its font, which stays for its short life
  }
  return Form::Handle(msg, wp, lp);
}

RECT FlatDialog::MessageTextRect() const {
  RECT client{};
  GetClientRect(GetDlgItem(hwnd_, kMessageId), &client);
  const int width = layout_.label.width;
  // The spare margin lies where lines end. In a window 210 wide with a label of 200, the text
  // takes 10 to 210 from right to left, and otherwise 0 to 200.
  if (rightToLeft_) return RECT{client.right - width, 0, client.right, layout_.label.height};
  return RECT{0, 0, width, layout_.label.height};
}

// Window text on the window colour; "&" is a character like any other, never a mnemonic.
void FlatDialog::DrawMessage(const DRAWITEMSTRUCT& item) const {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  ScopedSelect select(item.hDC, font_.get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
  RECT r = MessageTextRect();
  const std::u16string text = WindowText(item.hwndItem);
  // DT_NOCLIP lets glyphs run past the measured rectangle into the spare margin; clipped to it,
  // their last pixels would be cut.
  DrawTextW(item.hDC, W(text), static_cast<int>(text.size()), &r,
            kMessageFormat | DT_NOCLIP | (rightToLeft_ ? DT_RIGHT | DT_RTLREADING : DT_LEFT));
}

// The clicked button's modal result becomes the form's; a non-zero one ends the modal run.
void FlatDialog::OnButtonClicked(HWND button) {
  for (const auto& b : buttons_)
    if (b->hwnd() == button) SetModalResult(b->ModalResult());
}

Accessible::Element FlatDialog::Describe() const {
  Element e;
  e.role = ROLE_SYSTEM_DIALOG;
  e.name = WindowText(hwnd_);
  e.description = WindowText(GetDlgItem(hwnd_, kMessageId));
  return e;
}

// Item 0 is the message and item n is buttons_[n - 1], so item 2 is the second button. The index
// is not checked here: it must lie from 0 to ItemCount() - 1.
Accessible::Element FlatDialog::DescribeItem(int index) const {
  if (index == 0) return Element::Named(ROLE_SYSTEM_STATICTEXT, WindowText(GetDlgItem(hwnd_, kMessageId)));
  Element e = buttons_[static_cast<size_t>(index) - 1]->Describe();
  if (GetFocus() == buttons_[static_cast<size_t>(index) - 1]->hwnd()) e.state |= STATE_SYSTEM_FOCUSED;
  return e;
}

bool FlatDialog::ItemBounds(int index, RECT& bounds) const {
  const HWND child = index == 0 ? GetDlgItem(hwnd_, kMessageId) : buttons_[static_cast<size_t>(index) - 1]->hwnd();
  if (!GetWindowRect(child, &bounds)) return false;
  // From screen to the dialog's client coordinates; the RECT is converted as its two corner
  // points.
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&bounds), 2);
  return true;
}

void FlatDialog::DoDefaultAction(int index) {
  if (index >= 1) buttons_[static_cast<size_t>(index) - 1]->Click();
}

// Null also for a known name whose control this dialog does not have, such as "Image" for a kind
// without an icon.
HWND FlatDialog::Child(std::string_view name) const {
  if (name == "Image") return GetDlgItem(hwnd_, kImageId);
  if (name == "Message") return GetDlgItem(hwnd_, kMessageId);
  for (int bit = 0; bit < kDialogButtonCount; ++bit)
    if (name == ButtonNames[bit]) return GetDlgItem(hwnd_, kFirstButtonId + bit);
  return nullptr;
}

// Null when the dialog was built without that button; otherwise the object stays owned by
// buttons_.
TFlatButton* FlatDialog::Button(int bit) const {
  for (const auto& b : buttons_)
    if (GetDlgCtrlID(b->hwnd()) == kFirstButtonId + bit) return b.get();
  return nullptr;
}

}  // namespace mavek::win32

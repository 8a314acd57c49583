#include "program/about_box.h"

#include "core/encoding/cp1251.h"
#include "program/version.h"

namespace mavek::win32 {
namespace {

constexpr FontDesign kTitleFont{L"Arial Narrow", -27, FW_BOLD};
constexpr FontDesign kLinkFont{L"Arial Narrow", -16, FW_BOLD};
constexpr FontDesign kAuthorFont{L"Arial Narrow", -16, FW_NORMAL};

}  // namespace

TfrmAbout::TfrmAbout(HWND owner, Shell& shell, const AboutSettings& settings)
    : Form(FormDesign{kClassName, u"frmAbout", WS_POPUP | WS_CLIPCHILDREN, WS_EX_LAYERED | WS_EX_TOPMOST, owner,
                      kSkyBlue, kClientWidth, kClientHeight, false}),
      Label1(hwnd(), u"Mavek " MAVEK_VERSION, {168, 48, 0, 0}, kTitleFont, true),
      Label3(hwnd(), settings.webText, {168, 80, 0, 0}, kLinkFont, true),
      Label4(hwnd(), settings.mailText, {168, 104, 0, 0}, kLinkFont, true),
      Label2(hwnd(), settings.author, {168, 128, 0, 0}, kAuthorFont, true),
      shell_(shell),
      settings_(settings),
      picture_(DrawAboutPicture(Dpi())) {
  SetLayeredWindowAttributes(hwnd(), 0, kAlpha, LWA_ALPHA);
  Label3.SetLink([this] { Label3Click(); });
  Label4.SetLink([this] { Label4Click(); });
  Created();
}

int TfrmAbout::ShowModal() {
  CenterOnDesktop();
  return Form::ShowModal();
}

void TfrmAbout::Label3Click() {
  shell_.ShellExecuteA(reinterpret_cast<WindowHandle>(hwnd()), Utf16ToCp1251(settings_.webAddress));
}

void TfrmAbout::Label4Click() {
  shell_.ShellExecuteA(reinterpret_cast<WindowHandle>(hwnd()),
                         Utf16ToCp1251(u"mailto:" + settings_.mailbox + u"?subject=Mavek"));
}

void TfrmAbout::DpiChanged(int dpi) {
  picture_ = DrawAboutPicture(dpi);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void TfrmAbout::OnPaint() {
  ScopedPaint dc(hwnd());
  BITMAP bm{};
  GetObjectW(picture_.get(), sizeof(bm), &bm);
  ScopedMemDC mem(CreateCompatibleDC(dc));
  ScopedSelect sel(mem.get(), picture_.get());
  BitBlt(dc, Scale(kPictureLeft, Dpi()), Scale(kPictureTop, Dpi()), bm.bmWidth, bm.bmHeight, mem.get(), 0, 0, SRCCOPY);
}

LRESULT TfrmAbout::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CHAR:  // FormKeyPress: any typed character
    case WM_LBUTTONDOWN:  // FormMouseDown: any button, anywhere but on the links
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
      Close();
      return 0;
  }
  return Form::Handle(msg, wp, lp);
}

}  // namespace mavek::win32

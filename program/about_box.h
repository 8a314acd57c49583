// TfrmAbout: the about box. Borderless, sky blue, translucent, always on top; the
// program's name and version, a picture, two links and the author line. A typed
// character or a mouse press outside the links closes it; the links open through the
// shell and leave it open.
#pragma once
#include <string>

#include "platform/shell.h"
#include "widgets/label.h"
#include "widgets/form.h"
#include "program/pictures.h"

namespace mavek::win32 {

// The addresses the about box shows and opens.
struct AboutSettings {
  std::u16string webAddress = u"https://mavek.example.org/";  // what the web link opens
  std::u16string webText = u"mavek.example.org";             // what it shows
  std::u16string mailText = u"mavek@example.org";            // the e-mail address shown
  std::u16string mailbox = u"mavek@example.org";             // where the e-mail link writes to
  std::u16string author = u"Автор: команда Mavek";
};

class TfrmAbout : public Form {
 public:
  static constexpr const wchar_t* kClassName = L"TfrmAbout";
  static constexpr int kClientWidth = 350, kClientHeight = 176;
  static constexpr ui::Color kSkyBlue = 0x00F0CAA6;  // red 166, green 202, blue 240
  static constexpr BYTE kAlpha = 200;
  static constexpr int kPictureLeft = 16, kPictureTop = 16;

  TfrmAbout(HWND owner, Shell& shell, const AboutSettings& settings = {});

  // Centred on the desktop, modal; the same window every time.
  int ShowModal();

  void Label3Click();
  void Label4Click();

  // The designer's names, kept; created in this order.
  TLabel Label1;  // the program's name and version
  TLabel Label3;  // the web link
  TLabel Label4;  // the e-mail link
  TLabel Label2;  // the author line

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;
  void DpiChanged(int dpi) override;

 private:
  void OnPaint();

  Shell& shell_;
  AboutSettings settings_;
  ScopedGdiObj picture_;
};

}  // namespace mavek::win32

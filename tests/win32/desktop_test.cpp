// The real desktop's reading of window titles.
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "platform/win32/desktop_win32.h"
#include "window_testing.h"

namespace mavek::test {
namespace {

// Titles are read as the window list shows them: cp1251, cut to 127 characters.
TEST(DesktopTest, ALongTitleIsCutTo127Characters) {
  std::u16string title;
  while (title.size() < 200) title += u"Окно-window ";
  title.resize(200);
  HostForm form(400, 300, title);
  win32::Win32Desktop desktop;
  const std::string read = desktop.GetWindowTextA(win32::FromHwnd(form.hwnd()));
  EXPECT_EQ(read, Utf16ToCp1251(title.substr(0, 127)));
}

}  // namespace
}  // namespace mavek::test

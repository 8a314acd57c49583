// Program entry. (The window layer replaces this minimal frame.)
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"Mavek", L"Mavek", MB_OK);
  return 0;
}

#include "program/dialogs_win32.h"

#include <commdlg.h>

#include <vector>

#include "core/program_name.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"
#include "program/flat_dialog.h"

namespace mavek::win32 {
namespace {

// Pairs of description and pattern, each ended by a null, the list by a second one.
constexpr wchar_t kQueueFilter[] =
    L"Файлы очереди (*.que)\0*.que\0Текст очереди (*.txt)\0*.txt\0Все файлы (*.*)\0*.*\0";
constexpr DWORD kPathCapacity = 32768;

// The chosen type completes a bare name: the dialog keeps the default extension it was
// given, so it is told the new one whenever the user picks another type.
UINT_PTR CALLBACK FileDialogHook(HWND child, UINT msg, WPARAM, LPARAM lp) {
  if (msg != WM_NOTIFY) return 0;
  const auto* note = reinterpret_cast<const OFNOTIFYW*>(lp);
  if (note->hdr.code != CDN_TYPECHANGE) return 0;
  const wchar_t* ext = note->lpOFN->nFilterIndex == 2 ? L"txt" : L"que";
  SendMessageW(GetParent(child), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(ext));
  return 0;
}

}  // namespace

// The form is destroyed once answered: kept hidden, every message would cost windows until
// the end of the run.
int Win32Dialogs::ShowFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons) {
  const auto dialog = CreateFlatDialog(text, kind, buttons, owner_);
  const TFlatButton* ok = dialog->Button(btnOK);
  messageOk_ = ok ? ok->hwnd() : nullptr;
  message_ = dialog->hwnd();
  if (stop_ && stop_->Stopped()) CloseMessage();  // the stop came before the message
  const int result = dialog->ShowModal();
  message_ = nullptr;
  return result;
}

void Win32Dialogs::CloseMessage() {
  const HWND dialog = message_.load(), ok = messageOk_.load();
  if (!dialog) return;
  if (ok)
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ok), BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  else
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

void Win32Dialogs::ShowErrorBox(const std::u16string& text) {
  MessageBoxW(owner_, W(text), W(kProgramName), MB_OK | MB_ICONERROR);
}

void Win32Dialogs::ShowAbout() {
  if (about_) about_();
}

std::optional<std::u16string> Win32Dialogs::RunOpenDialog() { return RunFileDialog(false, openName_); }

std::optional<std::u16string> Win32Dialogs::RunSaveDialog() { return RunFileDialog(true, saveName_); }

// The open dialog takes names of files that do not exist (opening them fails later, with
// its error); the save dialog asks before it replaces a file.
std::optional<std::u16string> Win32Dialogs::RunFileDialog(bool save, std::u16string& lastName) {
  std::vector<wchar_t> path(kPathCapacity, L'\0');
  if (lastName.size() < kPathCapacity) lastName.copy(reinterpret_cast<char16_t*>(path.data()), lastName.size());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.lpstrFilter = kQueueFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = kPathCapacity;
  ofn.lpstrDefExt = L"que";
  ofn.lpfnHook = FileDialogHook;
  ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK | (save ? OFN_OVERWRITEPROMPT : 0);
  static auto* const getSave = SystemFunction<decltype(::GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
  static auto* const getOpen = SystemFunction<decltype(::GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
  auto* const run = save ? getSave : getOpen;
  const BOOL ok = run && run(&ofn);
  if (!ok) return std::nullopt;
  lastName = U16(path.data());
  return lastName;
}

}  // namespace mavek::win32

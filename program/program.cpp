#include "program/program.h"

#include "core/errors.h"
#include "core/program_name.h"
#include "platform/win32/startup_trace.h"
#include "widgets/application.h"

namespace mavek::win32 {

Program::Program(const ProgramServices& services, const std::optional<std::u16string>& firstArgument,
                 const AboutSettings& about)
    : dialogs_(services.dialogs, *this), desktop_(services.desktop), aboutSettings_(about) {
  Application::SetTitle(kProgramName);
  Application::SetErrorHandler([this](const std::exception& e) { dialogs_.ShowErrorBox(ErrorText(e)); });
  StartupMilestone("services");
  main_ = std::make_unique<MainWindow>(MainServices{values_, services.desktop, dialogs_, services.files, services.guard, services.settings, services.pictures}, firstArgument);
  dialogs_.aboutReady = true;
}

Program::~Program() {
  dialogs_.aboutReady = false;
  if (main_) main_->Destroy();  // the destroy sequence, while the about box still stands
  // The about box is owned by the main window, so it goes first.
  about_.reset();
  main_.reset();
  Application::SetErrorHandler(nullptr);
}

TfrmAbout& Program::About() {
  if (!about_) about_ = std::make_unique<TfrmAbout>(main_->hwnd(), desktop_, aboutSettings_);
  return *about_;
}

int Program::Run(int show) {
  ShowWindow(main_->hwnd(), show);
  StartupMilestone("shown");
  UpdateWindow(main_->hwnd());
  StartupMilestone("updated");
  const int code = Application::Run();
  main_->Destroy();
  return code;
}

}  // namespace mavek::win32

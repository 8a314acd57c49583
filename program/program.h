// The program: the application's title and error handler, the main window (whose
// creation runs the creation sequence, command-line run included), the about box created
// hidden after it, the message loop, and the destroy sequence at the end.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "program/about_box.h"
#include "program/main_window.h"

namespace mavek::win32 {

struct ProgramServices {
  Desktop& desktop;
  Dialogs& dialogs;  // messages, the error box and the file dialogs; the about box is ours
  FileSystem& files;
  PlaybackGuard* guard = nullptr;  // the stop key
};

class Program {
 public:
  Program(const ProgramServices& services, const std::optional<std::u16string>& firstArgument,
          const AboutSettings& about = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window and runs the message loop until it closes; then destroys it.
  int Run(int show);

  MainWindow& Main() { return *main_; }
  TfrmAbout& About() { return *about_; }
  ProgramValues& Values() { return values_; }

 private:
  // The services' dialogs, with the about box of this program.
  class ProgramDialogs : public Dialogs {
   public:
    explicit ProgramDialogs(Dialogs& base) : base_(base) {}
    int ShowFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons) override {
      return base_.ShowFlatDialog(text, kind, buttons);
    }
    void ShowErrorBox(const std::u16string& text) override { base_.ShowErrorBox(text); }
    void ShowAbout() override {
      if (about) about->ShowModal();
    }
    std::optional<std::u16string> RunOpenDialog() override { return base_.RunOpenDialog(); }
    std::optional<std::u16string> RunSaveDialog() override { return base_.RunSaveDialog(); }
    TfrmAbout* about = nullptr;

   private:
    Dialogs& base_;
  };

  ProgramValues values_;
  ProgramDialogs dialogs_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<TfrmAbout> about_;
};

}  // namespace mavek::win32

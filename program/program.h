// The program: the application's title and error handler, the main window (whose
// creation runs the creation sequence, command-line run included), the about box, the
// message loop, and the destroy sequence at the end.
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
  SettingsStore* settings = nullptr;  // the global keys'
  PictureFiles* pictures = nullptr;   // the pictures of runs that stop before a step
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
  // Created hidden on first use, owned by the main window: the start-up does not wait for it.
  TfrmAbout& About();
  ProgramValues& Values() { return values_; }

 private:
  // The services' dialogs, with the about box of this program.
  class ProgramDialogs : public Dialogs {
   public:
    ProgramDialogs(Dialogs& base, Program& program) : base_(base), program_(program) {}
    int ShowFlatDialog(const std::u16string& text, MessageKind kind, DialogButtons buttons) override {
      return base_.ShowFlatDialog(text, kind, buttons);
    }
    void ShowErrorBox(const std::u16string& text) override { base_.ShowErrorBox(text); }
    // Only while the main window stands, its creation sequence over.
    void ShowAbout() override {
      if (aboutReady) program_.About().ShowModal();
    }
    std::optional<std::u16string> RunOpenDialog() override { return base_.RunOpenDialog(); }
    std::optional<std::u16string> RunSaveDialog() override { return base_.RunSaveDialog(); }
    bool aboutReady = false;

   private:
    Dialogs& base_;
    Program& program_;
  };

  ProgramValues values_;
  ProgramDialogs dialogs_;
  Desktop& desktop_;
  AboutSettings aboutSettings_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<TfrmAbout> about_;
};

}  // namespace mavek::win32

// Playback as the editor window shows it: the queue list's current entry follows the
// event being played, CurrentEvent with it, and messages are the message dialog. Given
// the main form, its title shows the progress while it plays, for example
// "Mavek — 57/200, проход 2/3", and is its own again when the report goes away.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "playback/report.h"
#include "playback/stop_picture.h"
#include "ui/components/components.h"
#include "ui/program_values.h"

namespace mavek {

class WindowPlaybackReport : public PlaybackReport {
 public:
  // The title changes at most this often, so that its repainting leaves the pacing alone.
  static constexpr int64_t kTitleIntervalUs = 100'000;

  WindowPlaybackReport(ui::ListBox& lstQueue, ProgramValues& values, Dialogs& dialogs, ui::Form* title = nullptr)
      : lstQueue_(lstQueue), values_(values), dialogs_(dialogs), title_(title) {}
  ~WindowPlaybackReport() override;
  WindowPlaybackReport(const WindowPlaybackReport&) = delete;
  WindowPlaybackReport& operator=(const WindowPlaybackReport&) = delete;

  void EventStarting(const PlaybackStep& step, const TQueueEvent& event) override;
  void ShowMessage(const std::u16string& text, MessageKind kind) override;
  void Waiting(const PlaybackStep& step, const TQueueEvent& event, int64_t elapsedUs) override;
  void StepUnplayable(const PlaybackStep& step, const std::u16string& text) override;

  // The picture of a stop before a step, written into the pictures' folder and named in the
  // stop's message; the picture is the run's witness.
  void KeepPictureOfStop(const StopPicture* picture, PictureFiles* pictures, FileSystem* files) {
    picture_ = picture;
    pictures_ = pictures;
    files_ = files;
  }

 private:
  void ShowProgress(const PlaybackStep& step, int64_t nowUs, const std::u16string& tail = {});

  ui::ListBox& lstQueue_;
  ProgramValues& values_;
  Dialogs& dialogs_;
  ui::Form* title_;
  std::optional<std::u16string> ownTitle_;  // the title before the first progress shown
  int64_t lastShownUs_ = 0;
  const StopPicture* picture_ = nullptr;
  PictureFiles* pictures_ = nullptr;
  FileSystem* files_ = nullptr;
};

// "Mavek — 57/200, проход 2/3" for the 57th of 200 entries in the second of three passes;
// "Mavek — 57/200, проход 12" in the twelfth pass of a queue that repeats until stopped.
std::u16string ProgressTitle(const std::u16string& title, const PlaybackStep& step);
// What a waiting step adds to it: ", ждём окно 3/10 с" after 3 s of 10, ", ждём цвет 3 с" with no limit.
std::u16string WaitProgress(const TQueueEvent& event, int64_t elapsedUs);

}  // namespace mavek

// The moment a run stopped before a step, kept for whoever looks into it later: the whole
// virtual screen as it was, the window that was in front, and the step.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/file_system.h"
#include "platform/picture_files.h"
#include "platform/screen.h"
#include "platform/top_windows.h"
#include "playback/report.h"

namespace mavek {

class StopPicture : public StopWitness {
 public:
  StopPicture(Screen& screen, TopWindows& windows) : screen_(screen), windows_(windows) {}

  void Capture(const PlaybackStep& step, const TQueueEvent& event) override;
  bool Captured() const { return captured_; }

  // The picture as a PNG file; false, with one line that says why, when it cannot be made or written.
  bool Write(PictureFiles& pictures, FileSystem& files, const std::u16string& path, std::u16string& why) const;

  const PlaybackStep& step() const { return step_; }
  uint8_t code() const { return code_; }
  const PixelImage& image() const { return image_; }
  const std::string& frontTitle() const { return frontTitle_; }  // cp1251, as the system gives titles
  const std::u16string& frontClass() const { return frontClass_; }

 private:
  Screen& screen_;
  TopWindows& windows_;
  bool captured_ = false;
  PlaybackStep step_;
  uint8_t code_ = 0;
  PixelImage image_;
  std::string frontTitle_;
  std::u16string frontClass_;
};

// The picture beside a report: its name without the extension, then "-stop.png" ("out.tsv"
// gives "out-stop.png"); a name without an extension gets "-stop.png" behind it whole.
std::u16string StopPictureBeside(const std::u16string& reportPath);

// The picture of a stop in the window's run, written into the pictures' folder as
// stop-YYYYMMDD-HHMMSS.png, of which only the last kStopPicturesKept stay. The path written,
// or nothing with `why` set.
constexpr int kStopPicturesKept = 20;
std::optional<std::u16string> KeepStopPicture(const StopPicture& picture, PictureFiles& pictures, FileSystem& files,
                                              std::u16string& why);

}  // namespace mavek

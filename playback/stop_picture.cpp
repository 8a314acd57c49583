#include "playback/stop_picture.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"

namespace mavek {

void StopPicture::Capture(const PlaybackStep& step, const TQueueEvent& event) {
  captured_ = true;
  step_ = step;
  code_ = event.EventCode;
  const MonitorRect v = VirtualScreen(screen_.EnumDisplayMonitors());
  if (!screen_.CaptureScreen({v.left, v.top, v.left + v.width, v.top + v.height}, image_)) image_ = PixelImage();
  const WindowHandle front = windows_.GetForegroundWindow();
  frontTitle_ = front ? windows_.GetWindowTextA(front) : std::string();
  frontClass_ = front ? windows_.GetClassNameW(front) : std::u16string();
}

bool StopPicture::Write(PictureFiles& pictures, FileSystem& files, const std::u16string& path, std::u16string& why) const {
  try {
    if (image_.Empty()) throw IoError(u"система не дала снимка экрана");
    const std::string png = pictures.EncodePng(image_);
    const auto out = files.CreateReplacing(path);
    out->Write(png.data(), png.size());
    out->Commit();
    return true;
  } catch (const std::exception& e) {
    why = u"Снимок экрана не записан в «" + path + u"»: " + ErrorText(e);
    return false;
  }
}

std::u16string StopPictureBeside(const std::u16string& reportPath) {
  const size_t dot = reportPath.rfind(u'.');
  const size_t folder = reportPath.find_last_of(u"\\/");
  const size_t name = folder == std::u16string::npos ? 0 : folder + 1;
  const bool extension = dot != std::u16string::npos && dot > name;  // ".tsv" alone is a name
  return (extension ? reportPath.substr(0, dot) : reportPath) + u"-stop.png";
}

std::optional<std::u16string> KeepStopPicture(const StopPicture& picture, PictureFiles& pictures, FileSystem& files,
                                              std::u16string& why) {
  std::u16string folder;
  try {
    folder = pictures.StopPictureFolder();
  } catch (const std::exception& e) {
    why = u"Снимок экрана не записан: " + ErrorText(e);
    return std::nullopt;
  }
  const std::u16string path = folder + u"\\stop-" + pictures.LocalTimeStamp() + u".png";
  if (!picture.Write(pictures, files, path, why)) return std::nullopt;
  // The names carry their time, so in their order the oldest come first.
  std::vector<std::u16string> kept = pictures.FilesIn(folder, u"stop-*.png");
  std::sort(kept.begin(), kept.end());
  for (size_t i = 0; i + kStopPicturesKept < kept.size(); ++i) pictures.RemoveFile(folder + u"\\" + kept[i]);
  return path;
}

}  // namespace mavek

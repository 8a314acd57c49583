// What the picture of a stopped run needs of the system beyond the screen: a PNG encoder, and
// the folder that keeps the pictures of the window's runs.
#pragma once
#include <string>
#include <vector>

#include "core/pixels.h"

namespace mavek {

class PictureFiles {
 public:
  virtual ~PictureFiles() = default;
  // The picture as the bytes of a PNG file; throws IoError when the system cannot make them.
  virtual std::string EncodePng(const PixelImage& picture) = 0;
  // The folder of the window's stop pictures (%TEMP%\Mavek), made when missing; throws IoError.
  virtual std::u16string StopPictureFolder() = 0;
  // The names, without the folder, of its files that match a pattern such as "stop-*.png".
  virtual std::vector<std::u16string> FilesIn(const std::u16string& folder, const std::u16string& pattern) = 0;
  // Removes a file; one that stays is no harm, so nothing is thrown.
  virtual void RemoveFile(const std::u16string& path) = 0;
  // The local time now: "YYYYMMDD-HHMMSS".
  virtual std::u16string LocalTimeStamp() = 0;
};

}  // namespace mavek

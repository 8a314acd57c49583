// The pictures of stopped runs on Windows: PNG through the system's imaging component,
// created through COM on first use (ole32 is loaded then, not imported), and the folder
// %TEMP%\Mavek.
#pragma once
#include "platform/picture_files.h"

namespace mavek::win32 {

class Win32PictureFiles : public PictureFiles {
 public:
  std::string EncodePng(const PixelImage& picture) override;
  std::u16string StopPictureFolder() override;
  std::vector<std::u16string> FilesIn(const std::u16string& folder, const std::u16string& pattern) override;
  void RemoveFile(const std::u16string& path) override;
  std::u16string LocalTimeStamp() override;
};

}  // namespace mavek::win32

#include "platform/win32/picture_files_win32.h"

#include <windows.h>
#include <wincodec.h>

#include "core/encoding/decimal.h"
#include "core/errors.h"
#include "platform/win32/com.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"

namespace mavek::win32 {
namespace {

// Named here, so that no import library of COM is linked in.
constexpr CLSID kImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr GUID kPngContainer = {0x1b7cfaf4, 0x713f, 0x473c, {0xbb, 0xcd, 0x61, 0x37, 0x42, 0x5f, 0xae, 0xaf}};
constexpr GUID kBgr24 = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};

void Check(HRESULT hr, const char16_t* what) {
  if (FAILED(hr))
    throw IoError(std::u16string(what) + u": " + SystemErrorText(static_cast<unsigned long>(hr)));
}

template <class T, class F>
ScopedCom<T> Made(F&& make, const char16_t* what) {
  T* raw = nullptr;
  Check(make(&raw), what);
  return ScopedCom<T>(raw);
}

}  // namespace

std::string Win32PictureFiles::EncodePng(const PixelImage& picture) {
  if (picture.Empty()) throw IoError(u"пустой снимок");
  if (!ComReady()) throw IoError(u"нет COM");
  static auto* create = SystemFunction<decltype(::CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
  if (!create) throw IoError(u"нет ole32.dll");
  const auto factory = Made<IWICImagingFactory>(
      [&](IWICImagingFactory** p) {
        return create(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                      reinterpret_cast<void**>(p));
      },
      u"Не удалось создать кодировщик PNG");
  // Rows of blue, green and red, as the encoder takes them: the screen's fourth byte is no alpha.
  const UINT width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
  const UINT stride = (width * 3 + 3) & ~3u;
  std::string rows(static_cast<size_t>(stride) * height, '\0');
  for (UINT y = 0; y < height; ++y) {
    const uint32_t* from = picture.Row(static_cast<int32_t>(y));
    char* to = rows.data() + static_cast<size_t>(y) * stride;
    for (UINT x = 0; x < width; ++x) {
      to[3 * x] = static_cast<char>(from[x]);
      to[3 * x + 1] = static_cast<char>(from[x] >> 8);
      to[3 * x + 2] = static_cast<char>(from[x] >> 16);
    }
  }
  // The file can be no larger than its rows stored as they are, with room for the chunks.
  std::string png(rows.size() + rows.size() / 64 + 65536, '\0');
  const auto stream = Made<IWICStream>([&](IWICStream** p) { return factory.get()->CreateStream(p); }, u"поток PNG");
  Check(stream.get()->InitializeFromMemory(reinterpret_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size())),
        u"поток PNG");
  const auto encoder = Made<IWICBitmapEncoder>(
      [&](IWICBitmapEncoder** p) { return factory.get()->CreateEncoder(kPngContainer, nullptr, p); }, u"кодировщик PNG");
  Check(encoder.get()->Initialize(stream.get(), WICBitmapEncoderNoCache), u"кодировщик PNG");
  IWICBitmapFrameEncode* rawFrame = nullptr;
  Check(encoder.get()->CreateNewFrame(&rawFrame, nullptr), u"кадр PNG");
  const ScopedCom<IWICBitmapFrameEncode> frame(rawFrame);
  Check(frame.get()->Initialize(nullptr), u"кадр PNG");
  Check(frame.get()->SetSize(width, height), u"кадр PNG");
  WICPixelFormatGUID format = kBgr24;
  Check(frame.get()->SetPixelFormat(&format), u"кадр PNG");
  if (format != kBgr24) throw IoError(u"кодировщик PNG не принимает 24 бита на точку");
  Check(frame.get()->WritePixels(height, stride, static_cast<UINT>(rows.size()), reinterpret_cast<BYTE*>(rows.data())),
        u"кадр PNG");
  Check(frame.get()->Commit(), u"кадр PNG");
  Check(encoder.get()->Commit(), u"кодировщик PNG");
  ULARGE_INTEGER end{};
  Check(stream.get()->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end), u"поток PNG");
  png.resize(static_cast<size_t>(end.QuadPart));
  return png;
}

std::u16string Win32PictureFiles::StopPictureFolder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) throw IoError(u"Не удалось узнать папку временных файлов");
  std::u16string folder = U16(temp);
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  folder += u"Mavek";
  if (!CreateDirectoryW(W(folder), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    throw IoError(u"Не удалось создать папку \u00AB" + folder + u"\u00BB: " + SystemErrorText(GetLastError()));
  return folder;
}

std::vector<std::u16string> Win32PictureFiles::FilesIn(const std::u16string& folder, const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW(W(folder + u"\\" + pattern), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  const UniqueHandle<ClosedBy<HANDLE, FindClose>> owned(find);
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(U16(found.cFileName));
  } while (FindNextFileW(find, &found));
  return names;
}

void Win32PictureFiles::RemoveFile(const std::u16string& path) { DeleteFileW(W(path)); }

std::u16string Win32PictureFiles::LocalTimeStamp() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  const auto two = [](int v) { return ToDecimal16(100 + v).substr(1); };
  return ToDecimal16(t.wYear) + two(t.wMonth) + two(t.wDay) + u"-" + two(t.wHour) + two(t.wMinute) + two(t.wSecond);
}

}  // namespace mavek::win32

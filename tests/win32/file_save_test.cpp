// The save on a disk that Wine cannot play: the real save logic over a fake of the file calls.
#include <gtest/gtest.h>

#include <set>

#include "core/errors.h"
#include "core/queue/queue_file.h"
#include "core/record/record_io.h"
#include "fake_disk.h"
#include "platform/win32/file_system_win32.h"

namespace mavek::test {
namespace {

std::wstring Repeat(wchar_t c, size_t n) { return std::wstring(n, c); }
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

class SaveOnFakeDisk : public ::testing::Test {
 protected:
  static Queue TwoEvents() {
    Queue q;
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{1, 2, ecMove, 0, " A"}));
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{3, 4, ecPause, 1000, " B"}));
    return q;
  }
  static std::string Saved() {
    std::string out;
    const Queue q = TwoEvents();
    for (int i = 0; i < q.Count(); ++i) {
      const RecordBytes r = EncodeRecord(q.At(i));
      out.append(r.begin(), r.end());
    }
    return out;
  }
  // The error's text, or nothing when the save went through.
  std::u16string Save(const std::wstring& path) {
    try {
      WriteQueueFile(files, U16(path), TwoEvents());
    } catch (const IoError& e) {
      return e.text();
    }
    return {};
  }
  std::set<std::wstring> Names() const {
    std::set<std::wstring> out;
    for (auto& [name, file] : disk.files) out.insert(name);
    return out;
  }
  static bool Has(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
  }
  FakeDisk disk;
  win32::Win32FileSystem files{disk};
};

// A temporary name ten characters longer than the target broke saves near MAX_PATH.
TEST_F(SaveOnFakeDisk, PathsNearAndBeyondTheLimitSave) {
  const std::wstring folder200 = L"C:\\" + Repeat(L'd', 197);
  struct Case {
    const char* what;
    std::wstring given, file;  // the path the user gave, and the file it names
  } const cases[] = {
      {"a long name at MAX_PATH - 1", folder200 + L"\\" + Repeat(L'n', 58), folder200 + L"\\" + Repeat(L'n', 58)},
      {"a one-character name at MAX_PATH - 1", L"C:\\" + Repeat(L'e', 254) + L"\\q", L"C:\\" + Repeat(L'e', 254) + L"\\q"},
      {"a path beyond MAX_PATH in long form", L"\\\\?\\C:\\" + Repeat(L'f', 300) + L"\\q.que",
       L"C:\\" + Repeat(L'f', 300) + L"\\q.que"},
      {"a relative path from the command line", L"q.que", L"C:\\work\\q.que"},
  };
  for (const Case& c : cases) {
    disk.files.clear();
    disk.files[c.file].bytes = "old bytes";
    EXPECT_EQ(Save(c.given), u"") << c.what;
    EXPECT_EQ(disk.files[c.file].bytes, Saved()) << c.what;
    EXPECT_EQ(Names(), std::set<std::wstring>{c.file}) << c.what << ": nothing else left";
    EXPECT_EQ(disk.OpenHandles(), 0) << c.what;
  }
}

// Windows refuses to write a read-only file even to an administrator; Wine as root does not.
TEST_F(SaveOnFakeDisk, AReadOnlyTargetIsRefusedWithTheSystemsReasonAndLeftAlone) {
  const std::wstring p = L"C:\\q\\ro.que";
  disk.files[p] = {"old bytes", FILE_ATTRIBUTE_READONLY};
  const std::u16string error = Save(p);
  EXPECT_TRUE(Has(error, U16(p))) << std::string(error.begin(), error.end());
  EXPECT_TRUE(Has(error, win32::SystemErrorText(ERROR_ACCESS_DENIED)));
  EXPECT_EQ(disk.files[p].bytes, "old bytes");
  EXPECT_EQ(disk.files[p].attributes, DWORD{FILE_ATTRIBUTE_READONLY});
  EXPECT_EQ(Names(), std::set<std::wstring>{p});
}

// No temporary file can be made there: the file is written in place, the old bytes kept in
// memory and written back if the write fails.
TEST_F(SaveOnFakeDisk, AFolderWithoutTheRightToCreateFilesIsWrittenInPlace) {
  const std::wstring p = L"C:\\shared\\q.que";
  disk.noCreate.insert(L"C:\\shared");
  disk.files[p].bytes = std::string(1000, 'o');
  EXPECT_EQ(Save(p), u"");
  EXPECT_EQ(disk.files[p].bytes, Saved());
  EXPECT_EQ(Names(), std::set<std::wstring>{p});

  disk.files[p].bytes = std::string(90, 'o');
  disk.fullDisk = p;
  disk.diskRoom = 100;  // the queue does not fit, the old bytes do
  std::u16string error = Save(p);
  EXPECT_TRUE(Has(error, U16(p)));
  EXPECT_TRUE(Has(error, win32::SystemErrorText(ERROR_DISK_FULL)));
  EXPECT_TRUE(Has(error, u"Прежнее содержимое файла восстановлено."));
  EXPECT_EQ(disk.files[p].bytes, std::string(90, 'o'));
  EXPECT_EQ(disk.OpenHandles(), 0);

  disk.files.erase(p);  // a new file cannot be made there at all
  EXPECT_TRUE(Has(Save(p), win32::SystemErrorText(ERROR_ACCESS_DENIED)));
  EXPECT_TRUE(disk.files.empty());
}

// Another program holds the target open with read and write sharing: the move is refused,
// the complete temporary file is copied in place.
TEST_F(SaveOnFakeDisk, ATargetHeldOpenWithSharingIsWrittenInPlace) {
  const std::wstring p = L"C:\\q\\held.que";
  disk.heldWithSharing.insert(p);
  disk.files[p].bytes = "old bytes";
  EXPECT_EQ(Save(p), u"");
  EXPECT_EQ(disk.files[p].bytes, Saved());
  EXPECT_EQ(Names(), std::set<std::wstring>{p});

  // The in-place write fails: the temporary file stays, and the message says where it is.
  disk.fullDisk = p;
  disk.diskRoom = 80;
  const std::u16string error = Save(p);
  EXPECT_TRUE(Has(error, U16(p)));
  EXPECT_TRUE(Has(error, win32::SystemErrorText(ERROR_DISK_FULL)));
  const std::set<std::wstring> names = Names();
  ASSERT_EQ(names.size(), 2u);
  const std::wstring temp = *names.begin() == p ? *names.rbegin() : *names.begin();
  EXPECT_EQ(disk.files[temp].bytes, Saved());
  EXPECT_TRUE(Has(error, u"Вся очередь сохранена в файле \u00AB" + U16(temp) + u"\u00BB")) << std::string(error.begin(), error.end());
  EXPECT_EQ(disk.OpenHandles(), 0);
}

TEST_F(SaveOnFakeDisk, WhatTheUserSetOnTheFileSurvives) {
  const std::wstring hidden = L"C:\\q\\hidden.que";
  disk.files[hidden] = {"old", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
  EXPECT_EQ(Save(hidden), u"");
  EXPECT_EQ(disk.files[hidden].attributes, DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});

  const std::wstring link = L"C:\\q\\link.que", real = L"C:\\elsewhere\\real.que";
  disk.links[link] = real;
  disk.files[real].bytes = "old";
  EXPECT_EQ(Save(link), u"");
  EXPECT_EQ(disk.files[real].bytes, Saved());
  EXPECT_EQ(disk.links.count(link), 1u) << "the link stays a link";
  EXPECT_EQ(disk.files.count(link), 0u);
}

}  // namespace
}  // namespace mavek::test

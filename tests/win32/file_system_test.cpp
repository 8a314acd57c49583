// Queue files on a real disk under Windows: sharing, read-only files, and saves that never
// destroy the previous file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/queue/queue_file.h"
#include "core/record/record_io.h"
#include "platform/win32/file_system_win32.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, named by process id so that parallel runs do not meet, and
// removed again afterwards.
class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mavek-fs-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Windows refuses to delete a read-only file, so the attributes are reset before the folder is
    // removed.
    for (auto& e : fs::directory_iterator(dir)) SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(dir);
  }
  // wchar_t and char16_t are both 16 bits wide on Windows, so units are copied one for one; the
  // casts back to wchar_t in the tests rest on the same fact.
  std::u16string Path(const std::wstring& name) {
    auto w = (dir / name).wstring();
    return std::u16string(w.begin(), w.end());
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const std::u16string& p) {
    std::ifstream in(fs::path(std::wstring(p.begin(), p.end())), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::u16string& p, const std::string& bytes) {
    std::ofstream out(fs::path(std::wstring(p.begin(), p.end())), std::ios::binary);
    out << bytes;
  }
  // Two records of 80 bytes each, hence the 160 bytes that the tests expect after a save.
  static Queue TwoEvents() {
    Queue q;
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{1, 2, ecMove, 0, " A"}));
    q.Append(std::make_unique<TQueueEvent>(TQueueEvent{3, 4, ecPause, 1000, " B"}));
    return q;
  }
  static int Load(FileSystem& files, const std::u16string& p) {
    int n = 0;
    // The comma counts the event and then answers true, which accepts it.
    ReadQueueFile(files, p, [&](std::unique_ptr<TQueueEvent>) { return ++n, true; });
    return n;
  }
  fs::path dir;
  win32::Win32FileSystem files;
};

TEST_F(DiskFiles, ReadOnlyFileLoads) {
  auto p = Path(L"только чтение.que");
  WriteQueueFile(files, p, TwoEvents());
  // The attribute is set after the save, so that only the load meets a read-only file.
  ASSERT_TRUE(SetFileAttributesW(reinterpret_cast<const wchar_t*>(p.c_str()), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Load(files, p), 2);
}

TEST_F(DiskFiles, SaveReplacesAndLeavesNoTemporary) {
  auto p = Path(L"q.que");
  Write(p, std::string(800, 'x'));
  WriteQueueFile(files, p, TwoEvents());
  // 160 and not 800: nothing of the longer old content is left behind the new records.
  EXPECT_EQ(Read(p).size(), 160u);
  // The distance counts the folder's entries; a leftover temporary file would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(DiskFiles, FailedSaveKeepsTheOldFile) {
  // Another program holds the target without sharing: the replace fails.
  auto p = Path(L"held.que");
  Write(p, "old bytes");
  // A share mode of 0 denies other opens for as long as this handle lives.
  HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(p.c_str()), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_THROW(WriteQueueFile(files, p, TwoEvents()), IoError);
  // The handle must be closed before Read, whose own open it would deny as well.
  CloseHandle(held);
  EXPECT_EQ(Read(p), "old bytes");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Another program holds the target open with read and write sharing: Wine refuses to move
// over it (error 5), yet a plain write could, so the save goes through.
TEST_F(DiskFiles, TargetHeldOpenWithSharingSaves) {
  auto p = Path(L"shared.que");
  Write(p, std::string(800, 'x'));
  HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(p.c_str()), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_NO_THROW(WriteQueueFile(files, p, TwoEvents()));
  CloseHandle(held);
  EXPECT_EQ(Read(p).size(), 160u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The replace drops the hidden attribute under Wine; the save sets it again.
TEST_F(DiskFiles, HiddenAttributeSurvivesASave) {
  auto p = Path(L"hidden.que");
  Write(p, "old bytes");
  // Points into p's buffer, so p must not change while w is in use.
  const auto* w = reinterpret_cast<const wchar_t*>(p.c_str());
  ASSERT_TRUE(SetFileAttributesW(w, FILE_ATTRIBUTE_HIDDEN));
  WriteQueueFile(files, p, TwoEvents());
  EXPECT_EQ(Read(p).size(), 160u);
  EXPECT_TRUE(GetFileAttributesW(w) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(DiskFiles, MissingFileAndMissingFolderFailWithTheirName) {
  try {
    Load(files, Path(L"нет такого.que"));
    // Reached only when the load did not throw.
    FAIL();
  } catch (const IoError& e) {
    EXPECT_NE(e.text().find(u"нет такого.que"), std::u16string::npos);
  }
  EXPECT_THROW(WriteQueueFile(files, Path(L"нет папки\\q.que"), TwoEvents()), IoError);
}

TEST_F(DiskFiles, LoadedFileIsClosedAtOnce) {
  auto p = Path(L"bad.que");
  std::string bytes(240, '\0');
  // Three records of 80 bytes make 240; the third starts at 160 and its code lies 8 bytes in, at
  // 168.
  bytes[80 * 2 + 8] = ecFirstUnknown;  // the third record's code
  Write(p, bytes);
  int n = 0;
  // The code is tested first, so n counts accepted events only; the third answers false and n
  // stays 2.
  ReadQueueFile(files, p, [&](std::unique_ptr<TQueueEvent> e) { return IsKnownCode(e->EventCode) && ++n; });
  EXPECT_EQ(n, 2);
  // The deletion would fail if the reader still held the file open without delete sharing, so its
  // success shows that the file was closed.
  EXPECT_TRUE(DeleteFileW(reinterpret_cast<const wchar_t*>(p.c_str())));
}

}  // namespace
}  // namespace mavek

// The console program's conversions under Wine: every example queue to text through
// redirected standard output and back, exit statuses, and messages on standard error.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/kinds.h"
#include "window_testing.h"

namespace mavek {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path SourceDir() {
  if (const char* dir = std::getenv("MAVEK_SOURCE_DIR")) return dir;
  return test::BuildDir() / ".." / "..";
}

class ConsoleProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mavek-cli-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Each run writes files of its own: a file still held by the last run's ending process
  // would not be replaced.
  int Run(const std::wstring& args) {
    ++runs;
    out = dir / ("out" + std::to_string(runs));
    err = dir / ("err" + std::to_string(runs));
    return test::RunRedirected(L"\"" + test::MavekConsoleExe().wstring() + L"\" " + args, out, err);
  }
  static std::wstring Q(const fs::path& p) { return L"\"" + p.wstring() + L"\""; }
  fs::path dir, out, err;
  int runs = 0;
};

TEST_F(ConsoleProgram, EveryExampleExportsAndImportsToTheSameBytes) {
  for (const char* name : {"demo.que", "scroll.que", "select_copy_paste.que", "type_after_pause.que"}) {
    const fs::path que = SourceDir() / "examples" / name;
    ASSERT_EQ(Run(L"--export " + Q(que)), 0) << name << Slurp(err);
    const std::string text = Slurp(out);
    EXPECT_TRUE(text.starts_with("mavek-queue 1\n")) << text;
    EXPECT_EQ(Slurp(err), "");
    std::ofstream(dir / "in.txt", std::ios::binary) << text;
    ASSERT_EQ(Run(L"--import " + Q(dir / "in.txt") + L" " + Q(dir / "back.que")), 0) << name << Slurp(err);
    EXPECT_EQ(Slurp(dir / "back.que"), Slurp(que)) << name;
    ASSERT_EQ(Run(L"--export " + Q(que) + L" " + Q(dir / "file.txt")), 0);
    EXPECT_EQ(Slurp(dir / "file.txt"), text);
  }
}

TEST_F(ConsoleProgram, BadInputExitsWithTwoAndWritesNothing) {
  std::ofstream(dir / "bad.txt", std::ios::binary) << "mavek-queue 1\nclick left 1\n";
  EXPECT_EQ(Run(L"--import " + Q(dir / "bad.txt") + L" " + Q(dir / "bad.que")), 2);
  EXPECT_FALSE(fs::exists(dir / "bad.que"));
  EXPECT_EQ(Slurp(err), (dir / "bad.txt").string() + ":2:13: не хватает: координата Y\r\n");
  // Windows PowerShell 5.1's ">" writes UTF-16 with a byte-order mark.
  std::ofstream(dir / "ps.txt", std::ios::binary) << std::string("\xFF\xFEm\0a\0", 6);
  EXPECT_EQ(Run(L"--import " + Q(dir / "ps.txt") + L" " + Q(dir / "ps.que")), 2);
  EXPECT_NE(Slurp(err).find("UTF-16"), std::string::npos);
  EXPECT_EQ(Run(L"--no-such-option"), 2);
  EXPECT_EQ(Run(L"--export " + Q(dir / "missing.que")), 2);
  EXPECT_NE(Slurp(err), "");
  std::string refused(160, '\0');
  refused[80 + 8] = ecFirstUnknown;
  std::ofstream(dir / "refused.que", std::ios::binary) << refused;
  EXPECT_EQ(Run(L"--export " + Q(dir / "refused.que") + L" " + Q(dir / "refused.txt")), 2);
  EXPECT_FALSE(fs::exists(dir / "refused.txt"));
}

TEST_F(ConsoleProgram, HelpGoesToStandardOutputWithStatusZero) {
  EXPECT_EQ(Run(L"--help"), 0);
  EXPECT_NE(Slurp(out).find("--play"), std::string::npos);
}

}  // namespace
}  // namespace mavek

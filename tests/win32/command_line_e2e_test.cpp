// The console program's conversions under Wine: every example queue to text through
// redirected standard output and back, exit statuses, and messages on standard error.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line_run.h"
#include "core/record/kinds.h"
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
    ASSERT_EQ(Run(L"--export " + Q(que)), kExitDone) << name << Slurp(err);
    const std::string text = Slurp(out);
    EXPECT_TRUE(text.starts_with("mavek-queue 1\n")) << text;
    EXPECT_EQ(Slurp(err), "");
    std::ofstream(dir / "in.txt", std::ios::binary) << text;
    ASSERT_EQ(Run(L"--import " + Q(dir / "in.txt") + L" " + Q(dir / "back.que")), kExitDone) << name << Slurp(err);
    EXPECT_EQ(Slurp(dir / "back.que"), Slurp(que)) << name;
    ASSERT_EQ(Run(L"--export " + Q(que) + L" " + Q(dir / "file.txt")), kExitDone);
    EXPECT_EQ(Slurp(dir / "file.txt"), text);
  }
}

TEST_F(ConsoleProgram, BadInputExitsWithTwoAndWritesNothing) {
  std::ofstream(dir / "bad.txt", std::ios::binary) << "mavek-queue 1\nclick left 1\n";
  EXPECT_EQ(Run(L"--import " + Q(dir / "bad.txt") + L" " + Q(dir / "bad.que")), kExitBad);
  EXPECT_FALSE(fs::exists(dir / "bad.que"));
  EXPECT_EQ(Slurp(err), (dir / "bad.txt").string() + ":2:13: не хватает: координата Y\r\n");
  // Windows PowerShell 5.1's ">" writes UTF-16 with a byte-order mark.
  std::ofstream(dir / "ps.txt", std::ios::binary) << std::string("\xFF\xFEm\0a\0", 6);
  EXPECT_EQ(Run(L"--import " + Q(dir / "ps.txt") + L" " + Q(dir / "ps.que")), kExitBad);
  EXPECT_NE(Slurp(err).find("UTF-16"), std::string::npos);
  EXPECT_EQ(Run(L"--no-such-option"), kExitBad);
  EXPECT_EQ(Run(L"--export " + Q(dir / "missing.que")), kExitBad);
  EXPECT_NE(Slurp(err), "");
  std::string refused(160, '\0');
  refused[80 + 8] = ecFirstUnknown;
  std::ofstream(dir / "refused.que", std::ios::binary) << refused;
  EXPECT_EQ(Run(L"--export " + Q(dir / "refused.que") + L" " + Q(dir / "refused.txt")), kExitBad);
  EXPECT_FALSE(fs::exists(dir / "refused.txt"));
}

TEST_F(ConsoleProgram, HelpGoesToStandardOutputWithStatusZero) {
  EXPECT_EQ(Run(L"--help"), kExitDone);
  EXPECT_NE(Slurp(out).find("--play"), std::string::npos);
}

// Each program names itself in the hint behind a mistake. The console twin started bare
// gives its usage and status 2, and no window: one that appears ends the run, so that the
// test fails at once rather than when the wait runs out.
TEST_F(ConsoleProgram, EachProgramNamesItselfAndTheConsoleTwinStartedBareGivesItsUsage) {
  ++runs;
  err = dir / "window.err";
  EXPECT_EQ(test::RunRedirected(L"\"" + test::MavekExe().wstring() + L"\" --no-such-option", dir / "window.out", err),
            kExitBad);
  EXPECT_EQ(Slurp(err), "неизвестный параметр «--no-such-option»; справка: mavek.exe --help\r\n");
  EXPECT_EQ(Run(L"--no-such-option"), kExitBad);
  EXPECT_EQ(Slurp(err), "неизвестный параметр «--no-such-option»; справка: mavekc.exe --help\r\n");

  ++runs;
  out = dir / "bare.out";
  err = dir / "bare.err";
  const int status = test::RunRedirected(L"\"" + test::MavekConsoleExe().wstring() + L"\"", out, err, [](DWORD pid) {
    if (!test::HasVisibleWindow(pid)) return;
    if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
      TerminateProcess(p, 99);
      CloseHandle(p);
    }
  });
  EXPECT_EQ(status, kExitBad) << "99: it opened a window";
  EXPECT_EQ(Slurp(out), "");
  const std::string usage = Slurp(err);
  EXPECT_TRUE(usage.starts_with("Mavek: ")) << usage;
  EXPECT_NE(usage.find("\n  mavekc.exe --play "), std::string::npos) << usage;
  EXPECT_EQ(usage.find("  mavek.exe "), std::string::npos) << usage;
}

// Standard output into a pipe that its reader has closed: the text does not arrive, and the
// status says so, with a message on standard error.
TEST_F(ConsoleProgram, AClosedPipeOnStandardOutputExitsWithTwo) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, &sa, 0));
  CloseHandle(read);
  err = dir / "pipe.err";
  HANDLE e = CreateFileW(err.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write;
  si.hStdError = e;
  std::wstring command = L"\"" + test::MavekConsoleExe().wstring() + L"\" --help";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi));
  CloseHandle(write);
  CloseHandle(e);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(code, 2u);
  EXPECT_EQ(Slurp(err), "Не удалось записать в стандартный вывод: записано не всё\r\n");
}

// A report over the queue itself is refused under any name of the queue: its full path in
// another case, or a second link to the same file.
TEST_F(ConsoleProgram, AReportThatNamesTheQueueIsRefused) {
  const std::string queue = "mavek-queue 1\npause 0\n";
  std::ofstream(dir / "t.txt", std::ios::binary) << queue;
  std::wstring upper = (dir / "T.TXT").wstring();
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  const bool linked = CreateHardLinkW((dir / "link.txt").c_str(), (dir / "t.txt").c_str(), nullptr);
  std::vector<std::wstring> names{upper};
  if (linked) names.push_back((dir / "link.txt").wstring());
  for (const std::wstring& name : names) {
    EXPECT_EQ(Run(L"--play " + Q(dir / "t.txt") + L" --report \"" + name + L"\""), kExitBad);
    EXPECT_EQ(Slurp(dir / "t.txt"), queue);
    EXPECT_NE(Slurp(err).find("это сама очередь"), std::string::npos) << Slurp(err);
  }
  EXPECT_TRUE(linked) << "no hard link under this system: only the name in another case was tried";
  EXPECT_EQ(Run(L"--play " + Q(dir / "t.txt") + L" --report " + Q(dir / "r.tsv")), kExitDone);
  EXPECT_EQ(Slurp(dir / "t.txt"), queue);
}

}  // namespace
}  // namespace mavek

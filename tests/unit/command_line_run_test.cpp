// The command line for scripts: conversions, windowless playback, messages and exit statuses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/command_line_run.h"
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "core/encoding/utf8.h"
#include "support/command_line_fixture.h"
#include "support/memory_fs.h"
#include "support/recording_desktop.h"

namespace mavek::test {
namespace {

// Lays the encoded records end to end with no header, which is the whole content of a queue file,
// so an import's result can be compared with it directly. No events give an empty file.
std::vector<uint8_t> Records(std::initializer_list<TQueueEvent> events) {
  std::vector<uint8_t> out;
  for (const auto& e : events) {
    const RecordBytes r = EncodeRecord(e);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// Takes a view rather than a C string, so text with zero bytes inside survives when the caller
// gives its length.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string Str(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class CommandLineRunTest : public CommandLineFixture {};

// The import test compares whole records, captions included, so these captions must be the ones an
// import makes. The fourth field is the pause's length: 5 here is "pause 5" in the text form.
const TQueueEvent kClick{10, 20, ecLeftClick, 0, CatalogueEntry(ecLeftClick)};
const TQueueEvent kPause{0, 0, ecPause, 5, CatalogueEntry(ecPause)};

TEST(CommandLineOptions, OnlyADoubleDashThatNamesNoFile) {
  const auto none = [](const std::u16string&) { return false; };
  const auto all = [](const std::u16string&) { return true; };
  for (const ProgramIdentity& program : {kWindowProgram, kConsoleProgram}) {
    EXPECT_TRUE(IsOptionRun({u"--export", u"a.que"}, none, program));
    EXPECT_FALSE(IsOptionRun({u"--export", u"a.que"}, all, program));  // a file called "--export" plays as before
    EXPECT_FALSE(IsOptionRun({u"queue.que"}, none, program));
    EXPECT_FALSE(IsOptionRun({u"-x"}, none, program));
  }
  // Started bare, the window program opens its window; the console twin answers with its usage.
  EXPECT_FALSE(IsOptionRun({}, none, kWindowProgram));
  EXPECT_TRUE(IsOptionRun({}, none, kConsoleProgram));
  EXPECT_EQ(OpenArgument({u"--open", u"q.txt"}), u"q.txt");
  EXPECT_EQ(OpenArgument({u"--open"}), std::nullopt);
}

// The stop key first, then a step that could not be played, then a missing window.
TEST(CommandLineOptions, ExitStatusOfAPlayWhenSeveralEndingsApply) {
  struct Case {
    PlayOutcome outcome;
    int status;
  };
  // A failing row prints its three flags as digits in the order stopped, unplayable,
  // windowMissing: 011 is the row that expects kExitUnplayable.
  for (const Case& c : std::initializer_list<Case>{{{false, false, false}, kExitDone},
                                                   {{false, false, true}, kExitNoWindow},
                                                   {{false, true, true}, kExitUnplayable},
                                                   {{true, true, true}, kExitStopped},
                                                   {{true, false, false}, kExitStopped}})
    EXPECT_EQ(PlayExitStatus(c.outcome), c.status)
        << c.outcome.stopped << c.outcome.unplayable << c.outcome.windowMissing;
}

TEST_F(CommandLineRunTest, ExportToStandardOutputAndToAFile) {
  files.files[u"q.que"] = Records({kClick, kPause});
  EXPECT_EQ(Run({u"--export", u"q.que"}), kExitDone);
  EXPECT_EQ(console.out, "mavek-queue 1\nclick left 10 20\npause 5\n");
  EXPECT_EQ(Run({u"--export", u"q.que", u"q.txt"}), kExitDone);
  // console.out still holds the first run's text. The comparison therefore proves both that the
  // file has the same bytes and that exporting to a file prints nothing more.
  EXPECT_EQ(Str(files.files[u"q.txt"]), console.out);
  EXPECT_TRUE(console.err.empty());
}

// Record numbers in messages count from 1, so the second record is "запись 2". The good first
// record is not exported either: the target must not exist afterwards.
TEST_F(CommandLineRunTest, ExportRefusesAFileThatALoadStopsIn) {
  TQueueEvent bad = kClick;
  bad.EventCode = ecFirstUnknown;
  files.files[u"q.que"] = Records({kClick, bad});
  EXPECT_EQ(Run({u"--export", u"q.que", u"q.txt"}), kExitBad);
  EXPECT_EQ(files.files.count(u"q.txt"), 0u);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"q.que: запись 2: Неверное значение кода события (" + ToDecimal16(ecFirstUnknown) + u"); ничего не записано"}));
}

TEST_F(CommandLineRunTest, ExportNotesWhatItDoesNotKeepByteForByte) {
  auto bytes = Records({kClick});
  // One stray byte after a whole record is too short to be a record. It costs a note on standard
  // error, not the export, so the status stays kExitDone.
  bytes.push_back(1);
  files.files[u"q.que"] = bytes;
  EXPECT_EQ(Run({u"--export", u"q.que", u"q.txt"}), kExitDone);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"q.que: последние 1 байт файла короче записи и не читаются"}));
}

// A window's wait that any window would end: --export writes it with a note, --import
// refuses its text at the pattern, and --play stops before it with status 4.
TEST_F(CommandLineRunTest, AWaitForAnyWindowIsExportedWithANoteRefusedByImportAndNotPlayed) {
  TQueueEvent wait{0, 0, ecWaitWindow, 0, MakeCaption(ecWaitWindow, "*")};
  wait.Extra = {2, 0, 0};  // closes: it would never hold
  files.files[u"q.que"] = Records({kPause, wait, kPause});
  EXPECT_EQ(Run({u"--export", u"q.que", u"q.txt"}), kExitDone);
  EXPECT_EQ(Str(files.files[u"q.txt"]), "mavek-queue 1\npause 5\nwait-window closes 0 0 0 stay \"*\"\npause 5\n");
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"q.que: ожиданий окна с пустым шаблоном или шаблоном из одних "
                                                      u"«*»: 1 (первое — 2); текст их не прочтёт, а воспроизведение "
                                                      u"остановится перед ними"}));
  console.err.clear();
  EXPECT_EQ(Run({u"--import", u"q.txt", u"back.que"}), kExitBad);
  EXPECT_EQ(files.files.count(u"back.que"), 0u);
  EXPECT_EQ(console.err,
            (std::vector<std::u16string>{u"q.txt:3:31: шаблон не может быть пустым или состоять из одних «*»"}));
  console.err.clear();
  desktop.afterWait = [this] {  // a wait that went on would pass an hour of the clock: that ends the run otherwise
    if (desktop.nowUs > 3'600'000'000) throw std::runtime_error("still waiting");
  };
  EXPECT_EQ(Run({u"--play", u"q.que", u"--pause", u"0"}), kExitUnplayable);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"Шаг 2, проход 1: окно «*» не ждём: шаблон не может быть "
                                                      u"пустым или состоять из одних «*». Воспроизведение остановлено."}));
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"Sleep(5)", "Sleep(0)"}));
}

// An element's wait goes from text to file and back unchanged, and one whose limit passes
// stops a --play run with status 4 and the message that names the element.
TEST_F(CommandLineRunTest, AnElementsWaitConvertsBothWaysAndItsLimitStopsThePlayWithStatus4) {
  const std::string text =
      "mavek-queue 1\npause 5\nwait-element appears 1000 412 310 75 23 12 240 follow control \"Button\" 1001 "
      "\"Сохранить\" 2\nclick left 420 320\n";
  files.files[u"q.txt"] = Bytes(text);
  EXPECT_EQ(Run({u"--import", u"q.txt", u"q.que"}), kExitDone);
  EXPECT_EQ(files.files[u"q.que"].size(), 4u * kRecordSize) << "the step and one record of its data";
  EXPECT_EQ(Run({u"--export", u"q.que", u"back.txt"}), kExitDone);
  EXPECT_EQ(Str(files.files[u"back.txt"]), text);
  EXPECT_TRUE(console.err.empty());
  EXPECT_EQ(Run({u"--play", u"q.que", u"--pause", u"0"}), kExitUnplayable);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"Не дождались элемента «Сохранить» (Button, 1 с)"}));
  EXPECT_TRUE(desktop.OnlyCalls("mouse_event").empty());
}

TEST_F(CommandLineRunTest, ImportWritesTheRecordsOrNothing) {
  // A byte order mark and CRLF line ends are both accepted and leave no trace in the records. The
  // escape \xBF ends at 'm' because that is no hex digit; a letter from a to f there would be
  // taken into it.
  files.files[u"q.txt"] = Bytes("\xEF\xBB\xBFmavek-queue 1\r\nclick left 10 20\r\npause 5\r\n");
  EXPECT_EQ(Run({u"--import", u"q.txt", u"q.que"}), kExitDone);
  EXPECT_EQ(files.files[u"q.que"], Records({kClick, kPause}));
  files.files[u"bad.txt"] = Bytes("mavek-queue 1\npause x\n");
  EXPECT_EQ(Run({u"--import", u"bad.txt", u"bad.que"}), kExitBad);
  EXPECT_EQ(files.files.count(u"bad.que"), 0u);
  // The position is line and column, both from 1: "pause " fills columns 1 to 6 of the second
  // line, so x stands at 2:7.
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"bad.txt:2:7: ожидается длительность в миллисекундах, целое число, а не «x»"}));
}

// The records go out in blocks as they are made: every one arrives in order, and a bad line
// after some blocks have gone still leaves the target as it was.
TEST_F(CommandLineRunTest, ImportOfManyEventsKeepsEveryRecordAndALateBadLineWritesNothing) {
  std::string text = "mavek-queue 1\n";
  std::vector<uint8_t> expected;
  for (int i = 0; i < 2500; ++i) {
    text += "pause " + std::to_string(i) + "\n";
    const RecordBytes r = EncodeRecord(TQueueEvent{0, 0, ecPause, i, MakeCaption(ecPause, "")});
    expected.insert(expected.end(), r.begin(), r.end());
  }
  files.files[u"many.txt"] = Bytes(text);
  EXPECT_EQ(Run({u"--import", u"many.txt", u"many.que"}), kExitDone);
  EXPECT_EQ(files.files[u"many.que"], expected);

  files.files[u"late.txt"] = Bytes(text + "pause -\n");
  // The target exists beforehand, so this checks that a failed import keeps old contents, where
  // the test above checks that it creates no file.
  files.files[u"old.que"] = Records({kClick});
  EXPECT_EQ(Run({u"--import", u"late.txt", u"old.que"}), kExitBad);
  EXPECT_EQ(files.files[u"old.que"], Records({kClick}));
  EXPECT_EQ(console.err.back(), u"late.txt:2502:7: ожидается длительность в миллисекундах, целое число, а не «-»");
}

TEST_F(CommandLineRunTest, Utf16IsRefusedClearly) {
  // The length 6 is needed because of the zero bytes: without it the view would end at the first
  // one and hold 3 bytes.
  files.files[u"ps.txt"] = Bytes(std::string_view("\xFF\xFEm\0a\0", 6));
  EXPECT_EQ(Run({u"--import", u"ps.txt", u"q.que"}), kExitBad);
  ASSERT_EQ(console.err.size(), 1u);
  EXPECT_TRUE(console.err[0].starts_with(u"ps.txt:1:1: файл в кодировке UTF-16")) << Utf16ToUtf8(console.err[0]);
}

TEST_F(CommandLineRunTest, BadArgumentsAndUnreadableFilesExitWithTwo) {
  const std::vector<std::vector<std::u16string>> cases = {
      {u"--nothing"},         {u"--export"},          {u"--import", u"a.txt"},
      {u"--play"},            {u"--play", u"a.que", u"--repeat"}, {u"--play", u"a.que", u"--pause", u"x"},
      {u"--play", u"a.que", u"--loud"}, {u"--help", u"x"},  {u"--export", u"missing.que"},
      {u"--open"},
      // A queue played no times, as the window's field refuses it; an option given twice.
      {u"--play", u"a.que", u"--repeat", u"0"}, {u"--play", u"a.que", u"--repeat", u"-5"},
      {u"--play", u"a.que", u"--pause", u"1", u"--pause", u"2"},
      {u"--play", u"a.que", u"--report", u"r.tsv", u"--report", u"s.tsv"},
  };
  for (const auto& args : cases) {
    // Cleared for each case, so the count below means exactly one message per run, neither silence
    // nor a second complaint.
    console.err.clear();
    EXPECT_EQ(Run(args), kExitBad) << Utf16ToUtf8(args[0]);
    EXPECT_EQ(console.err.size(), 1u) << Utf16ToUtf8(args[0]);
  }
  EXPECT_TRUE(desktop.calls.empty());
}

// What each check says, word for word, behind its hint.
TEST_F(CommandLineRunTest, EachMistakeIsNamedInItsOwnWords) {
  struct Case {
    std::vector<std::u16string> args;
    std::u16string said;
  };
  const Case cases[] = {
      {{u"--nothing"}, u"неизвестный параметр «--nothing»"},
      {{u"--open"}, u"--open ждёт один файл очереди"},
      {{u"--open", u"a.que", u"b.que"}, u"--open ждёт один файл очереди"},
      {{u"--export"}, u"--export ждёт файл очереди и, если нужно, имя текста"},
      {{u"--export", u"a", u"b", u"c"}, u"--export ждёт файл очереди и, если нужно, имя текста"},
      {{u"--import", u"a.txt"}, u"--import ждёт текст очереди и имя файла очереди"},
      {{u"--import", u"a.txt", u"b.que", u"c"}, u"--import ждёт текст очереди и имя файла очереди"},
      {{u"--play"}, u"--play ждёт файл очереди"},
      {{u"--help", u"x"}, u"--help не ждёт аргументов"},
      {{u"--play", u"a.que", u"--loud"}, u"неизвестный аргумент «--loud»"},
      {{u"--play", u"a.que", u"--loud", u"1"}, u"неизвестный аргумент «--loud»"},
      {{u"--play", u"a.que", u"--repeat"}, u"--repeat ждёт число или forever"},
      {{u"--play", u"a.que", u"--pause"}, u"--pause ждёт число"},
      {{u"--play", u"a.que", u"--speed"}, u"--speed ждёт число"},
      {{u"--play", u"a.que", u"--report"}, u"--report ждёт имя файла отчёта"},
      {{u"--play", u"a.que", u"--repeat", u"x"}, u"--repeat: «x» - не целое число от -2147483648 до 2147483647"},
      {{u"--play", u"a.que", u"--repeat", u"0"}, u"--repeat: «0» - число повторов от 1"},
      {{u"--play", u"a.que", u"--pause", u"2147483648"},
       u"--pause: «2147483648» - не целое число от -2147483648 до 2147483647"},
      {{u"--play", u"a.que", u"--speed", u"11"}, u"--speed: «11» - не число от 0.1 до 10 (десятичная точка - «.»)"},
      {{u"--play", u"a.que", u"--pause", u"1", u"--pause"}, u"--pause задан дважды"},
      {{u"--play", u"a.que", u"--speed", u"2", u"--speed", u"x"}, u"--speed задан дважды"},
      // Every value is read before the report is held against the queue.
      {{u"--play", u"a.que", u"--report", u"a.que", u"--repeat", u"0"}, u"--repeat: «0» - число повторов от 1"},
      {{u"--play", u"a.que", u"--report", u"A.QUE", u"--repeat", u"2"}, u"--report: «A.QUE» - это сама очередь"},
  };
  files.files[u"a.que"] = Records({kPause});
  for (const Case& c : cases) {
    console.err.clear();
    EXPECT_EQ(Run(c.args), kExitBad) << Utf16ToUtf8(c.said);
    EXPECT_EQ(console.err, (std::vector<std::u16string>{c.said + u"; справка: mavek.exe --help"}));
  }
  EXPECT_TRUE(desktop.calls.empty());
}

// The README quotes the usage as the console twin prints it, so that the two say the same.
TEST_F(CommandLineRunTest, TheReadmeQuotesTheUsageAsTheConsoleTwinPrintsIt) {
  program = kConsoleProgram;
  ASSERT_EQ(Run({u"--help"}), kExitDone);
  std::string quoted;
  for (size_t at = 0; at < console.out.size();) {
    const size_t end = console.out.find('\n', at);
    const std::string line = console.out.substr(at, end - at);
    quoted += (line.empty() ? "" : "    " + line) + "\n";
    at = end + 1;
  }
  std::ifstream in(std::string(MAVEK_EXAMPLES_DIR) + "/../README.md", std::ios::binary);
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(readme.empty());
  EXPECT_NE(readme.find(":\n\n" + quoted + "\n"), std::string::npos) << "README.md should quote:\n" << quoted;
}

TEST_F(CommandLineRunTest, HelpListsEveryOptionAndExitStatus) {
  EXPECT_EQ(Run({u"--help"}), kExitDone);
  // The spaces around 3 and 4 look for the exit statuses as separate columns, so the digits inside
  // other text do not count.
  for (const char* s : {"--open", "--export", "--import", "--play", "--repeat", "--pause", "--speed", "--report", "mavekc.exe",
                        "  3  ", "  4  "})
    EXPECT_NE(console.out.find(s), std::string::npos) << s;
}

// The usage's lines and the hint behind every bad argument name the program that runs, never
// its twin.
TEST_F(CommandLineRunTest, EachProgramNamesItselfInItsUsageAndHints) {
  struct Case {
    ProgramIdentity program;
    std::string exe, twin;
  };
  for (const Case& c : {Case{kWindowProgram, "mavek.exe", "mavekc.exe"}, Case{kConsoleProgram, "mavekc.exe", "mavek.exe"}}) {
    program = c.program;
    console.out.clear();
    console.err.clear();
    EXPECT_EQ(Run({u"--help"}), kExitDone);
    int own = 0;
    for (size_t at = 0; at < console.out.size();) {
      const size_t end = console.out.find('\n', at);
      const std::string line = console.out.substr(at, end - at);
      own += line.starts_with("  " + c.exe + " ");
      EXPECT_FALSE(line.starts_with("  " + c.twin)) << line;
      at = end + 1;
    }
    EXPECT_EQ(own, 6) << c.exe;  // the queue file, --open, --export, --import, --play, --help
    EXPECT_EQ(Run({u"--export"}), kExitBad);
    EXPECT_EQ(Run({u"--nothing"}), kExitBad);
    ASSERT_EQ(console.err.size(), 2u);
    for (const std::u16string& hint : console.err)
      EXPECT_TRUE(hint.ends_with(u"; справка: " + Utf8ToUtf16(c.exe) + u" --help")) << Utf16ToUtf8(hint);
  }
}

// The console twin started without arguments opens no window: its usage goes to standard
// error, as a mistake's message does, with the status of bad arguments.
TEST_F(CommandLineRunTest, TheConsoleTwinStartedBareGivesItsUsageAndStatusTwo) {
  program = kConsoleProgram;
  EXPECT_EQ(Run({u"--help"}), kExitDone);
  const std::string help = console.out;
  console.out.clear();
  EXPECT_EQ(Run({}), kExitBad);
  EXPECT_EQ(console.out, "");
  ASSERT_EQ(console.err.size(), 1u);
  EXPECT_EQ(Utf16ToUtf8(console.err[0]) + "\n", help);
  EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(CommandLineRunTest, PlayRunsTheQueueWithTheGivenRepeatAndPause) {
  files.files[u"q.txt"] = Bytes("mavek-queue 1\npause 5\n");
  EXPECT_EQ(Run({u"--play", u"q.txt", u"--repeat", u"2", u"--pause", u"7"}), kExitDone);
  // The pause given with --pause follows every event, the last one of a pass included, so each
  // pass gives 5 and then 7.
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"Sleep(5)", "Sleep(7)", "Sleep(5)", "Sleep(7)"}));
}

// Also where a window has the stored title only as a pattern would read it, where the
// stored title is empty, and where the caption does not begin with the catalogue's entry.
TEST_F(CommandLineRunTest, AMissingWindowIsReportedOnStandardErrorAndTheRunGoesOn) {
  desktop.windows = {{21, ""}, {11, "21.txt - Notepad"}};
  for (const std::string& caption : {MakeCaption(ecCloseApp, "x"), MakeCaption(ecCloseApp, "*1.txt - Notepad"),
                                     MakeCaption(ecCloseApp, ""), std::string("21.txt - Notepad")}) {
    console.err.clear();
    desktop.calls.clear();
    for (int32_t handle : {77, 21, 11}) {
      files.files[u"q.que"] = Records({{0, 0, ecCloseApp, handle, caption}, kPause});
      EXPECT_EQ(Run({u"--play", u"q.que", u"--pause", u"0"}), kExitNoWindow) << caption << " " << handle;
    }
    EXPECT_EQ(console.err, (std::vector<std::u16string>{u"Не найдено окно [77]", u"Не найдено окно [21]",
                                                        u"Не найдено окно [11]"}))
        << caption;
    EXPECT_TRUE(desktop.OnlyCalls("SendMessageA").empty()) << caption;
    EXPECT_EQ(desktop.calls.back(), "Sleep(0)");
  }
}

TEST_F(CommandLineRunTest, ARefusedRecordAndAnEmptyQueueAreMessagesNotDialogs) {
  TQueueEvent bad = kPause;
  bad.EventCode = 200;
  // Loading stops at the bad record, so only the first pause plays: 5 for itself and 100 as the
  // default pause after it. The third record is valid but never reached. Unlike an export, a play
  // keeps what was read and ends with kExitDone.
  files.files[u"q.que"] = Records({kPause, bad, kPause});
  EXPECT_EQ(Run({u"--play", u"q.que"}), kExitDone);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"q.que: Неверное значение кода события"}));
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"Sleep(5)", "Sleep(100)"}));
  console.err.clear();
  files.files[u"empty.que"] = {};
  EXPECT_EQ(Run({u"--play", u"empty.que"}), kExitDone);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"Список пуст."}));
}

TEST_F(CommandLineRunTest, TheReportHasALinePerEventAndASummary) {
  // With the default pause of 100 ms after each event, the click at 0 puts the pause at 100000.
  // Its 500 ms and another 100 ms bring the second pass to 700000, and its pause to 800000. Two
  // events in two passes make the 4 of the summary.
  files.files[u"q.txt"] = Bytes("mavek-queue 1\nclick left 1 2\npause 500\n");
  EXPECT_EQ(Run({u"--play", u"q.txt", u"--repeat", u"2", u"--report", u"r.tsv"}), kExitDone);
  // The recording desktop's clock moves only by its waits, so nothing is late.
  EXPECT_EQ(Str(files.files[u"r.tsv"]),
            "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us\n"
            "1\t1\tclick left\t0\t0\t0\n"
            "1\t2\tpause\t100000\t100000\t0\n"
            "2\t1\tclick left\t700000\t700000\t0\n"
            "2\t2\tpause\t800000\t800000\t0\n"
            "# events\t4\n"
            "# worst_late_us\t0\n"
            "# median_late_us\t0\n"
            "# late_over_1ms\t0\n");
}

// A report over the queue itself would destroy it: refused before anything plays, under
// any spelling of the queue's name.
TEST_F(CommandLineRunTest, AReportThatNamesTheQueueIsRefusedBeforePlaying) {
  files.files[u"t.txt"] = Bytes("mavek-queue 1\npause 5\n");
  // A copy taken before the runs, so that a change to the stored file cannot change the
  // expectation too.
  const std::vector<uint8_t> queue = files.files[u"t.txt"];
  // The second spelling is not a key in the files map, so looking the name up would miss it; it
  // takes the file system's SameFile to match the two. The message repeats the name as it was
  // typed.
  for (const char16_t* report : {u"t.txt", u"T.TXT"}) {
    console.err.clear();
    EXPECT_EQ(Run({u"--play", u"t.txt", u"--report", report}), kExitBad);
    EXPECT_EQ(files.files[u"t.txt"], queue);
    EXPECT_EQ(console.err, (std::vector<std::u16string>{u"--report: «" + std::u16string(report) +
                                                        u"» - это сама очередь; справка: mavek.exe --help"}));
  }
  EXPECT_TRUE(desktop.calls.empty());
}

// An empty queue still answers --report, so that an old report is not taken for this run's.
TEST_F(CommandLineRunTest, AnEmptyQueueWritesTheReportOfAnEmptyRun) {
  files.files[u"empty.que"] = {};
  // An old report is put there first, so the check below fails if the run leaves it alone or adds
  // to it.
  files.files[u"r.tsv"] = Bytes("an old report\n");
  EXPECT_EQ(Run({u"--play", u"empty.que", u"--report", u"r.tsv"}), kExitDone);
  EXPECT_EQ(console.err, (std::vector<std::u16string>{u"Список пуст."}));
  EXPECT_EQ(Str(files.files[u"r.tsv"]),
            "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us\n"
            "# events\t0\n"
            "# worst_late_us\t0\n"
            "# median_late_us\t0\n"
            "# late_over_1ms\t0\n");
}

// Output that does not arrive whole is a failure, said on standard error.
TEST_F(CommandLineRunTest, AFailedWriteToStandardOutputExitsWithTwo) {
  files.files[u"q.que"] = Records({kClick});
  console.failOut = true;
  // Both ways of printing are tried, the exported queue and the help text, and must end in the
  // same message and status.
  for (const std::vector<std::u16string>& args : {std::vector<std::u16string>{u"--export", u"q.que"}, {u"--help"}}) {
    console.err.clear();
    EXPECT_EQ(Run(args), kExitBad) << Utf16ToUtf8(args[0]);
    EXPECT_EQ(console.err, (std::vector<std::u16string>{u"Не удалось записать в стандартный вывод: записано не всё"}));
  }
}

// Byte 0x98 types nothing and playback waits nothing after it; the plan counts the same.
TEST_F(CommandLineRunTest, TheReportPlansOnlyTheWaitsOfCharactersTyped) {
  // The doubled backslashes put the text \x98 in the file, and the queue's text form turns it into
  // the byte.
  files.files[u"q.txt"] = Bytes("mavek-queue 1\ntype \"\\x98a\\x98\\x98\"\npause 0\n");
  EXPECT_EQ(Run({u"--play", u"q.txt", u"--pause", u"100", u"--report", u"r.tsv"}), kExitDone);
  // The filter drops the key calls that typing logs. The waits are 100 after the one character
  // typed, 100 after the event, 0 for the pause itself and 100 after it.
  EXPECT_EQ(desktop.OnlyCalls("Sleep"), (std::vector<std::string>{"Sleep(100)", "Sleep(100)", "Sleep(0)", "Sleep(100)"}));
  // The second event is planned at 200000: 100 ms for the character and 100 ms after the event.
  // Counting all four bytes would give 500000 and make the event look early.
  EXPECT_EQ(Str(files.files[u"r.tsv"]),
            "pass\tindex\tkind\tplanned_us\tstarted_us\tlate_us\n"
            "1\t1\ttype\t0\t0\t0\n"
            "1\t2\tpause\t200000\t200000\t0\n"
            "# events\t2\n"
            "# worst_late_us\t0\n"
            "# median_late_us\t0\n"
            "# late_over_1ms\t0\n");
}

}  // namespace
}  // namespace mavek::test

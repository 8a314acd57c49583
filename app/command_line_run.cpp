#include "app/command_line_run.h"

#include <algorithm>

#include "app/play_options.h"
#include "app/timing_report.h"
#include "core/encoding/decimal.h"
#include "core/errors.h"
#include "core/text/queue_convert.h"
#include "core/queue/queue_file.h"
#include "core/text/queue_load.h"
#include "core/text/queue_text.h"
#include "core/encoding/utf8.h"
#include "playback/engine.h"
#include "playback/stop_picture.h"

namespace mavek {
namespace {

// A message of the program's own without the line feed and return that start it in a dialog.
std::u16string Plain(const std::u16string& text) {
  // The order is line feed first: "\n\rText" becomes "Text", while a text that starts with the
  // usual "\r\n" is returned unchanged.
  return text.starts_with(u"\n\r") ? text.substr(2) : text;
}

// A text that does not all arrive (a full disk, a pipe closed early) is a failure, said where
// standard error still takes it.
int ToStandardOutput(Console& console, std::string_view text) {
  if (console.Out(text)) return kExitDone;
  console.Err(u"Не удалось записать в стандартный вывод: записано не всё");
  return kExitBad;
}

// The queue of a .que or text file; a load stops at a refused record as in the window.
// False when a text does not parse.
bool LoadForPlay(FileSystem& fs, Console& console, const std::u16string& path, Queue& queue) {
  struct Sink : QueueLoadSink {
    Console& console;
    const std::u16string& path;
    Queue& queue;
    // Only TextError clears this. A refused record is reported but leaves it true, so Play goes on
    // with the records appended before it.
    bool parsed = true;
    Sink(Console& c, const std::u16string& p, Queue& q) : console(c), path(p), queue(q) {}
    void TextError(const std::u16string& message) override {
      console.Err(message);
      parsed = false;
    }
    bool Add(std::unique_ptr<TQueueEvent> e) override {
      queue.Append(std::move(e));
      return true;
    }
    void Refuse(std::unique_ptr<TQueueEvent>) override { console.Err(path + u": " + kUnknownCodeText); }
  } sink(console, path, queue);
  LoadQueueByName(fs, path, sink);
  return sink.parsed;
}

// Playback's messages go to standard error; a window event that finds no window is remembered.
class ConsolePlaybackReport : public PlaybackReport {
 public:
  ConsolePlaybackReport(Console& console, TimingReport* timing) : console_(console), timing_(timing) {}
  void EventStarting(const PlaybackStep& step, const TQueueEvent& event) override {
    if (timing_) timing_->Add(step, event);
  }
  void ShowMessage(const std::u16string& text, MessageKind kind) override {
    console_.Err(Plain(text));
    if (kind == mkError) outcome.windowMissing = true;  // the one error message playback goes on after
  }
  void Waiting(const PlaybackStep&, const TQueueEvent&, int64_t) override {}  // the console shows no progress
  void StepUnplayable(const PlaybackStep& step, const std::u16string& text) override {
    console_.Err(Plain(text));
    outcome.unplayable = true;
    unplayableText = Plain(text);
    if (timing_) timing_->MarkUnplayable(step);
  }
  PlayOutcome outcome;
  std::u16string unplayableText;

 private:
  Console& console_;
  TimingReport* timing_;
};

int Export(const std::vector<std::u16string>& a, CommandLineServices& s) {
  const std::u16string& in = a[1];
  const std::string bytes = ReadWholeFile(s.files, in);
  std::string text;
  if (IsTextQueueName(in)) {
    std::string records;
    if (const auto error = QueueTextToBytes(bytes, records)) {
      s.console.Err(FormatTextError(in, *error));
      return kExitBad;
    }
    text = QueueBytesToText(records).text;
  } else {
    QueueFileText out = QueueBytesToText(bytes);
    if (out.refusedRecord >= 0) {
      s.console.Err(in + u": запись " + ToDecimal16(out.refusedRecord) + u": " + kUnknownCodeText + u" (" +
                    ToDecimal16(out.refusedCode) + u"); ничего не записано");
      return kExitBad;
    }
    for (const std::u16string& note : out.notes) s.console.Err(in + u": " + note);
    text = std::move(out.text);
  }
  if (a.size() == 3) {
    WriteWholeFile(s.files, a[2], text);
    return kExitDone;
  }
  return ToStandardOutput(s.console, text);
}

int Import(const std::vector<std::u16string>& a, CommandLineServices& s) {
  const std::string text = ReadWholeFile(s.files, a[1]);
  // The records go out as they are made; a bad line leaves the replacing file uncommitted,
  // so the target stays as it was.
  const auto out = s.files.CreateReplacing(a[2]);
  if (const auto error = QueueTextToRecords(text, [&](std::string_view block) { out->Write(block.data(), block.size()); })) {
    s.console.Err(FormatTextError(a[1], *error));
    return kExitBad;
  }
  out->Commit();
  return kExitDone;
}

int Play(const std::vector<std::u16string>& a, CommandLineServices& s) {
  const PlayRequest request = ReadPlayOptions(a, 2, a[1], s.files);
  const std::optional<std::u16string>& reportPath = request.reportPath;
  Queue queue;
  if (!LoadForPlay(s.files, s.console, a[1], queue)) return kExitBad;
  TimingReport timing;
  if (queue.Empty()) {
    s.console.Err(u"Список пуст.");
    if (reportPath) WriteWholeFile(s.files, *reportPath, timing.Text());  // no old report stays to mislead
    return kExitDone;
  }
  ConsolePlaybackReport report(s.console, reportPath ? &timing : nullptr);
  StopPicture picture(s.desktop, s.desktop);
  PlaybackContext ctx{queue, request.settings, s.desktop, report, s.guard};
  if (reportPath && s.pictures) ctx.witness = &picture;  // a report's run that stops leaves the screen as it was
  {
    GuardScope guard(s.guard);  // ended before the report is written
    report.outcome.stopped = PlayQueue(ctx);
  }
  if (picture.Captured()) {
    StopSummary stop{picture.code(), report.unplayableText, picture.frontTitle(), picture.frontClass(), {}};
    const std::u16string path = StopPictureBeside(*reportPath);
    if (std::u16string why; picture.Write(*s.pictures, s.files, path, why)) stop.picture = path;
    else s.console.Err(why);  // the run's status stays what it was
    timing.DescribeStop(std::move(stop));
  }
  if (reportPath) WriteWholeFile(s.files, *reportPath, timing.Text());
  return PlayExitStatus(report.outcome);
}

int Help(const std::vector<std::u16string>& a, CommandLineServices& s);

// A way of starting the program: its word, its line of the usage and how many arguments it takes.
struct Command {
  std::u16string_view word;        // empty: the plain run of a queue file
  std::u16string_view arguments;   // the usage's words behind it
  std::u16string_view meaning;     // the usage's line; '\n' goes on beneath it
  size_t least, most;              // how many arguments follow the word
  std::u16string_view wrongCount;  // said behind the word when they are not that many
  int (*run)(const std::vector<std::u16string>& args, CommandLineServices& s);  // null: the window's
  bool playOptions;                // a play's options (play_options.h) may follow beyond `most`
};

constexpr Command kCommands[] = {
    {u"", u"ОЧЕРЕДЬ.que", u"загрузить и воспроизвести очередь, затем показать окно (как всегда)", 1, 1, u"", nullptr,
     false},
    {u"--open", u"ФАЙЛ", u"показать очередь (.que или текст .txt) в окне, не воспроизводя её", 1, 1,
     u"ждёт один файл очереди", nullptr, false},
    {u"--export", u"ОЧЕРЕДЬ.que [ТЕКСТ.txt]", u"записать текст очереди; без второго имени - в стандартный вывод", 1, 2,
     u"ждёт файл очереди и, если нужно, имя текста", Export, false},
    {u"--import", u"ТЕКСТ.txt ОЧЕРЕДЬ.que",
     u"записать файл очереди по тексту (UTF-8, с меткой порядка байтов или без, CRLF или LF)", 2, 2,
     u"ждёт текст очереди и имя файла очереди", Import, false},
    {u"--play", u"ФАЙЛ", u"воспроизвести очередь (.que или .txt) без окна", 1, 1, u"ждёт файл очереди", Play, true},
    {u"--help", u"", u"эта справка", 0, 0, u"не ждёт аргументов", Help, false},
};

struct ExitStatusMeaning {
  ExitStatus status;
  std::u16string_view meaning;
};
constexpr ExitStatusMeaning kExitStatuses[] = {
    {kExitDone, u"воспроизведено или преобразовано"},
    {kExitStopped, u"остановлено клавишей остановки"},
    {kExitBad, u"неверные аргументы, или файл не читается, не разбирается или не записывается"},
    {kExitNoWindow, u"воспроизведено до конца, но окно оконного действия не найдено"},
    {kExitUnplayable, u"остановлено перед шагом, который нельзя воспроизвести (сообщение называет шаг)"},
};
static_assert(std::size(kExitStatuses) == kExitUnplayable + 1, "every status has its meaning");

const Command* FindCommand(std::u16string_view word) {
  for (const Command& c : kCommands)
    if (!c.word.empty() && c.word == word) return &c;
  return nullptr;
}

// Whether the arguments behind the command's word are as many as it takes.
bool CountFits(const Command& c, size_t given) { return given >= c.least && (c.playOptions || given <= c.most); }

// Text lines, each begun at `indent` columns.
void AddLines(std::u16string& out, std::u16string_view text, size_t indent) {
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(u'\n', at), text.size());
    out.append(indent, u' ').append(text.substr(at, end - at)).push_back(u'\n');
    at = end + 1;
  }
}

void AddWord(std::u16string& line, std::u16string_view word) {
  if (word.empty()) return;
  if (!line.empty()) line.push_back(u' ');
  line.append(word);
}

// The usage, naming the program that runs.
std::u16string Usage(std::u16string_view exe) {
  std::u16string out = u"Mavek: очереди действий мыши и клавиатуры.\n\n";
  size_t column = 0;
  for (const PlayOption& o : PlayOptions()) column = std::max(column, o.word.size() + 1 + o.value.size() + 2);
  for (const Command& c : kCommands) {
    std::u16string line(exe);
    AddWord(line, c.word);
    AddWord(line, c.arguments);
    if (c.playOptions)
      for (const PlayOption& o : PlayOptions())
        AddWord(line, u"[" + std::u16string(o.word) + u" " + std::u16string(o.value) + u"]");
    AddLines(out, line, 2);
    AddLines(out, c.meaning, 6);
    if (!c.playOptions) continue;
    for (const PlayOption& o : PlayOptions()) {
      std::u16string meaning(o.meaning);
      if (!o.byDefault.empty()) meaning += u" (по умолчанию " + std::u16string(o.byDefault) + u")";
      std::u16string head = std::u16string(o.word) + u" " + std::u16string(o.value);
      head.resize(column, u' ');
      const size_t firstEnd = std::min(meaning.find(u'\n'), meaning.size());
      AddLines(out, head + meaning.substr(0, firstEnd), 8);
      if (firstEnd < meaning.size()) AddLines(out, std::u16string_view(meaning).substr(firstEnd + 1), 8 + column);
    }
  }
  out += u"\nСообщения идут в стандартный поток ошибок, окна сообщений не показываются.\nКоды завершения:\n";
  for (const ExitStatusMeaning& e : kExitStatuses)
    AddLines(out, ToDecimal16(e.status) + u"  " + std::u16string(e.meaning), 2);
  out += u"Из нескольких подходящих кодов берётся первый в порядке 1, 4, 3.\n"
         u"Сценарии и планировщики запускают mavekc.exe: он ждёт конца работы и передаёт код завершения.\n";
  return out;
}

int Help(const std::vector<std::u16string>&, CommandLineServices& s) {
  return ToStandardOutput(s.console, Utf16ToUtf8(Usage(s.program.exe)));
}

}  // namespace

int PlayExitStatus(const PlayOutcome& outcome) {
  // The order of the tests is the precedence: with both `unplayable` and `windowMissing` set the
  // status is 4, not 3.
  if (outcome.stopped) return kExitStopped;
  if (outcome.unplayable) return kExitUnplayable;
  return outcome.windowMissing ? kExitNoWindow : kExitDone;
}

bool IsOptionRun(const std::vector<std::u16string>& args, const std::function<bool(const std::u16string&)>& fileExists,
                 const ProgramIdentity& program) {
  if (args.empty()) return program.console;
  return args[0].starts_with(u"--") && !fileExists(args[0]);
}

std::optional<std::u16string> OpenArgument(const std::vector<std::u16string>& args) {
  if (args.empty()) return std::nullopt;
  const Command* c = FindCommand(args[0]);
  if (c && !c->run && CountFits(*c, args.size() - 1)) return args[1];
  return std::nullopt;
}

int RunOptions(const std::vector<std::u16string>& a, CommandLineServices& s) {
  try {
    if (a.empty()) {
      std::u16string usage = Usage(s.program.exe);
      usage.pop_back();  // the console ends the message's line
      s.console.Err(usage);
      return kExitBad;
    }
    const Command* c = FindCommand(a[0]);
    if (!c) throw BadArguments{u"неизвестный параметр «" + a[0] + u"»"};
    // The window's command reaches here only with a wrong count.
    if (!c->run || !CountFits(*c, a.size() - 1)) throw BadArguments{a[0] + u" " + std::u16string(c->wrongCount)};
    return c->run(a, s);
  } catch (const BadArguments& bad) {
    s.console.Err(bad.what + u"; справка: " + std::u16string(s.program.exe) + u" --help");
    return kExitBad;
  } catch (const std::exception& e) {
    s.console.Err(ErrorText(e));  // a file that cannot be read or written
    return kExitBad;
  }
}

}  // namespace mavek

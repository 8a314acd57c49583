#include "app/command_line_run.h"

#include <algorithm>

#include "app/timing_report.h"
#include "ui/program_values.h"
#include "core/decimal.h"
#include "core/errors.h"
#include "core/int_convert.h"
#include "core/queue_convert.h"
#include "core/queue_file.h"
#include "core/queue_load.h"
#include "core/queue_text.h"
#include "core/utf8.h"
#include "playback/engine.h"

namespace mavek {
namespace {

// The help, naming the program that runs.
std::u16string Help(std::u16string_view exe) {
  const std::u16string me = u"  " + std::u16string(exe);
  return u"Mavek: очереди действий мыши и клавиатуры.\n"
         u"\n" +
         me + u" ОЧЕРЕДЬ.que\n"
         u"      загрузить и воспроизвести очередь, затем показать окно (как всегда)\n" +
         me + u" --open ФАЙЛ\n"
         u"      показать очередь (.que или текст .txt) в окне, не воспроизводя её\n" +
         me + u" --export ОЧЕРЕДЬ.que [ТЕКСТ.txt]\n"
         u"      записать текст очереди; без второго имени - в стандартный вывод\n" +
         me + u" --import ТЕКСТ.txt ОЧЕРЕДЬ.que\n"
         u"      записать файл очереди по тексту (UTF-8, с меткой порядка байтов или без, CRLF или LF)\n" +
         me + u" --play ФАЙЛ [--repeat N] [--pause МС] [--speed К] [--report ОТЧЁТ.tsv]\n"
         u"      воспроизвести очередь (.que или .txt) без окна: N раз (1), с паузой МС после каждого\n"
         u"      события (100), в К раз быстрее (от 0.1 до 10, через точку; 1): все ожидания делятся\n"
         u"      на К; отчёт - по строке на событие: проход, номер, действие, плановое и\n"
         u"      фактическое начало и опоздание в микросекундах, в конце итог\n" +
         me + u" --help\n"
         u"      эта справка\n"
         u"\n"
         u"Сообщения идут в стандартный поток ошибок, окна сообщений не показываются.\n"
         u"Коды завершения:\n"
         u"  0  воспроизведено или преобразовано\n"
         u"  1  остановлено клавишей остановки\n"
         u"  2  неверные аргументы, или файл не читается, не разбирается или не записывается\n"
         u"  3  воспроизведено до конца, но окно оконного действия не найдено\n"
         u"  4  остановлено перед шагом, который нельзя воспроизвести (сообщение называет шаг)\n"
         u"Сценарии и планировщики запускают mavekc.exe: он ждёт конца работы и передаёт код завершения.\n";
}

// A message of the program's own without the line feed and return that start it in a dialog.
std::u16string Plain(const std::u16string& text) {
  return text.starts_with(u"\n\r") ? text.substr(2) : text;
}

struct BadArguments {
  std::u16string what;
};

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
    if (timing_) timing_->MarkUnplayable(step);
  }
  PlayOutcome outcome;

 private:
  Console& console_;
  TimingReport* timing_;
};

int Export(const std::vector<std::u16string>& a, CommandLineServices& s) {
  if (a.size() < 2 || a.size() > 3) throw BadArguments{u"--export ждёт файл очереди и, если нужно, имя текста"};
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
  if (a.size() != 3) throw BadArguments{u"--import ждёт текст очереди и имя файла очереди"};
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

int32_t NumberArgument(const std::vector<std::u16string>& a, size_t i) {
  if (i + 1 >= a.size()) throw BadArguments{a[i] + u" ждёт число"};
  if (const auto v = TryStrToInt(a[i + 1])) return *v;
  throw BadArguments{a[i] + u": «" + a[i + 1] + u"» - не целое число от -2147483648 до 2147483647"};
}

int Play(const std::vector<std::u16string>& a, CommandLineServices& s) {
  if (a.size() < 2) throw BadArguments{u"--play ждёт файл очереди"};
  PlaybackSettings settings{kStartRepeatCount, kStartAnywayPause, {}};
  std::optional<std::u16string> reportPath;
  std::vector<std::u16string_view> given;
  for (size_t i = 2; i < a.size(); i += 2) {
    if (std::find(given.begin(), given.end(), a[i]) != given.end()) throw BadArguments{a[i] + u" задан дважды"};
    given.push_back(a[i]);
    if (a[i] == u"--repeat") {
      settings.RepeatCount = NumberArgument(a, i);
      // As the window's field: a queue played no times is a mistake, not a success.
      if (settings.RepeatCount < 1) throw BadArguments{u"--repeat: «" + a[i + 1] + u"» - число повторов от 1"};
    } else if (a[i] == u"--pause") {
      settings.AnywayPause = NumberArgument(a, i);
    } else if (a[i] == u"--speed") {
      if (i + 1 >= a.size()) throw BadArguments{u"--speed ждёт число"};
      const auto speed = ParseSpeed(a[i + 1]);
      if (!speed) throw BadArguments{u"--speed: «" + a[i + 1] + u"» - не число от 0.1 до 10 (десятичная точка - «.»)"};
      settings.speed = *speed;
    } else if (a[i] == u"--report") {
      if (i + 1 >= a.size()) throw BadArguments{u"--report ждёт имя файла отчёта"};
      reportPath = a[i + 1];
    } else {
      throw BadArguments{u"неизвестный аргумент «" + a[i] + u"»"};
    }
  }
  if (reportPath && s.files.SameFile(*reportPath, a[1]))
    throw BadArguments{u"--report: «" + *reportPath + u"» - это сама очередь"};
  Queue queue;
  if (!LoadForPlay(s.files, s.console, a[1], queue)) return kExitBad;
  TimingReport timing;
  if (queue.Empty()) {
    s.console.Err(u"Список пуст.");
    if (reportPath) WriteWholeFile(s.files, *reportPath, timing.Text());  // no old report stays to mislead
    return kExitDone;
  }
  ConsolePlaybackReport report(s.console, reportPath ? &timing : nullptr);
  PlaybackContext ctx{queue, settings, s.desktop, report, s.guard};
  {
    GuardScope guard(s.guard);  // ended before the report is written
    report.outcome.stopped = PlayQueue(ctx);
  }
  if (reportPath) WriteWholeFile(s.files, *reportPath, timing.Text());
  return PlayExitStatus(report.outcome);
}

}  // namespace

int PlayExitStatus(const PlayOutcome& outcome) {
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
  if (args.size() == 2 && args[0] == u"--open") return args[1];
  return std::nullopt;
}

int RunOptions(const std::vector<std::u16string>& a, CommandLineServices& s) {
  try {
    if (a.empty()) {
      std::u16string usage = Help(s.program.exe);
      usage.pop_back();  // the console ends the message's line
      s.console.Err(usage);
      return kExitBad;
    }
    const std::u16string& option = a[0];
    if (option == u"--help") {
      if (a.size() != 1) throw BadArguments{u"--help не ждёт аргументов"};
      return ToStandardOutput(s.console, Utf16ToUtf8(Help(s.program.exe)));
    }
    if (option == u"--export") return Export(a, s);
    if (option == u"--import") return Import(a, s);
    if (option == u"--play") return Play(a, s);
    if (option == u"--open") throw BadArguments{u"--open ждёт один файл очереди"};
    throw BadArguments{u"неизвестный параметр «" + option + u"»"};
  } catch (const BadArguments& bad) {
    s.console.Err(bad.what + u"; справка: " + std::u16string(s.program.exe) + u" --help");
    return kExitBad;
  } catch (const std::exception& e) {
    s.console.Err(ErrorText(e));  // a file that cannot be read or written
    return kExitBad;
  }
}

}  // namespace mavek

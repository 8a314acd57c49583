/*
 * Turns the words behind a play command into a PlayRequest, driven by one table. ReadPlayOptions
 * starts from the defaults and walks the arguments in pairs of word and value, handing each value
 * to its table entry's reader, which writes into the request or returns a refusal. Checks that
 * need the finished request run in a second pass. A refusal from either pass becomes a
 * BadArguments exception, so a caller never receives a half-filled request.
 */
#include "app/play_options.h"

#include <algorithm>

#include "core/int_convert.h"
#include "ui/program_values.h"

namespace mavek {
namespace {

constexpr char16_t kRepeatForever[] = u"forever";  // until the stop key ends it

// On a refusal `into` keeps its earlier value.
Refusal ReadNumber(const std::u16string& value, int32_t& into) {
  const auto v = TryStrToInt(value);
  if (!v) return u"не целое число от -2147483648 до 2147483647";
  into = *v;
  return std::nullopt;
}

Refusal ReadRepeat(const std::u16string& value, PlayRequest& into) {
  if (value == kRepeatForever) {
    into.settings.UntilStopped = true;
    return std::nullopt;
  }
  // The number is stored before its range is checked, so "0" is already in the request when it is
  // refused; the throw in ReadPlayOptions discards that request.
  if (auto refused = ReadNumber(value, into.settings.RepeatCount)) return refused;
  // As the window's field: a queue played no times is a mistake, not a success.
  if (into.settings.RepeatCount < 1) return u"число повторов от 1";
  return std::nullopt;
}

Refusal ReadPause(const std::u16string& value, PlayRequest& into) {
  return ReadNumber(value, into.settings.AnywayPause);
}

Refusal ReadSpeed(const std::u16string& value, PlayRequest& into) {
  const auto speed = ParseSpeed(value);
  if (!speed) return u"не число от 0.1 до 10 (десятичная точка - «.»)";
  into.settings.speed = *speed;
  return std::nullopt;
}

Refusal ReadReport(const std::u16string& value, PlayRequest& into) {
  into.reportPath = value;
  return std::nullopt;
}

// A report over the queue itself would destroy it.
Refusal CheckReport(const PlayRequest& request, const std::u16string& queue, FileSystem& files) {
  // The dereference relies on ReadReport having set the path: a check runs only for an option that
  // was given.
  if (files.SameFile(*request.reportPath, queue)) return u"это сама очередь";
  return std::nullopt;
}

constexpr PlayOption kPlayOptions[] = {
    {u"--repeat", u"N", u"воспроизвести N раз, от 1; forever - пока не остановят",
     u"1", u"ждёт число или forever", ReadRepeat, nullptr},
    {u"--pause", u"МС", u"пауза в МС миллисекунд после каждого события", u"100", u"ждёт число", ReadPause, nullptr},
    {u"--speed", u"К", u"в К раз быстрее, от 0.1 до 10, через точку:\nвсе ожидания делятся на К", u"1", u"ждёт число",
     ReadSpeed, nullptr},
    {u"--report", u"ОТЧЁТ.tsv",
     u"отчёт: по строке на событие (проход, номер, действие,\n"
     u"плановое и фактическое начало и опоздание в микросекундах), в конце итог;\n"
     u"при остановке перед шагом рядом - снимок экрана ОТЧЁТ-stop.png",
     u"", u"ждёт имя файла отчёта", ReadReport, CheckReport},
};

}  // namespace

std::span<const PlayOption> PlayOptions() { return kPlayOptions; }

// The usage takes its defaults from the texts in kPlayOptions, not from here, so the two must be
// changed together.
PlayRequest DefaultPlayRequest() { return {PlaybackSettings{kStartRepeatCount, kStartAnywayPause, {}}, std::nullopt}; }

PlayRequest ReadPlayOptions(const std::vector<std::u16string>& a, size_t from, const std::u16string& queue,
                            FileSystem& files) {
  PlayRequest request = DefaultPlayRequest();
  // Both pointers stay valid through the second pass: they point into the static table and the
  // caller's arguments.
  struct Given {
    const PlayOption* option;
    const std::u16string* value;
  };
  std::vector<Given> given;
  // With `from` 2 and six arguments, i takes 2 and 4. The value is taken whatever it looks like,
  // so "--repeat --pause" offers "--pause" as the number and is refused.
  for (size_t i = from; i < a.size(); i += 2) {
    if (std::any_of(given.begin(), given.end(), [&](const Given& g) { return g.option->word == a[i]; }))
      throw BadArguments{a[i] + u" задан дважды"};
    const auto option = std::find_if(std::begin(kPlayOptions), std::end(kPlayOptions),
                                     [&](const PlayOption& o) { return o.word == a[i]; });
    if (option == std::end(kPlayOptions)) throw BadArguments{u"неизвестный аргумент «" + a[i] + u"»"};
    // Must come before the read of a[i + 1], which would otherwise run past the end when the last
    // word has no value.
    if (i + 1 >= a.size()) throw BadArguments{a[i] + u" " + std::u16string(option->missing)};
    if (const Refusal refused = option->read(a[i + 1], request))
      throw BadArguments{a[i] + u": «" + a[i + 1] + u"» - " + *refused};
    given.push_back({option, &a[i + 1]});
  }
  // Waiting until all pairs are read lets a check see the whole request, whatever order the
  // options came in.
  for (const Given& g : given) {
    if (!g.option->check) continue;
    if (const Refusal refused = g.option->check(request, queue, files))
      throw BadArguments{std::u16string(g.option->word) + u": «" + *g.value + u"» - " + *refused};
  }
  return request;
}

}  // namespace mavek

/*
 * Checks the text form of a queue in both directions: lines parsed into event records, records
 * written as lines, and faults reported by place. Tables drive most of it. A canonical line must
 * give its record and be written back unchanged, other spellings must end at a canonical line, and
 * a faulty text must give its exact line, column and message without touching the caller's list.
 * The last tests start from binary records, pass them through text and compare the bytes. Captions
 * are held in code page 1251 while the text is UTF-8, so small helpers build the expected
 * captions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"
#include "core/encoding/utf8.h"
#include "core/record/waits.h"

namespace mavek {
namespace {

std::string Cp(std::u16string_view s) { return Utf16ToCp1251(s); }
std::string Entry(int code) { return CatalogueEntry(code); }
// Builds a caption as the catalogue's entry, a colon, a blank and the text: for ecTypeText and "x"
// that is " Набрать текст: x", with the blank in front belonging to the entry.
std::string WithText(int code, std::u16string_view text) { return Entry(code) + ": " + Cp(text); }

// Sets the fields that the five-value initialisers leave at their defaults. Extra depends on the
// kind: a window's wait holds its condition (0 appears, 1 front, 2 closes) and then 1 for follow,
// a colour's wait holds red, green and blue, and a jump holds 0 always, 1 if-held or 2 if-missed.
TQueueEvent Wait(TQueueEvent e, std::array<uint8_t, 3> extra, uint8_t tolerance, uint8_t flags = 0) {
  e.Extra = extra;
  e.Tolerance = tolerance;
  e.Flags = flags;
  return e;
}

// One line and its record, used both ways, so the line has to be spelt exactly as the writer
// spells it: modifiers in the order Ctrl, Shift, Alt, handles as eight hexadecimal digits, and
// behind the bar just the fields that differ from what the words give.
struct GrammarCase {
  const char* line;  // canonical
  // In a key event's Param the low byte is the key code, with 0x100 for Ctrl, 0x200 for Shift and
  // 0x400 for Alt, so Ctrl+Shift+F5 is 0x300 | 116. Higher bits are kept but do not change the
  // keys: 65601 is 0x10041, still the key A, and is therefore written behind the bar.
  TQueueEvent record;
};

// Every kind, and every field away from what its words give.
const GrammarCase kGrammar[] = {
    {"move 10 -20", {10, -20, ecMove, 0, Entry(ecMove)}},
    {"click left 123 77", {123, 77, ecLeftClick, 0, Entry(ecLeftClick)}},
    {"click right 0 0", {0, 0, ecRightClick, 0, Entry(ecRightClick)}},
    {"click middle 1 2", {1, 2, ecMiddleClick, 0, Entry(ecMiddleClick)}},
    {"double-click 40 50", {40, 50, ecLeftDblClick, 0, Entry(ecLeftDblClick)}},
    {"press left 5 6", {5, 6, ecLeftDown, 0, Entry(ecLeftDown)}},
    {"release left 5 6", {5, 6, ecLeftUp, 0, Entry(ecLeftUp)}},
    {"press right 5 6", {5, 6, ecRightDown, 0, Entry(ecRightDown)}},
    {"release right 5 6", {5, 6, ecRightUp, 0, Entry(ecRightUp)}},
    {"press middle 5 6", {5, 6, ecMiddleDown, 0, Entry(ecMiddleDown)}},
    {"release middle -2147483648 2147483647", {INT32_MIN, INT32_MAX, ecMiddleUp, 0, Entry(ecMiddleUp)}},
    {"wheel -3", {0, 0, ecWheel, -3, Entry(ecWheel)}},
    {"keys Ctrl+Shift+F5", {0, 0, ecKeys, 0x300 | 116, WithText(ecKeys, u"Ctrl Shift F5")}},
    {"keys Alt+PAGE_UP", {0, 0, ecKeys, 0x400 | 33, WithText(ecKeys, u"Alt PAGE UP")}},
    {"keys SPACE", {0, 0, ecKeys, 32, WithText(ecKeys, u" ")}},
    {"keys NUMPAD_+", {0, 0, ecKeys, 107, WithText(ecKeys, u"NUMPAD +")}},
    {"keys Ctrl+\\", {0, 0, ecKeys, 0x100 | 220, WithText(ecKeys, u"Ctrl \\")}},
    {"keys BREAK", {0, 0, ecKeys, 19, WithText(ecKeys, u"BREAK")}},
    {"keys Ctrl+0x03", {0, 0, ecKeys, 0x103, WithText(ecKeys, u"Ctrl BREAK")}},
    {"keys Ctrl+Alt", {0, 0, ecKeys, 0x500, WithText(ecKeys, u"Ctrl Alt ")}},
    {"keys 0x00", {0, 0, ecKeys, 0, WithText(ecKeys, u"")}},
    {"keys Shift+0xFF", {0, 0, ecKeys, 0x2FF, WithText(ecKeys, u"Shift ")}},
    {"type \"Hello, мир\"", {0, 0, ecTypeText, 0, WithText(ecTypeText, u"Hello, мир")}},
    {"type \"\"", {0, 0, ecTypeText, 0, WithText(ecTypeText, u"")}},
    {"type \"a\\\"b\\\\c\\n\\r\\t\\x01\\x98\\xA0\\xAD\\x7F—№\"",
     {0, 0, ecTypeText, 0, WithText(ecTypeText, u"") + "a\"b\\c\n\r\t\x01\x98\xA0\xAD\x7F\x97\xB9"}},
    {"pause 500", {0, 0, ecPause, 500, Entry(ecPause)}},
    {"pause -1", {0, 0, ecPause, -1, Entry(ecPause)}},
    {"close-window 0x000A0B2C \"Безымянный — Блокнот\"",
     {0, 0, ecCloseApp, 0x000A0B2C, WithText(ecCloseApp, u"Безымянный — Блокнот")}},
    {"minimize-window 0xFFFFFFFF \"\"", {0, 0, ecMinimizeApp, -1, WithText(ecMinimizeApp, u"")}},
    {"restore-window 0x80000000 \"x\"", {0, 0, ecRestoreApp, INT32_MIN, WithText(ecRestoreApp, u"x")}},
    {"wait-window appears 10000 104 130 follow \"* — Блокнот\"",
     Wait({104, 130, ecWaitWindow, 10000, WithText(ecWaitWindow, u"* — Блокнот")}, {0, 1, 0}, 0)},
    {"wait-window front 0 -5 6 stay \"Ё*\"", Wait({-5, 6, ecWaitWindow, 0, WithText(ecWaitWindow, u"Ё*")}, {1, 0, 0}, 0)},
    {"wait-window closes -1 0 0 stay \"x\"", Wait({0, 0, ecWaitWindow, -1, WithText(ecWaitWindow, u"x")}, {2, 0, 0}, 0)},
    {"wait-colour 300 200 0xFF8000 8 5000", Wait({300, 200, ecWaitColour, 5000, Entry(ecWaitColour)}, {0xFF, 0x80, 0}, 8)},
    {"wait-colour -1 2 0x0000FF 255 0", Wait({-1, 2, ecWaitColour, 0, Entry(ecWaitColour)}, {0, 0, 0xFF}, 255)},
    // A wait that may miss: "optional" behind its words, before any "|".
    {"wait-window appears 2000 0 0 stay \"Сохранить изменения?\" optional",
     Wait({0, 0, ecWaitWindow, 2000, WithText(ecWaitWindow, u"Сохранить изменения?")}, {0, 0, 0}, 0, kMayMissBit)},
    {"wait-colour 300 200 0xFF8000 8 5000 optional",
     Wait({300, 200, ecWaitColour, 5000, Entry(ecWaitColour)}, {0xFF, 0x80, 0}, 8, kMayMissBit)},
    {"wait-colour 1 2 0x000000 0 5 optional | caption=\"\"", Wait({1, 2, ecWaitColour, 5, ""}, {0, 0, 0}, 0, kMayMissBit)},
    // Labels and jumps.
    {"label \"конец\"", {0, 0, ecLabel, 0, WithText(ecLabel, u"конец")}},
    {"goto always 0 \"начало\"", {0, 0, ecJump, 0, WithText(ecJump, u"начало")}},
    {"goto if-held 3 \"a b\"", Wait({0, 0, ecJump, 3, WithText(ecJump, u"a b")}, {1, 0, 0}, 0)},
    {"goto if-missed 2147483647 \"x\"", Wait({0, 0, ecJump, INT32_MAX, WithText(ecJump, u"x")}, {2, 0, 0}, 0)},
    {"goto always -1 \"x\"", {0, 0, ecJump, -1, WithText(ecJump, u"x")}},  // a file may hold it; a run refuses it
    {"label \"\" | caption=\"Метка\"", {0, 0, ecLabel, 0, Cp(u"Метка")}},
    // The marked part: only the fields that differ from what the words give.
    {"keys Ctrl+A | x=123 y=77", {123, 77, ecKeys, 0x141, WithText(ecKeys, u"Ctrl A")}},
    {"keys A | param=65601", {0, 0, ecKeys, 0x10041, WithText(ecKeys, u"A")}},
    {"click left 1 2 | param=-5", {1, 2, ecLeftClick, -5, Entry(ecLeftClick)}},
    {"type \"x\" | param=512", {0, 0, ecTypeText, 512, WithText(ecTypeText, u"x")}},
    {"pause 10 | x=1 caption=\"\"", {1, 0, ecPause, 10, ""}},
    {"wheel 2 | caption=\"Колесо\\x98\"", {0, 0, ecWheel, 2, Cp(u"Колесо") + "\x98"}},
    {"type \"\" | caption=\"Набрать\"", {0, 0, ecTypeText, 0, Cp(u"Набрать")}},
    {"close-window 0x00000001 \"\" | y=-1 caption=\"Окно\"", {0, -1, ecCloseApp, 1, Cp(u"Окно")}},
    // A caption that playback ignores, or reads as the words say.
    {"type \"\" | caption=\"abc\"", {0, 0, ecTypeText, 0, "abc"}},
    {"restore-window 0x00010010 \"\" | caption=\"Окно\"", {0, 0, ecRestoreApp, 0x00010010, Cp(u"Окно")}},
    {"keys A | caption=\"Окно\"", {0, 0, ecKeys, 0x41, Cp(u"Окно")}},
    {"wait-colour 1 2 0x000000 0 5 | caption=\"\"", Wait({1, 2, ecWaitColour, 5, ""}, {0, 0, 0}, 0)},
    // A typed text's words are what playback types, wherever its caption holds it.
    {"type \"x\" | caption=\"Ввод: Набрать текст: x\"", {0, 0, ecTypeText, 0, Cp(u"Ввод: Набрать текст: x")}},
    {"type \"t it: abc\" | caption=\"Caption without it: abc\"", {0, 0, ecTypeText, 0, "Caption without it: abc"}},
    {"type \"\" | caption=\" Набрать текст:\"", {0, 0, ecTypeText, 0, Cp(u" Набрать текст:")}},
    {"type \"abc\" | caption=\" Набрать текстXYabc\"", {0, 0, ecTypeText, 0, Cp(u" Набрать текстXYabc")}},
    // 45 characters, one more than "Добавить" leaves room for, from a caption without the blank before the name.
    {"type \"123456789012345678901234567890123456789012345\" | caption=\"Набрать текст: 123456789012345678901234567890123456789012345\"",
     {0, 0, ecTypeText, 0, Cp(u"Набрать текст: 123456789012345678901234567890123456789012345")}},
};

TEST(QueueText, EachLineParsesToItsRecordAndIsWrittenBack) {
  for (const GrammarCase& c : kGrammar) {
    std::vector<TQueueEvent> events;
    // The format's own line has to come first, or the parser refuses the text before it reaches
    // the line under test.
    const std::string text = std::string(kQueueTextFirstLine) + "\n" + c.line + "\n";
    const auto error = ParseQueueText(text, events);
    // An assertion, not an expectation, because events[0] is read below and exists only after a
    // successful parse.
    ASSERT_FALSE(error) << c.line << ": " << Utf16ToUtf8(error->what);
    ASSERT_EQ(events.size(), 1u) << c.line;
    EXPECT_EQ(events[0], c.record) << c.line;
    // Written from the table's record, not from the parsed one, so a fault in the parser cannot
    // hide one in the writer.
    EXPECT_EQ(EventLine(c.record), c.line);
  }
}

TEST(QueueText, SpellingsOtherThanTheCanonicalOneGiveTheSameRecord) {
  // Left is a spelling the parser accepts, right the one the writer gives. Numbers may be decimal
  // or hexadecimal, and 658220 is 0x000A0B2C. A 32-bit hexadecimal value is taken as a signed one,
  // so 0xFFFFFFFF is -1.
  const std::pair<const char*, const char*> cases[] = {
      {"keys shift+ctrl+f5   # any order, any case", "keys Ctrl+Shift+F5"},
      {"\tclick   left\t0x10 007", "click left 16 7"},
      {"keys Ctrl+A | y=0 x=0", "keys Ctrl+A"},
      {"close-window 658220 \"t\"", "close-window 0x000A0B2C \"t\""},
      {"pause 0xFFFFFFFF", "pause -1"},
      {"type \"\\x41\\xc0\" | caption=\" Набрать текст: A\\xC0\"", "type \"AА\""},
      {"keys ctrl+0xff", "keys Ctrl+0xFF"},
      // A field that repeats what the words give changes nothing.
      {"move 1 2 | x=1 y=2", "move 1 2"},
      {"pause 500 | param=500", "pause 500"},
      {"keys A | param=0x41", "keys A"},
      {"close-window 0x1 \"t\" | param=1 caption=\" Закрыть программу: t\"", "close-window 0x00000001 \"t\""},
  };
  for (const auto& [line, canonical] : cases) {
    std::vector<TQueueEvent> events;
    // There is no line end behind the line, so these cases also check that an unfinished last line
    // is read.
    const auto error = ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + line, events);
    ASSERT_FALSE(error) << line << ": " << Utf16ToUtf8(error->what);
    ASSERT_EQ(events.size(), 1u);
    // Comparing the written line is enough here, since the canonical lines are tied to their
    // records by the test above.
    EXPECT_EQ(EventLine(events[0]), canonical) << line;
  }
}

TEST(QueueText, ByteOrderMarkCrLfCommentsAndBlankLines) {
  // The mark in front is not part of the first word, and the CR is not part of the last word on a
  // line. Neither the comment line nor the lines that are empty or hold blanks add an event.
  const std::string text =
      "\xEF\xBB\xBFmavek-queue 1  # a comment\r\n"
      "\r\n"
      "# a whole line\r\n"
      "   \r\n"
      "pause 5\r\n"
      "wheel 1";
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText(text, events));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Param, 5);
  EXPECT_EQ(events[1].EventCode, ecWheel);
}

// Room is made for the lines that may hold events, not for every line end: a megabyte of
// blank lines and comments reserves nothing.
TEST(QueueText, RoomIsMadeForEventLinesOnly) {
  std::string text = "mavek-queue 1\n";
  // Each round adds three lines without an event, 786432 in all, so room reserved by counting line
  // ends would be far beyond the bound checked below.
  for (int i = 0; i < 1 << 18; ++i) text += "\n\n  # x\n";
  text += "pause 5\nwheel 1";
  std::vector<TQueueEvent> events;
  ASSERT_FALSE(ParseQueueText(text, events));
  EXPECT_EQ(events.size(), 2u);
  // The bound is one above the two events, which leaves a little slack without letting the empty
  // lines count.
  EXPECT_LE(events.capacity(), 3u);
}

TEST(QueueText, AWholeQueueIsItsFirstLineAndOneLinePerEvent) {
  Queue q;
  q.Append(std::make_unique<TQueueEvent>(TQueueEvent{3, 4, ecMove, 0, Entry(ecMove)}));
  q.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecPause, 9, Entry(ecPause)}));
  // The last event's line ends with LF too, so another line can be added behind the text as it
  // stands.
  EXPECT_EQ(QueueToText(q), "mavek-queue 1\nmove 3 4\npause 9\n");
  std::vector<TQueueEvent> events;
  // The first line alone is a valid queue without events, whereas an empty text is an error, as
  // the first entry of kErrors shows.
  ASSERT_FALSE(ParseQueueText("mavek-queue 1\n", events));
  EXPECT_TRUE(events.empty());
}

using namespace std::literals;

// The text is a view with its own length because the UTF-16 samples contain zero bytes, at which a
// plain C string would end.
struct ErrorCase {
  std::string_view text;
  // Both count from 1, and columns count characters, not bytes: the field behind the title "Окно"
  // stands at column 29, though each of its four letters takes two bytes. A missing word is placed
  // just past the end of the line, so "move 1" gives column 7.
  int line, column;
  const char16_t* what;
};

// What a line without a verb is told: the table's verbs, each once, in the order of their codes.
const std::u16string kVerbExpected = [] {
  std::vector<std::string_view> verbs;
  // Several kinds share a verb, as the three buttons share click, so a verb is added on its first
  // appearance and skipped afterwards.
  for (const Kind& k : kKinds)
    if (std::find(verbs.begin(), verbs.end(), k.verb) == verbs.end()) verbs.push_back(k.verb);
  std::u16string out = u"ожидается действие: ";
  for (size_t i = 0; i < verbs.size(); ++i) {
    // The last verb is joined by "или" and the earlier ones by commas: a, b and c would read "a, b
    // или c".
    if (i > 0) out += i + 1 == verbs.size() ? u" или " : u", ";
    // Widening char by char is right for ASCII alone, which the verbs are.
    out += std::u16string(verbs[i].begin(), verbs[i].end());
  }
  return out;
}();

// This table has to stay below kVerbExpected, whose c_str() it stores: objects in one source file
// are initialised in the order they are written. The limits in the messages are what the prefix
// leaves of a 60-character caption. " Набрать текст: " takes 16 and leaves 44, " Метка: " takes 8
// and leaves 52. Where a field behind the bar contradicts the words, the column is that of the
// field's name.
const ErrorCase kErrors[] = {
    {"", 1, 1, u"первая строка должна быть «mavek-queue 1»: это не текст очереди"},
    {"pause 5\n", 1, 1, u"первая строка должна быть «mavek-queue 1»: это не текст очереди"},
    {"mavek-queue 2\n", 1, 13, u"версия «2» не поддерживается: читается версия 1"},
    {"mavek-queue\n", 1, 12, u"версия «» не поддерживается: читается версия 1"},
    {"mavek-queue 1 x\n", 1, 15, u"лишнее в конце строки; комментарий начинают с «#»"},
    {"\xFF\xFEm\0"sv, 1, 1, u"файл в кодировке UTF-16; текст очереди читается только в UTF-8, сохраните его в UTF-8"},
    {"m\0a\0"sv, 1, 1, u"файл в кодировке UTF-16; текст очереди читается только в UTF-8, сохраните его в UTF-8"},
    {"mavek-queue 1\n\njump 1 2\n", 3, 1, u"неизвестное действие «jump»"},
    {"mavek-queue 1\n  \"x\"\n", 2, 3, kVerbExpected.c_str()},
    {"mavek-queue 1\nwait-window soon 1 2 3 stay \"x\"\n", 2, 13,
     u"ожидается состояние appears, front или closes, а не «soon»"},
    {"mavek-queue 1\nwait-window front 1 2 3 fixed \"x\"\n", 2, 25, u"ожидается stay или follow, а не «fixed»"},
    {"mavek-queue 1\nwait-colour 1 2 0x12345G 0 5\n", 2, 24, u"в цвете ожидается шестнадцатеричная цифра"},
    // A pattern that any window matches (a caption behind "|" may not change the words').
    {"mavek-queue 1\nwait-window appears 1000 0 0 follow \"\"\n", 2, 37, kAnyTitleReason},
    {"mavek-queue 1\nwait-window closes 1000 0 0 follow \"*\"\n", 2, 36, kAnyTitleReason},
    {"mavek-queue 1\nwait-window front 0 0 0 stay \"***\" # comment\n", 2, 30, kAnyTitleReason},
    {"mavek-queue 1\nwait-window front 0 0 0 stay \"\" | caption=\"Окно: x\"\n", 2, 30, kAnyTitleReason},
    {"mavek-queue 1\nwait-colour 1 2 #123456 0 5\n", 2, 17, u"не хватает: цвет 0xRRGGBB"},
    {"mavek-queue 1\nwait-colour 1 2 0x123456 256 5\n", 2, 26, u"допуск должен быть от 0 до 255"},
    {"mavek-queue 1\nclick up 1 2\n", 2, 7, u"ожидается кнопка left, right или middle, а не «up»"},
    {"mavek-queue 1\nclick\n", 2, 6, u"не хватает: кнопка left, right или middle"},
    {"mavek-queue 1\nmove 1\n", 2, 7, u"не хватает: координата Y"},
    {"mavek-queue 1\nmove 1 y\n", 2, 8, u"ожидается координата Y, целое число, а не «y»"},
    {"mavek-queue 1\nmove 2147483648 0\n", 2, 6, u"число 2147483648 вне пределов -2147483648..2147483647"},
    {"mavek-queue 1\nmove -2147483649 0\n", 2, 6, u"число -2147483649 вне пределов -2147483648..2147483647"},
    {"mavek-queue 1\nmove 0x123456789 0\n", 2, 6, u"число 0x123456789 вне пределов 0x0..0xFFFFFFFF"},
    {"mavek-queue 1\nwheel 0x1G\n", 2, 7, u"ожидается число строк, целое число, а не «0x1G»"},
    {"mavek-queue 1\nmove 1 2 3\n", 2, 10, u"лишнее в конце строки; комментарий начинают с «#»"},
    {"mavek-queue 1\nkeys\n", 2, 5, u"не хватает: клавиша или комбинация, например Ctrl+Shift+F5"},
    {"mavek-queue 1\nkeys Ctrl+Foo\n", 2, 11, u"неизвестная клавиша «Foo»; клавишу без имени задают кодом 0x00..0xFF"},
    {"mavek-queue 1\nkeys Meta+A\n", 2, 6, u"неизвестный модификатор «Meta»: известны Ctrl, Shift и Alt"},
    {"mavek-queue 1\nkeys Ctrl+ctrl+A\n", 2, 11, u"модификатор «ctrl» повторён"},
    {"mavek-queue 1\nkeys Ctrl+\n", 2, 11, u"за «+» должна идти клавиша"},
    {"mavek-queue 1\ntype hello\n", 2, 6, u"ожидается текст в двойных кавычках"},
    {"mavek-queue 1\ntype \"мир\n", 2, 6, u"кавычка не закрыта до конца строки"},
    {"mavek-queue 1\ntype \"a\\qb\"\n", 2, 8, u"неизвестная замена «\\q»: известны \\\", \\\\, \\n, \\r, \\t и \\xHH"},
    {"mavek-queue 1\ntype \"a\\ж\"\n", 2, 8, u"неизвестная замена «\\ж»: известны \\\", \\\\, \\n, \\r, \\t и \\xHH"},
    {"mavek-queue 1\ntype \"a\\", 2, 8, u"неизвестная замена «\\»: известны \\\", \\\\, \\n, \\r, \\t и \\xHH"},
    {"mavek-queue 1\ntype \"ab\\x4\"\n", 2, 9, u"за \\x должны идти две шестнадцатеричные цифры"},
    {"mavek-queue 1\ntype \"日本\"\n", 2, 7, u"знака U+65E5 нет в кодовой странице 1251; байт можно задать как \\xHH"},
    {"mavek-queue 1\ntype \"ok \xC3\x28\"\n", 2, 10, u"неверная последовательность байтов UTF-8"},
    {"mavek-queue 1\ntype \"123456789012345678901234567890123456789012345\"\n", 2, 7,
     u"текст длиннее места в подписи: 45 знаков при 44 возможных"},
    {"mavek-queue 1\nrestore-window 0x1 \"123456789012345678901234567890123456\"\n", 2, 21,
     u"заголовок длиннее места в подписи: 36 знаков при 35 возможных"},
    {"mavek-queue 1\nclose-window \"t\"\n", 2, 14, u"не хватает: описатель окна"},
    {"mavek-queue 1\nclose-window 0x1\n", 2, 17, u"ожидается заголовок окна в двойных кавычках"},
    {"mavek-queue 1\npause 1 |\n", 2, 10, u"за «|» ожидается поле x=, y=, param= или caption="},
    {"mavek-queue 1\npause 1 | z=1\n", 2, 11, u"неизвестное поле «z»: известны x, y, param и caption"},
    {"mavek-queue 1\npause 1 | x=1 x=2\n", 2, 15, u"поле «x» задано дважды"},
    {"mavek-queue 1\npause 1 | x 1\n", 2, 11, u"ожидается поле x=, y=, param= или caption="},
    {"mavek-queue 1\npause 1 | x=\n", 2, 13, u"не хватает: значение x"},
    {"mavek-queue 1\npause 1 | caption=abc\n", 2, 19, u"ожидается подпись в двойных кавычках"},
    {"mavek-queue 1\npause 1 | caption=\"1234567890123456789012345678901234567890123456789012345678901\"\n", 2, 20,
     u"подпись длиннее 60 знаков: в ней 61"},
    {"mavek-queue 1\npause\x01 1\n", 2, 6, u"недопустимый знак U+0001"},
    // A field behind "|" that would change what plays.
    {"mavek-queue 1\nmove 1 2 | x=3\n", 2, 12, u"поле «x» расходится со словами строки: в них x=1, в поле 3"},
    {"mavek-queue 1\nclick left 1 2 | y=0x10\n", 2, 18, u"поле «y» расходится со словами строки: в них y=2, в поле 16"},
    {"mavek-queue 1\npause 500 | param=7\n", 2, 13, u"поле «param» расходится со словами строки: в них param=500, в поле 7"},
    {"mavek-queue 1\nwheel -3 | x=1 param=3\n", 2, 16, u"поле «param» расходится со словами строки: в них param=-3, в поле 3"},
    {"mavek-queue 1\nkeys A | param=66\n", 2, 10,
     u"поле «param» расходится со словами строки: в них клавиши 0x041, в поле 0x042"},
    {"mavek-queue 1\nkeys Ctrl+A | param=0x10041\n", 2, 15,
     u"поле «param» расходится со словами строки: в них клавиши 0x141, в поле 0x041"},
    {"mavek-queue 1\nclose-window 0x1 \"t\" | param=2\n", 2, 24,
     u"поле «param» расходится со словами строки: в них param=1, в поле 2"},
    {"mavek-queue 1\nwait-window front 1 2 3 stay \"x\" | x=5\n", 2, 36,
     u"поле «x» расходится со словами строки: в них x=2, в поле 5"},
    {"mavek-queue 1\nwait-colour 1 2 0x000000 0 5 | param=6\n", 2, 32,
     u"поле «param» расходится со словами строки: в них param=5, в поле 6"},
    {"mavek-queue 1\ntype \"abc\" | caption=\" Набрать текст: xyz\"\n", 2, 14,
     u"поле «caption» расходится со словами строки: в них набирается «abc», в поле «xyz»"},
    {"mavek-queue 1\ntype \"\" | caption=\"Ввод: Набрать текст: x\"\n", 2, 11,
     u"поле «caption» расходится со словами строки: в них набирается «», в поле «x»"},
    {"mavek-queue 1\ntype \"\" | caption=\"Caption without it: abc\"\n", 2, 11,
     u"поле «caption» расходится со словами строки: в них набирается «», в поле «t it: abc»"},
    {"mavek-queue 1\nrestore-window 0x1 \"Окно\" | caption=\"Окно\"\n", 2, 29,
     u"поле «caption» расходится со словами строки: в них заголовок «Окно», в поле «»"},
    {"mavek-queue 1\nwait-window appears 1 2 3 stay \"a*\" | caption=\" Ждать окно: b*\"\n", 2, 39,
     u"поле «caption» расходится со словами строки: в них заголовок «a*», в поле «b*»"},
    // A text too long for its room is not saved by a field after it that does not type it.
    {"mavek-queue 1\ntype \"123456789012345678901234567890123456789012345\" | x=1\n", 2, 7,
     u"текст длиннее места в подписи: 45 знаков при 44 возможных"},
    {"mavek-queue 1\ntype \"123456789012345678901234567890123456789012345\" | z=1\n", 2, 7,
     u"текст длиннее места в подписи: 45 знаков при 44 возможных"},
    {"mavek-queue 1\npause 1\nmove 1 2\nмяу\n", 4, 1, u"неизвестное действие «мяу»"},
    {"mavek-queue 1\ngoto sometimes 1 \"x\"\n", 2, 6, u"ожидается условие always, if-held или if-missed, а не «sometimes»"},
    {"mavek-queue 1\ngoto always \"x\"\n", 2, 13, u"не хватает: число переходов"},
    {"mavek-queue 1\nlabel конец\n", 2, 7, u"ожидается имя метки в двойных кавычках"},
    {"mavek-queue 1\nlabel \"12345678901234567890123456789012345678901234567890123\"\n", 2, 8,
     u"имя метки длиннее места в подписи: 53 знаков при 52 возможных"},
    {"mavek-queue 1\nlabel \"x\" optional\n", 2, 11, u"лишнее в конце строки; комментарий начинают с «#»"},
    {"mavek-queue 1\ngoto always 1 \"x\" | param=2\n", 2, 21,
     u"поле «param» расходится со словами строки: в них param=1, в поле 2"},
    {"mavek-queue 1\nlabel \"a\" | caption=\" Метка: b\"\n", 2, 13,
     u"поле «caption» расходится со словами строки: в них заголовок «a», в поле «b»"},
    // "optional" is a wait's alone, its last word, before any "|".
    {"mavek-queue 1\npause 1 optional\n", 2, 9, u"лишнее в конце строки; комментарий начинают с «#»"},
    {"mavek-queue 1\ntype \"x\" optional\n", 2, 10, u"лишнее в конце строки; комментарий начинают с «#»"},
    {"mavek-queue 1\nwait-window appears 1 2 3 optional \"x\"\n", 2, 27, u"ожидается stay или follow, а не «optional»"},
    {"mavek-queue 1\nwait-colour 1 2 0x000000 0 5 optional optional\n", 2, 39,
     u"лишнее в конце строки; комментарий начинают с «#»"},
    {"mavek-queue 1\nwait-colour 1 2 0x000000 0 5 | caption=\"\" optional\n", 2, 43,
     u"ожидается поле x=, y=, param= или caption="},
    {"mavek-queue 1\nwait-colour 1 2 0x000000 0 5 optionally\n", 2, 30, u"лишнее в конце строки; комментарий начинают с «#»"},
};

TEST(QueueText, EveryErrorNamesItsLineAndColumn) {
  for (const ErrorCase& c : kErrors) {
    // Copied with the view's length, so the zero bytes inside the text are kept.
    const std::string text(c.text);
    // One event is already in the list, to show that a failed parse neither adds to it nor clears
    // it.
    std::vector<TQueueEvent> events{TQueueEvent{}};
    const auto error = ParseQueueText(text, events);
    // The error is dereferenced from here on, so the test has to stop if there is none.
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(*error, (TextError{c.line, c.column, c.what}))
        << c.text << "\n got " << error->line << ":" << error->column << ": " << Utf16ToUtf8(error->what);
    // This also covers texts with good lines before the bad one: the pause and the move ahead of
    // "мяу" must not be added either.
    EXPECT_EQ(events.size(), 1u) << "nothing is added on an error";
  }
}

TEST(QueueText, ErrorsAreFormattedWithTheFileName) {
  // Name, line, column and message are joined in that order, the same form the main window shows
  // for a bad line.
  EXPECT_EQ(FormatTextError(u"q.txt", {3, 7, u"что-то не так"}), u"q.txt:3:7: что-то не так");
}

// Only the last extension counts and its case does not, so "a.txt.que" is binary, and a bare "txt"
// without a dot is no extension at all.
TEST(QueueText, TheExtensionDecidesTheForm) {
  EXPECT_TRUE(IsTextQueueName(u"a.txt"));
  EXPECT_TRUE(IsTextQueueName(u"C:\\Q\\A.TXT"));
  EXPECT_FALSE(IsTextQueueName(u"a.que"));
  EXPECT_FALSE(IsTextQueueName(u"a.txt.que"));
  EXPECT_FALSE(IsTextQueueName(u"txt"));
}

// .que bytes -> text -> .que bytes.
std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& bytes) {
  Queue q;
  // Whole records only: a shorter rest at the end is left out, so the caller's comparison fails
  // for a size that is not a multiple of kRecordSize.
  for (size_t i = 0; i + kRecordSize <= bytes.size(); i += kRecordSize)
    q.Append(std::make_unique<TQueueEvent>(DecodeRecord(&bytes[i])));
  const std::string text = QueueToText(q);
  std::vector<TQueueEvent> events;
  const auto error = ParseQueueText(text, events);
  // An expectation is used because googletest's fatal assertions need a function that returns
  // void, and this one returns the bytes.
  EXPECT_FALSE(error) << (error ? Utf16ToUtf8(FormatTextError(u"", *error)) : "") << text.substr(0, 0);
  std::vector<uint8_t> out;
  for (const TQueueEvent& e : events) {
    const RecordBytes r = EncodeRecord(e);
    out.insert(out.end(), r.begin(), r.end());
  }
  // And the text is canonical: the records give the same text again.
  Queue again;
  // Append takes ownership of a heap entry, so each parsed event is copied into one of its own.
  for (const TQueueEvent& e : events) again.Append(std::make_unique<TQueueEvent>(e));
  // Equal bytes alone would not show this: the writer must also give one fixed text for the
  // records, so a second pass changes nothing.
  EXPECT_EQ(QueueToText(again), text);
  return out;
}

TEST(QueueText, EveryExampleQueueSurvivesTheRoundTrip) {
  for (const char* name : {"demo.que", "scroll.que", "select_copy_paste.que", "type_after_pause.que"}) {
    // The folder comes from a macro set by the build. Binary mode keeps the bytes as they are on
    // platforms that translate line ends.
    std::ifstream in(std::string(MAVEK_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file would pass the round trip without testing anything.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RoundTrip(bytes), bytes) << name;
  }
}

TEST(QueueText, CraftedRecordsSurviveTheRoundTrip) {
  // Records at the edges of what the fields hold. The typed text of 44 quotes fills the caption to
  // exactly 60 bytes, and each quote has to be escaped. The caption that starts with a zero byte
  // is given its length, since it would otherwise be empty.
  std::vector<TQueueEvent> crafted = {
      {INT32_MIN, INT32_MAX, ecMove, INT32_MIN, Entry(ecMove)},
      {-1, -1, ecWheel, INT32_MAX, ""},                                       // empty caption
      {7, 8, ecRestoreApp, -559038737, std::string(60, '\x98')},             // code 17, a handle, 0x98 bytes
      {0, 0, ecTypeText, 0x7FF, WithText(ecTypeText, u"") + std::string(44, '"')},
      {0, 0, ecKeys, -1, std::string("\0\n\r\x7F\\", 5)},                     // every modifier and higher bits
      {0, 0, ecCloseApp, 0, WithText(ecCloseApp, u"").substr(0, 5)},         // a cut prefix
      Wait({1, 2, ecWaitWindow, 3, WithText(ecWaitWindow, u"x*")}, {2, 1, 0}, 0),
      Wait({1, 2, ecWaitWindow, 3, std::string(60, 'w')}, {1, 0, 0}, 0),    // a caption of 60 bytes before byte 77
      Wait({-1, -2, ecWaitColour, -3, Entry(ecWaitColour)}, {1, 2, 3}, 4),
      Wait({0, 0, ecWaitColour, 0, std::string(60, 'c')}, {0xFF, 0xFF, 0xFF}, 0xFF),
  };
  // Each code's record alone; a kind whose step needs data that one record cannot hold (a
  // picture's pixels) is no step without it, and its own tests give it its data.
  for (int b = 0; b < 256; ++b) {
    // The byte b feeds the whole record: code b % kEventCount, a caption of 1 to 60 copies of b,
    // and a Param with b in all four bytes. For b = 200 the caption has 21 bytes. The product is
    // unsigned because from b = 128 on it would overflow an int.
    const TQueueEvent e{b, -b, static_cast<uint8_t>(b % kEventCount), static_cast<int32_t>(b * 0x01010101u), std::string(1 + b % 60, static_cast<char>(b))};
    const Kind& k = KindOf(e.EventCode);
    // The pointer is tested before the call, so a kind that has no such check is taken as it is.
    if (!k.extraData || k.extraData(e)) crafted.push_back(e);
  }
  // All 2048 combinations of a key code and the three modifiers, including codes that have no key
  // name and must be written as numbers.
  for (int flags = 0; flags <= 0x7FF; ++flags) crafted.push_back({0, 0, ecKeys, flags, MakeCaption(ecKeys, "")});
  // A window's wait whose pattern matches any window (none without the catalogue's entry)
  // is written with a note, and the text refuses it: those go through on their own.
  std::vector<uint8_t> bytes;
  int anyWindow = 0;
  for (const TQueueEvent& e : crafted) {
    const RecordBytes r = EncodeRecord(e);
    // Everything else is gathered into one byte array and goes through a single round trip at the
    // end.
    if (!WaitsForAnyWindow(e)) {
      bytes.insert(bytes.end(), r.begin(), r.end());
      continue;
    }
    ++anyWindow;
    // Converted one record at a time, so the note must count one wait and give its position as 1,
    // and the event stands on the second line of the text.
    const QueueFileText out = QueueBytesToText(std::string_view(reinterpret_cast<const char*>(r.data()), r.size()));
    ASSERT_EQ(out.notes.size(), 1u) << e.Caption.str();
    EXPECT_EQ(out.notes[0], u"ожиданий окна с пустым шаблоном или шаблоном из одних «*»: 1 (первое — 1); текст их не "
                            u"прочтёт, а воспроизведение остановится перед ними");
    std::vector<TQueueEvent> events;
    // Writing does not fail for such a record. The line is there in the text, and it is the parser
    // that refuses it, with the same reason it gives for a hand-written one.
    const auto error = ParseQueueText(out.text, events);
    ASSERT_TRUE(error) << out.text;
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->what, kAnyTitleReason);
  }
  int windowWaits = 0;  // of the 256, those whose code comes out as a window's wait
  // Counted from the table of kinds instead of written as a number, so the total stays right when
  // kinds are added.
  for (int b = 0; b < 256; ++b) windowWaits += KindOf(b % kEventCount).words == Words::WaitWindow;
  // Captions made of one repeated byte lack the catalogue's entry and so yield no pattern, which
  // puts the generated window waits in this count. The crafted wait for "x*" has a real pattern
  // and goes through the round trip instead.
  EXPECT_EQ(anyWindow, 1 + windowWaits);  // and the one of 60 bytes
  EXPECT_EQ(RoundTrip(bytes), bytes);
}

}  // namespace
}  // namespace mavek

// "Ждать элемент" in the file and in the text form: its records against hand-written bytes,
// data that names no element refused by the load, and lines that convert to the same bytes.
#include <gtest/gtest.h>

#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"
#include "core/record/waits.h"
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"

namespace mavek {
namespace {

// "Сохранить" of a button, ID 1001, the second button of its window: enabled, points follow.
TQueueEvent ButtonStep() {
  TQueueEvent e{412, 310, ecWaitElement, 10000, CatalogueEntry(ecWaitElement)};
  e.Extra = {static_cast<uint8_t>(ElementState::Enabled), kFollowElement, 0};
  ElementIdentity el;
  el.control = {u"Button", 1001, u"OK", 2};
  el.width = 75, el.height = 23, el.offsetX = 12, el.offsetY = 240;
  SetElement(e, el);
  return e;
}

// A windowless element named outside code page 1251, inside a toolbar of no ID.
TQueueEvent ToolbarStep() {
  TQueueEvent e{-5, 7, ecWaitElement, 0, CatalogueEntry(ecWaitElement)};
  e.Extra = {static_cast<uint8_t>(ElementState::Gone), 0, 0};
  ElementIdentity el;
  el.windowless = true;
  el.role = 0x2B;
  el.name = u"日本";
  el.index = 3;
  el.control = {u"TB", 0, u"", 1};
  el.width = 16, el.height = 0, el.offsetX = -1, el.offsetY = 0;
  SetElement(e, el);
  return e;
}

std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> records) {
  std::vector<uint8_t> out;
  for (const auto& r : records) {
    std::vector<uint8_t> record = r;
    record.resize(kRecordSize);
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}

// The caption " Ждать элемент" in cp1251, behind its length.
const std::vector<uint8_t> kCaption = {14,   0x20, 0xC6, 0xE4, 0xE0, 0xF2, 0xFC, 0x20,
                                       0xFD, 0xEB, 0xE5, 0xEC, 0xE5, 0xED, 0xF2};

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ElementStep, TheFileHoldsItsRecordAndTheIdentityInUtf16InTheRecordsBehind) {
  const std::vector<uint8_t> button = Bytes({
      Cat({{0x9C, 0x01, 0, 0, 0x36, 0x01, 0, 0},  // X 412, Y 310
           {ecWaitElement, 1, 1, 0},              // code 20; enabled; bit 0: the points follow
           {0x10, 0x27, 0, 0},                    // the limit, 10000 ms
           kCaption}),
      {44, 0, 0, 0,                   // the data's length
       75, 0, 0, 0,                   // width
       kContinuationCode,             // byte 8 of a record that continues the step
       23, 0, 0, 0, 12, 0, 0, 0,      // height; the top left from the client area: x
       240, 0, 0, 0,                  // y
       0xE9, 0x03, 0, 0, 2, 0, 0, 0,  // ID 1001, instance 2
       6, 0, 'B', 0, 'u', 0, 't', 0, 't', 0, 'o', 0, 'n', 0,  // the class
       2, 0, 'O', 0, 'K', 0},         // the text
  });
  const std::vector<uint8_t> toolbar = Bytes({
      Cat({{0xFB, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0},  // X -5, Y 7
           {ecWaitElement, 2, 2, 0},              // gone; bit 1: no window of its own
           {0, 0, 0, 0},                          // no limit
           kCaption}),
      {46, 0, 0, 0, 16, 0, 0, 0, kContinuationCode,
       0, 0, 0, 0,                             // height 0
       0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,    // the top left from the client area
       0, 0, 0, 0, 1, 0, 0, 0,                 // the holder: no ID, instance 1
       2, 0, 'T', 0, 'B', 0,                   // its class
       0, 0,                                   // its text
       0x2B, 0, 0, 0, 3, 0, 0, 0,              // role 0x2B (a button), the third of its name
       2, 0, 0xE5, 0x65, 0x2C, 0x67},          // the name, 日本
  });
  for (const auto& [step, bytes] : {std::pair{ButtonStep(), button}, std::pair{ToolbarStep(), toolbar}}) {
    const std::string written = EventsToQueueBytes({step});
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);
    StepReader reader;
    ASSERT_EQ(reader.Feed(bytes.data()), StepReader::Fed::More) << "the step waits for its data";
    ASSERT_EQ(reader.Feed(bytes.data() + kRecordSize), StepReader::Fed::Step);
    EXPECT_TRUE(reader.Plain());
    EXPECT_EQ(reader.Step(), step);
    EXPECT_EQ(ElementOf(reader.Step()), ElementOf(step));
  }
}

// A length that the records hold but an identity that the data does not: the load stops at
// the step, as at a length the records do not hold.
TEST(ElementStep, DataThatNamesNoElementStopsTheLoad) {
  const TQueueEvent button = ButtonStep();
  std::string data(button.Data.Bytes());
  struct Case {
    const char* what;
    std::string data;
    uint8_t flags;
  };
  const Case cases[] = {
      {"whole", data, kFollowElement},
      {"one byte short", data.substr(0, data.size() - 1), kFollowElement},
      {"one byte more", data + '\0', kFollowElement},
      {"read as an element without a window", data, kWindowless},
      {"a negative width", std::string("\xFF\xFF\xFF\xFF", 4) + data.substr(4), kFollowElement},
      {"a class longer than its data", data.substr(0, 24) + std::string("\x07\x00", 2) + data.substr(26), kFollowElement},
      {"nothing", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQueueEvent e = button;
    e.Data = StepData(c.data);
    e.Extra[1] = c.flags;
    const std::string bytes = EventsToQueueBytes({e, TQueueEvent{1, 1, ecMove, 0, CatalogueEntry(ecMove)}});
    StepReader reader;
    StepReader::Fed fed = reader.Feed(reinterpret_cast<const uint8_t*>(bytes.data()));
    for (size_t at = kRecordSize; fed == StepReader::Fed::More && at < bytes.size(); at += kRecordSize)
      fed = reader.Feed(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
    const bool whole = c.data == data && c.flags == kFollowElement;
    EXPECT_EQ(fed, whole ? StepReader::Fed::Step : StepReader::Fed::Refused);
    EXPECT_EQ(reader.StepStart(), 0u);
    const QueueFileText text = QueueBytesToText(bytes);
    EXPECT_EQ(text.refusedRecord, whole ? -1 : 1) << "an export refuses the file";
  }
}

TEST(ElementStep, ItsLineSaysItAllAndReadsBackToTheSameBytes) {
  const std::string button =
      "wait-element enabled 10000 412 310 75 23 12 240 follow control \"Button\" 1001 \"OK\" 2";
  const std::string toolbar =
      "wait-element gone 0 -5 7 16 0 -1 0 stay element 43 \"日本\" 3 in \"TB\" 0 \"\" 1";
  EXPECT_EQ(EventLine(ButtonStep()), button);
  EXPECT_EQ(EventLine(ToolbarStep()), toolbar);
  const std::string text = std::string(kQueueTextFirstLine) + "\n" + button + "\n" + toolbar + "\n";
  std::string bytes;
  ASSERT_FALSE(QueueTextToBytes(text, bytes));
  EXPECT_EQ(bytes, EventsToQueueBytes({ButtonStep(), ToolbarStep()}));
  EXPECT_EQ(QueueBytesToText(bytes).text, text);
  EXPECT_TRUE(QueueBytesToText(bytes).notes.empty());
  // A wait that may miss says so last, as every wait does.
  TQueueEvent optional = ButtonStep();
  optional.Flags = kMayMissBit;
  EXPECT_EQ(EventLine(optional), button + " optional");
  std::vector<TQueueEvent> back;
  ASSERT_FALSE(ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + button + " optional\n", back));
  EXPECT_EQ(back, std::vector<TQueueEvent>{optional});
}

// Strings are UTF-16, not code page 1251: any character, and escapes for the units that would
// hide or have no character (a lone surrogate), so that every unit comes back.
TEST(ElementStep, AnyUnitOfItsStringsComesBack) {
  const std::u16string texts[] = {
      u"Сохранить «как»", u"a\"b\\c", u"line\nbreak\ttab\r", std::u16string(u"nul\0here", 8), u"\u00A0\u00AD\u007F",
      u"😀 pair", std::u16string(1, char16_t{0xD800}) + u"lone", u"low" + std::u16string(1, char16_t{0xDC00}),
      u"WindowsForms10.BUTTON.app.0.141b42a_r6_ad1",
  };
  for (const std::u16string& t : texts) {
    TQueueEvent e = ButtonStep();
    ElementIdentity el = ElementOf(e);
    el.control.className = t;
    el.control.text = t;
    SetElement(e, el);
    const std::string line = EventLine(e);
    EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos) << "one line";
    std::vector<TQueueEvent> back;
    ASSERT_FALSE(ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + line + "\n", back)) << line;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], e) << line;
  }
  TQueueEvent e = ButtonStep();
  ElementIdentity el = ElementOf(e);
  el.control.text = std::u16string(1, char16_t{0xD800}) + u"\u0001";
  SetElement(e, el);
  EXPECT_NE(EventLine(e).find("\"\\uD800\\u0001\""), std::string::npos) << EventLine(e);
}

TEST(ElementStep, ALineThatDoesNotSayAWholeStepIsRefusedAtItsColumn) {
  struct Case {
    std::string line;
    int column;
    std::u16string what;
  };
  const std::string head = "wait-element appears 10000 1 2 ";
  const Case cases[] = {
      {"wait-element shown 10000 1 2 3 4 5 6 stay control \"B\" 0 \"\" 1", 14, u"ожидается состояние appears, enabled или gone, а не «shown»"},
      {head + "-3 4 5 6 stay control \"B\" 0 \"\" 1", 32, u"ширина не может быть меньше 0"},
      {head + "3 4 5 6 follow window \"B\" 0 \"\" 1", 47, u"ожидается control или element, а не «window»"},
      {head + "3 4 5 6 stay element 43 \"x\" 1 \"B\" 0 \"\" 1", 62, u"не хватает: слово in перед элементом, в котором он"},
      {head + "3 4 5 6 stay control \"B\\q\" 0 \"\" 1", 55, u"неизвестная замена «\\q»: известны \\\", \\\\, \\n, \\r, \\t и \\uHHHH"},
      {head + "3 4 5 6 stay control \"B\\u12\" 0 \"\" 1", 55, u"за \\u должны идти четыре шестнадцатеричные цифры"},
      {head + "3 4 5 6 stay control \"" + std::string(kElementTextMax + 1, 'a') + "\" 0 \"\" 1", 54,
       u"класс длиннее 1024 знаков: в нём 1025"},
      {head + "3 4 5 6 stay control \"B\" 0 \"\"", 61, u"не хватает: номер среди элементов класса"},
  };
  for (const Case& c : cases) {
    std::vector<TQueueEvent> events;
    const auto error = ParseQueueText(std::string(kQueueTextFirstLine) + "\n" + c.line + "\n", events);
    ASSERT_TRUE(error) << c.line;
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->column, c.column) << c.line;
    EXPECT_EQ(error->what, c.what) << c.line;
  }
}

TEST(ElementStep, ItsLabelAndMessageNameTheElement) {
  EXPECT_EQ(Cp1251ToUtf16(EventLabel(ButtonStep())), u" Ждать элемент: Button «OK» (доступен, 10 с)");
  TQueueEvent e = ButtonStep();
  ElementIdentity el = ElementOf(e);
  el.control.text = u"Сохранить";
  SetElement(e, el);
  e.Extra[0] = static_cast<uint8_t>(ElementState::Appears);
  EXPECT_EQ(WaitFailedText(e), u"\n\rНе дождались элемента «Сохранить» (Button, 10 с)");
  el.control.text.clear();
  SetElement(e, el);
  EXPECT_EQ(Cp1251ToUtf16(EventLabel(e)), u" Ждать элемент: Button ID 1001 (появится, 10 с)");
  el.control.id = 0;
  SetElement(e, el);
  EXPECT_EQ(Cp1251ToUtf16(EventLabel(e)), u" Ждать элемент: Button №2 (появится, 10 с)");
  // Names outside code page 1251 show as they are in the list and the message.
  EXPECT_EQ(ListedLabel(ToolbarStep()), u" Ждать элемент: кнопка «日本» (исчезнет, без срока)");
  EXPECT_EQ(WaitFailedText(ToolbarStep()), u"\n\rНе дождались, пока исчезнет элемент «日本» (кнопка, без срока)");
}

}  // namespace
}  // namespace mavek

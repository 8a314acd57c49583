/*
 * Checks the functions that turn an event into the words of the list, with no form involved. A
 * catalogue entry is the base of a caption, the caption may carry a text cut to the room left, and
 * the label adds a tail chosen by the event code. The last test covers window handles, which are
 * squeezed into an event's Param and widened again.
 */
#include <gtest/gtest.h>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"

namespace mavek {
namespace {

// Captions are stored in CP1251, one byte to a character, so the sizes compared in these tests are
// counts of characters.
std::string Cp(const char16_t* s) { return Utf16ToCp1251(s); }

TEST(Catalogue, EntriesAreABlankAndTheName) {
  EXPECT_EQ(CatalogueEntry(ecMove), Cp(u" Переместить указатель"));
  EXPECT_EQ(CatalogueEntry(ecMinimizeApp), Cp(u" Свернуть  программу"));  // two blanks kept
  size_t longest = 0;
  for (int c = 0; c < kEventCount; ++c) longest = std::max(longest, CatalogueEntry(c).size());
  EXPECT_EQ(longest, 29u);
}

TEST(Labels, FollowTheEventCode) {
  struct Case {
    // Filled by position: X, Y, code, Param, caption, three extra bytes, tolerance, flags. The
    // meaning of Param and the extra bytes depends on the code: a time limit and a state for a
    // window's wait, a count and a condition for a jump.
    TQueueEvent e;
    const char16_t* label;
  };
  // Extra bytes out of range fall back to the first choice: state 9 reads "появится", condition 7
  // reads "всегда". Limits are milliseconds shown as seconds with a decimal comma, so 250 gives
  // "0,25 с", and zero means no limit. The word for "times" follows Russian plurals: 3 and 22 take
  // "раза", 1 and 12 take "раз".
  const Case cases[] = {
      {{-1, 0, ecLeftClick, 0, Cp(u" Щелчок левой кнопкой")}, u" Щелчок левой кнопкой: X=-1; Y=0"},
      {{5, 7, ecMiddleUp, 0, Cp(u" Отпустить среднюю кнопку")}, u" Отпустить среднюю кнопку: X=5; Y=7"},
      {{0, 0, ecWheel, -3, Cp(u" Прокрутить ролик")}, u" Прокрутить ролик: -3"},
      {{0, 0, ecPause, 1000, Cp(u" Пауза")}, u" Пауза: 1000"},
      {{0, 0, ecKeys, 0x141, Cp(u" Нажать клавишу/комбинацию: Ctrl A")}, u" Нажать клавишу/комбинацию: Ctrl A"},
      {{0, 0, ecTypeText, 0, Cp(u" Набрать текст: ")}, u" Набрать текст: "},
      {{0, 0, ecCloseApp, -2147483647 - 1, Cp(u" Закрыть программу: Блокнот")},
       u" Закрыть программу: Блокнот [-2147483648]"},
      {{1, 2, ecWaitWindow, 10000, Cp(u" Ждать окно: * — Блокнот"), {0, 1, 0}},
       u" Ждать окно: * — Блокнот (появится, 10 с)"},
      {{1, 2, ecWaitWindow, 1500, Cp(u" Ждать окно: Мастер"), {1, 0, 0}}, u" Ждать окно: Мастер (впереди, 1,5 с)"},
      {{1, 2, ecWaitWindow, 0, Cp(u" Ждать окно: x"), {2, 0, 0}}, u" Ждать окно: x (закроется, без срока)"},
      {{1, 2, ecWaitWindow, 250, Cp(u" Ждать окно: x"), {9, 0, 0}}, u" Ждать окно: x (появится, 0,25 с)"},
      {{30, 40, ecWaitColour, 5000, Cp(u" Ждать цвет"), {0xFF, 0x80, 0x01}}, u" Ждать цвет: X=30; Y=40, #FF8001 (5 с)"},
      {{30, 40, ecWaitColour, 5000, Cp(u" Ждать цвет"), {0, 0, 0}, 8}, u" Ждать цвет: X=30; Y=40, #000000 ±8 (5 с)"},
      // A label is its caption; a jump says when and how often it is taken.
      {{0, 0, ecLabel, 0, Cp(u" Метка: конец")}, u" Метка: конец"},
      {{0, 0, ecJump, 3, Cp(u" Перейти к метке: конец"), {2, 0, 0}}, u" Перейти к метке: конец (если не дождались, 3 раза)"},
      {{0, 0, ecJump, 0, Cp(u" Перейти к метке: a"), {0, 0, 0}}, u" Перейти к метке: a (всегда, без ограничения)"},
      {{0, 0, ecJump, 1, Cp(u" Перейти к метке: a"), {1, 0, 0}}, u" Перейти к метке: a (если дождались, 1 раз)"},
      {{0, 0, ecJump, 12, Cp(u" Перейти к метке: a"), {7, 0, 0}}, u" Перейти к метке: a (всегда, 12 раз)"},
      {{0, 0, ecJump, 22, Cp(u" Перейти к метке: a"), {0, 0, 0}}, u" Перейти к метке: a (всегда, 22 раза)"},
      // A wait that may miss says so.
      {{1, 2, ecWaitWindow, 2000, Cp(u" Ждать окно: Сохранить?"), {0, 0, 0}, 0, kMayMissBit},
       u" Ждать окно: Сохранить? (появится, 2 с) (можно не дождаться)"},
      {{30, 40, ecWaitColour, 0, Cp(u" Ждать цвет"), {0, 0, 0}, 0, kMayMissBit},
       u" Ждать цвет: X=30; Y=40, #000000 (без срока) (можно не дождаться)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListedLabel(c.e), c.label);
}

// The limit of 60 applies to the caption alone; the handle's tail comes on top, making 67
// characters here.
TEST(Labels, AFullSixtyCharacterCaptionIsKeptWhole) {
  TQueueEvent e{0, 0, ecRestoreApp, 1234, std::string(60, 'w')};
  EXPECT_EQ(EventLabel(e), std::string(60, 'w') + " [1234]");
}

TEST(Captions, TextsBehindTheNameAreCutToTheRoomLeft) {
  const std::string fifty(50, 'x');
  struct Case {
    int code;
    // What 60 leaves after the entry and the two characters ": ". For ecKeys the entry takes 26,
    // so 60 - 26 - 2 = 32.
    size_t room;  // characters of the text that fit
  };
  for (const Case c : {Case{ecKeys, 32}, Case{ecTypeText, 44}, Case{ecCloseApp, 40}, Case{ecMinimizeApp, 38},
                       Case{ecRestoreApp, 35}}) {
    const std::string caption = MakeCaption(c.code, fifty);
    EXPECT_EQ(caption, CatalogueEntry(c.code) + ": " + std::string(c.room, 'x')) << c.code;
  }
  // An empty text still gets the colon and blank, while a kind whose caption carries no text
  // ignores the argument.
  EXPECT_EQ(MakeCaption(ecTypeText, ""), CatalogueEntry(ecTypeText) + ": ");
  EXPECT_EQ(MakeCaption(ecWheel, "ignored"), CatalogueEntry(ecWheel));
}

// Param keeps the low 32 bits as a signed number: 0xFFFFFFFE becomes -2, and widening copies the
// sign into the upper half. A handle therefore survives the round trip only if its upper 32 bits
// all repeat bit 31.
TEST(WindowParam, KeepsTheLowBitsAndSignExtends) {
  EXPECT_EQ(HandleToParam(0x00000000'0001A2B4ull), 0x1A2B4);
  EXPECT_EQ(HandleToParam(0xFFFFFFFF'FFFFFFFEull), -2);
  EXPECT_EQ(ParamToHandle(-2), 0xFFFFFFFF'FFFFFFFEull);
  EXPECT_EQ(ParamToHandle(HandleToParam(0x7654321ull)), 0x7654321ull);
}

}  // namespace
}  // namespace mavek

// Seeds that follow the table of kinds, written into the directory given: bad_code.que, a
// record and then one with the first code a load refuses; waits.que and waits.txt, the
// steps that wait in every state, with and without their flags, each also as a wait that may
// miss, as a file and as text; long_steps.que, the colour's waits with extra data behind them;
// pictures.que and pictures.txt, the picture's waits, whose pixels fill the records of code
// 254 behind them. It fails when a seed of steps would not load whole, so that the targets
// reach every kind's reader.
#include <cstdio>
#include <fstream>
#include <vector>
#include <string>
#include <tuple>
#include <utility>

#include "core/record/element_identity.h"
#include "core/record/labels.h"
#include "core/record/picture_step.h"
#include "core/text/queue_convert.h"
#include "core/text/queue_text.h"
#include "core/record/record_io.h"
#include "core/record/waits.h"

using namespace mavek;

namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Every state of a window's wait, points following or not; an element's waits; colours with
// and without a tolerance and a limit.
std::vector<TQueueEvent> Waits() {
  std::vector<TQueueEvent> q;
  for (int state = 0; state < kWindowStates; ++state) {
    for (uint8_t flags : {uint8_t{0}, kRelativePoints}) {
      TQueueEvent& e = q.emplace_back();
      e.EventCode = ecWaitWindow;
      e.X = 104 - state;
      e.Y = -130;
      e.Param = state == 0 ? kNewWaitLimitMs : state;
      e.Caption = MakeCaption(ecWaitWindow, state == 1 ? "* \x97 \xC1\xEB\xEE\xEA\xED\xEE\xF2" : "\xA8*");
      e.Extra = {static_cast<uint8_t>(state), flags, 0};
    }
  }
  // An element's wait in every state: a control, and an element without a window whose
  // name is not in code page 1251 and whose holder's text needs escapes.
  for (int state = 0; state < kElementStates; ++state) {
    TQueueEvent& e = q.emplace_back();
    e.EventCode = ecWaitElement;
    e.X = 412;
    e.Y = -310 * state;
    e.Param = state == 0 ? kNewWaitLimitMs : 0;
    e.Caption = MakeCaption(ecWaitElement, "");
    e.Extra = {static_cast<uint8_t>(state), state == 1 ? kFollowElement : uint8_t{0}, 0};
    ElementIdentity el;
    el.control = {u"WindowsForms10.BUTTON.app.0.141b42a_r6_ad1", 1001, u"Сохранить", 2};
    el.width = 75, el.height = 23, el.offsetX = -12, el.offsetY = 240;
    if (state == 2) {
      el.windowless = true;
      el.role = 0x2B;
      el.name = u"日本 😀";
      el.index = 3;
      el.control = {u"ToolbarWindow32", 0, u"a\"b\n" + std::u16string(1, char16_t{0xD800}), 1};
    }
    SetElement(e, el);
  }
  for (uint8_t tolerance : {uint8_t{0}, uint8_t{255}}) {
    TQueueEvent& e = q.emplace_back();
    e.EventCode = ecWaitColour;
    e.X = 300;
    e.Y = 200;
    e.Param = tolerance ? 0 : kNewWaitLimitMs;
    e.Caption = MakeCaption(ecWaitColour, "");
    SetWaitedColour(e, tolerance ? 0x00FF8000u : 0x000080FFu);
    e.Tolerance = tolerance;
  }
  // Each of them again, going on when it misses.
  const size_t n = q.size();
  for (size_t i = 0; i < n; ++i) {
    TQueueEvent& e = q.emplace_back(q[i]);
    e.Flags = kMayMissBit;
  }
  return q;
}

// The picture's waits: the smallest picture and odd sides, looked for on the screen or in the
// window, following or not, at another density, each tolerance's extremes, with and without a
// limit, one that may miss.
std::vector<TQueueEvent> Pictures() {
  struct Shape {
    int32_t width, height;
    int dpi;
    uint8_t flags, tolerance;
    int32_t limit;
    uint8_t mayMiss;
  };
  const Shape shapes[] = {{kPictureSideMin, kPictureSideMin, kDefaultDpi, kFollowPicture, 0, kNewWaitLimitMs, 0},
                          {5, 7, 144, kPictureInWindow, 255, 0, kMayMissBit},
                          {9, 4, 1, kFollowPicture | kPictureInWindow, 16, 1500, 0}};
  std::vector<TQueueEvent> q;
  uint32_t state = 7;
  for (const Shape& s : shapes) {
    TQueueEvent& e = q.emplace_back();
    e.EventCode = ecWaitPicture;
    e.X = -s.width * 10;
    e.Y = 300 + s.height;
    e.Param = s.limit;
    e.Caption = MakeCaption(ecWaitPicture, "");
    e.Extra = {0, s.flags, 0};
    e.Tolerance = s.tolerance;
    e.Flags = s.mayMiss;
    PixelImage image(s.width, s.height);
    for (uint32_t& p : image.pixels) p = (state = state * 1664525u + 1013904223u) >> 8;
    SetPicture(e, image, s.dpi);
  }
  return q;
}

// Whether the bytes load whole, and their text reads back to the same steps.
bool LoadsWhole(const std::string& bytes, const std::vector<TQueueEvent>& steps) {
  const QueueFileText text = QueueBytesToText(bytes);
  std::vector<TQueueEvent> back;
  return text.refusedRecord == -1 && text.notes.empty() && !ParseQueueText(text.text, back) && back == steps;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  TQueueEvent first{1, 1, ecMove, 0, " m"};
  RecordBytes bytes[2] = {EncodeRecord(first), {}};
  bytes[1][8] = ecFirstUnknown;
  std::string badCode;
  for (const RecordBytes& r : bytes) badCode.append(reinterpret_cast<const char*>(r.data()), r.size());

  const std::string waits = EventsToQueueBytes(Waits());
  // The colour's waits with extra data behind them, of 0 and 200 bytes, as the loader's
  // stand-in for a kind that takes it reads them.
  std::vector<TQueueEvent> long_ = Waits();
  size_t dataBytes = 0;
  for (TQueueEvent& e : long_)
    if (e.EventCode == ecWaitColour) e.Data = StepData(std::string(std::exchange(dataBytes, 200), 'd'));
  const std::string longSteps = EventsToQueueBytes(long_);
  const std::vector<TQueueEvent> pictureSteps = Pictures();
  const std::string pictures = EventsToQueueBytes(pictureSteps);
  for (const auto& [name, bytes, steps] : {std::tuple{"waits", &waits, Waits()}, {"pictures", &pictures, pictureSteps}})
    if (!LoadsWhole(*bytes, steps)) {
      std::fprintf(stderr, "make_seeds: %s.que does not load whole\n", name);
      return 1;
    }
  // The text as an export writes it.
  const bool written =
      Write(dir + "/bad_code.que", badCode) && Write(dir + "/waits.que", waits) &&
      Write(dir + "/long_steps.que", longSteps) && Write(dir + "/waits.txt", QueueBytesToText(waits).text) &&
      Write(dir + "/pictures.que", pictures) && Write(dir + "/pictures.txt", QueueBytesToText(pictures).text);
  return written ? 0 : 1;
}

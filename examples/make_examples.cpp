// Writes the example queue files. Built and run by hand from the repository's root:
//   g++ -std=c++20 -I. examples/make_examples.cpp core/event.cpp core/encoding/cp1251.cpp
//       core/record/labels.cpp core/record/record_io.cpp -o build/make_examples
//   build/make_examples examples
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "core/record/record_io.h"

namespace {

using namespace mavek;

// Where demo.que expects the demo target's client area (see examples/run-demo.sh).
constexpr int kDemoLeft = 8, kDemoTop = 30;

struct Entry {
  int code;
  int32_t x, y, param;
  const char16_t* text;  // for key combinations and typed texts
};

bool Write(const std::string& path, const std::vector<Entry>& entries, int dx = 0, int dy = 0) {
  std::ofstream out(path, std::ios::binary);
  for (const Entry& e : entries) {
    TQueueEvent ev{e.x + dx, e.y + dy, static_cast<uint8_t>(e.code), e.param,
                   MakeCaption(e.code, Utf16ToCp1251(e.text ? e.text : u""))};
    const RecordBytes b = EncodeRecord(ev);
    out.write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "examples";
  bool ok = true;
  // Into the demo target: every pointer action, the wheel, a key combination, typed
  // text with Cyrillic, a pause and a drag. Points are in the target's client area.
  ok &= Write(dir + "/demo.que",
              {
                  {ecLeftClick, 40, 40, 0, nullptr},
                  {ecMove, 100, 100, 0, nullptr},
                  {ecLeftDblClick, 100, 100, 0, nullptr},
                  {ecRightClick, 150, 100, 0, nullptr},
                  {ecMiddleClick, 200, 100, 0, nullptr},
                  {ecWheel, 0, 0, -3, nullptr},
                  {ecWheel, 0, 0, 2, nullptr},
                  {ecKeys, 0, 0, 0x141, u"Ctrl A"},
                  {ecTypeText, 0, 0, 0, u"Hello, Mavek! Привет!"},
                  {ecPause, 0, 0, 500, nullptr},
                  {ecKeys, 0, 0, 0x0D, u"ENTER"},
                  {ecLeftDown, 60, 200, 0, nullptr},
                  {ecMove, 120, 220, 0, nullptr},
                  {ecLeftUp, 180, 240, 0, nullptr},
              },
              kDemoLeft, kDemoTop);
  // Two seconds to click into any text field, then a line of text and Enter.
  ok &= Write(dir + "/type_after_pause.que", {
                                                 {ecPause, 0, 0, 2000, nullptr},
                                                 {ecTypeText, 0, 0, 0, u"Набрано программой Mavek"},
                                                 {ecKeys, 0, 0, 0x0D, u"ENTER"},
                                             });
  // Select everything in the focused field, copy it, go to its end and paste it there.
  ok &= Write(dir + "/select_copy_paste.que", {
                                                  {ecPause, 0, 0, 2000, nullptr},
                                                  {ecKeys, 0, 0, 0x141, u"Ctrl A"},
                                                  {ecKeys, 0, 0, 0x143, u"Ctrl C"},
                                                  {ecKeys, 0, 0, 0x123, u"Ctrl END"},
                                                  {ecKeys, 0, 0, 0x156, u"Ctrl V"},
                                              });
  // Move to the middle of a 1280 x 1024 screen and turn the wheel down, then back up.
  ok &= Write(dir + "/scroll.que", {
                                       {ecMove, 640, 512, 0, nullptr},
                                       {ecWheel, 0, 0, -3, nullptr},
                                       {ecWheel, 0, 0, -3, nullptr},
                                       {ecPause, 0, 0, 1000, nullptr},
                                       {ecWheel, 0, 0, 6, nullptr},
                                   });
  if (!ok) std::fprintf(stderr, "could not write the examples into %s\n", dir.c_str());
  return ok ? 0 : 1;
}

// The window in front as the recorder's hooks read it for keys: read again after a press
// and when its title or place changed, so that a wait recorded before keys names the
// window as it is then.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/encoding/cp1251.h"
#include "core/record/labels.h"
#include "recording/convert.h"
#include "recording/front_window.h"

namespace mavek::recording {
namespace {

// What the person does, and the window in front as the hooks then find it.
struct Input {
  bool press = false;  // a click in `window`; else a key typed into it
  InputWindow window;
};

// The recorder on scripted input: the hook thread publishes a reading of the window only
// when FrontWindowReads asks for one (a press always reads the window under it), and the
// program's thread gives an event that came with none the last reading of its window.
RecordedInput Recorded(const std::vector<Input>& script) {
  FrontWindowReads front;
  std::map<uint64_t, InputWindow> known;
  RecordedInput in;
  in.metrics.monitors = {{0, 0, 1280, 1024, true}};
  uint32_t t = 0;
  for (const Input& i : script) {
    const InputWindow& w = i.window;
    const FrontLook now{w.id, w.title, w.clientX, w.clientY};
    bool read = true;
    if (i.press) {
      front.Pressed();
    } else if ((read = front.Stale(now))) {
      front.Read(now);
    }
    if (read) known[w.id] = w;
    for (const bool down : {true, false}) {
      HookEvent h;
      h.kind = i.press ? (down ? HookKind::ButtonDown : HookKind::ButtonUp) : (down ? HookKind::KeyDown : HookKind::KeyUp);
      h.time = down ? t : t + 10;
      h.x = w.clientX + 10, h.y = w.clientY + 10;
      h.button = MouseButton::Left;
      h.vk = 0x41;
      if (down) {
        h.chars.assign(1, u'a');
        h.window = known[w.id];
      }
      in.events.push_back(std::move(h));
    }
    t += 1000;
  }
  return in;
}

// The waits of the recording: their labels and the client area's origin they hold.
std::vector<std::u16string> Waits(const std::vector<Input>& script) {
  std::vector<std::u16string> out;
  for (const TQueueEvent& e : Convert(Recorded(script), {100, 0x0141}).events)
    if (e.EventCode == ecWaitWindow)
      out.push_back(Cp1251ToUtf16(EventLabel(e) + " @" + std::to_string(e.X) + "," + std::to_string(e.Y)));
  return out;
}

TEST(FrontWindowReads, ReadsAgainAfterAPressAndWhenTheTitleOrPlaceChanged) {
  FrontWindowReads front;
  const std::u16string full(FrontWindowReads::kTitleRoom, u'x'), longer = full + u"a", other = full + u"b";
  struct Step {
    const char* what;
    bool press;
    FrontLook now;
    bool stale;
  } steps[] = {
      {"nothing read yet", false, {1, u"Notepad", 10, 20}, true},
      {"the same window as read", false, {1, u"Notepad", 10, 20}, false},
      {"its title changed", false, {1, u"*Notepad", 10, 20}, true},
      {"moved", false, {1, u"*Notepad", 11, 20}, true},
      {"another window", false, {2, u"*Notepad", 11, 20}, true},
      {"a press since", true, {2, u"*Notepad", 11, 20}, true},
      {"as read after the press", false, {2, u"*Notepad", 11, 20}, false},
      {"a title as long as the room and more", false, {2, longer, 11, 20}, true},
      {"another only past the room", false, {2, other, 11, 20}, false},
  };
  for (const Step& s : steps) {
    if (s.press) front.Pressed();
    EXPECT_EQ(front.Stale(s.now), s.stale) << s.what;
    if (front.Stale(s.now)) front.Read(s.now);
  }
}

// Typed into Notepad (its title gains a "*"), a click into another window, typed into
// Notepad again without a click: the wait before the second text names the title of then.
// Moved meanwhile, the wait holds its new place.
TEST(FrontWindowReads, AWaitBeforeKeysNamesTheWindowAsItIsThen) {
  const InputWindow notepad{11, u"21.txt - Notepad", 100, 50}, marked{11, u"*21.txt - Notepad", 100, 50},
      moved{11, u"*21.txt - Notepad", 300, 250}, other{12, u"Other", 600, 400};
  EXPECT_EQ(Waits({{false, notepad}, {false, marked}, {true, other}, {false, marked}}),
            (std::vector<std::u16string>{u" Ждать окно: 21.txt - Notepad (впереди, 10 с) @100,50",
                                      u" Ждать окно: Other (появится, 10 с) @600,400",
                                      u" Ждать окно: *21.txt - Notepad (впереди, 10 с) @100,50"}));
  EXPECT_EQ(Waits({{false, notepad}, {true, other}, {false, moved}}),
            (std::vector<std::u16string>{u" Ждать окно: 21.txt - Notepad (впереди, 10 с) @100,50",
                                      u" Ждать окно: Other (появится, 10 с) @600,400",
                                      u" Ждать окно: *21.txt - Notepad (впереди, 10 с) @300,250"}));
}

}  // namespace
}  // namespace mavek::recording

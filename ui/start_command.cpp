// The Start button: the playback engine with this window's queue and settings, the stop
// key watching, the window out of the way, and the progress in the window's title.
#include <functional>
#include <optional>

#include "core/record/kinds.h"
#include "playback/engine.h"
#include "ui/play_and_record.h"
#include "ui/playback_report.h"
#include "ui/step_aside.h"

namespace mavek {
namespace {

// Bits of a key event's Param that playback presses: the key, Ctrl, Shift and Alt.
constexpr int32_t kPressedBits = 0x7FF;
constexpr int32_t kCtrlQ = 0x100 | 0x51;

// A registered hot key takes injected input too: while the queue's own Ctrl+Q plays, the
// pointer hot key is let go, so that the key reaches its target and X and Y stay as they
// are. It is taken back at the next event or when playback ends, if a kind that takes it is
// current; between other events a person's Ctrl+Q works as always.
class HotKeyAroundCtrlQ : public PlaybackReport {
 public:
  HotKeyAroundCtrlQ(PlaybackReport& report, std::function<void()> release, std::function<void()> takeBack)
      : report_(report), release_(std::move(release)), takeBack_(std::move(takeBack)) {}
  ~HotKeyAroundCtrlQ() override { TakeBack(); }
  HotKeyAroundCtrlQ(const HotKeyAroundCtrlQ&) = delete;
  HotKeyAroundCtrlQ& operator=(const HotKeyAroundCtrlQ&) = delete;

  void EventStarting(const PlaybackStep& step, const TQueueEvent& event) override {
    const bool pressesCtrlQ = event.EventCode == ecKeys && (event.Param & kPressedBits) == kCtrlQ;
    if (pressesCtrlQ && !released_) {
      release_();
      released_ = true;
    } else if (!pressesCtrlQ) {
      TakeBack();
    }
    report_.EventStarting(step, event);
  }
  void ShowMessage(const std::u16string& text, MessageKind kind) override { report_.ShowMessage(text, kind); }
  void Waiting(const PlaybackStep& step, const TQueueEvent& event, int64_t elapsedUs) override {
    report_.Waiting(step, event, elapsedUs);
  }
  void StepUnplayable(const PlaybackStep& step, const std::u16string& text) override {
    report_.StepUnplayable(step, text);
  }

 private:
  void TakeBack() {
    if (!released_) return;
    released_ = false;
    takeBack_();
  }

  PlaybackReport& report_;
  std::function<void()> release_, takeBack_;
  bool released_ = false;
};

// A picture's wait looks at the whole screen, and the play key leaves this window on it: while
// the queue plays, the panel shows no picture for a wait to find there.
class PictureOffScreen {
 public:
  explicit PictureOffScreen(PictureView* view) : box_(view ? &view->imgPicture : nullptr) {
    if (!box_) return;
    shown_ = box_->Picture();
    box_->SetPicture(PixelImage());
  }
  ~PictureOffScreen() {
    if (box_) box_->SetPicture(shown_);
  }
  PictureOffScreen(const PictureOffScreen&) = delete;
  PictureOffScreen& operator=(const PictureOffScreen&) = delete;

 private:
  ui::PictureBox* box_;
  PixelImage shown_;
};

}  // namespace

void PlayAndRecord::btnStartClick(ui::Control*) { PlayQueueOfWindow(true); }

// A press that was queued before its key was let go arrives later and is not answered.
bool PlayAndRecord::GlobalKeyAnswered(int id) const {
  return HoldsGlobalKey(id) && v_.frmMain.Enabled() && !(recorder_ && recorder_->Recording());
}

void PlayAndRecord::PlayFromAnyProgram() {
  if (!GlobalKeyAnswered(kPlayKeyId)) return;
  BroughtUpOnRefusal([&] {
    if (!ActiveFieldAccepted()) return;
    if (queue_.Empty()) v_.frmMain.BringToFront();
    if (QueueIsEmpty()) return;
    WaitForModifiersUp(hotKeys().play);
    PlayQueueOfWindow(false);  // Mavek stays where it is
  });
}

void PlayAndRecord::TakeRepeatUntilStopped(ui::Control*) {
  g_.RepeatUntilStopped = v_.chkUntilStopped.Checked();
  v_.txtRepeatCount.SetEnabled(!g_.RepeatUntilStopped);
}

void PlayAndRecord::PlayQueueOfWindow(bool stepAside) {
  if (QueueIsEmpty()) return;
  // Taken back last, after the guard has dropped a press that was queued before they went.
  struct Released {
    PlayAndRecord& form;
    explicit Released(PlayAndRecord& f) : form(f) { form.ReleaseGlobalKeys(); }
    ~Released() { form.TakeGlobalKeys(false); }
  } released(*this);
  WindowPlaybackReport report(v_.lstQueue, g_, dialogs_, &v_.frmMain);  // the title comes back last
  const PictureOffScreen offScreen(v_.pictures);
  // The hot key is held while a kind that takes it is current, and a playback changes no kind.
  const bool held = TakesCtrlQ(v_.lstAllEvents.ItemIndex());
  HotKeyAroundCtrlQ hotKey(
      report,
      [this, held] {
        if (held) UnregisterCursorHotKey();
      },
      [this, held] {
        if (held) RegisterCursorHotKey();
      });
  // A window not yet shown (the command line's run) is in nobody's way.
  std::optional<StepAside> aside;
  if (stepAside && v_.frmMain.Visible()) aside.emplace(hotKey, desktop_, desktop_, desktop_, v_.mainWindow);
  PlaybackReport& told = aside ? static_cast<PlaybackReport&>(*aside) : hotKey;
  PlaybackContext ctx{queue_, {g_.RepeatCount, g_.AnywayPause, SpeedFromPercent(g_.SpeedPercent), g_.RepeatUntilStopped}, desktop_, told, guard_};
  StopPicture picture(desktop_, desktop_);
  if (pictures_) {
    ctx.witness = &picture;
    report.KeepPictureOfStop(&picture, pictures_, &files_);
  }
  GuardScope guard(guard_);
  PlayQueue(ctx);
}

}  // namespace mavek

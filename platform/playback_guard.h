// What the system does around a playback: from Begin to End a person's stop key (Pause,
// Ctrl+Break, Esc) stops it, the desktop's waits and window commands then end at once,
// and End drops the input the person gave this program's windows meanwhile.
// platform/win32 implements it with a low-level keyboard hook on a thread of its own.
#pragma once

namespace mavek {

// Read by the playback between its steps; raised from another thread.
class StopSignal {
 public:
  virtual ~StopSignal() = default;
  virtual bool Stopped() const = 0;
};

class PlaybackGuard : public StopSignal {
 public:
  virtual void Begin() = 0;
  virtual void End() = 0;  // Stopped() is false again after it
};

// The guard's Begin and End around a playback, End also when an error leaves it; none: nothing.
class GuardScope {
 public:
  explicit GuardScope(PlaybackGuard* g) : g_(g) {
    if (g_) g_->Begin();
  }
  ~GuardScope() {
    if (g_) g_->End();
  }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;

 private:
  PlaybackGuard* g_;
};

}  // namespace mavek

// The desktop's clock: waits and a steady clock.
#pragma once
#include <cstdint>

namespace mavek {

class DesktopClock {
 public:
  virtual ~DesktopClock() = default;

  // Ends ms milliseconds after it began, to within a millisecond.
  virtual void Sleep(uint32_t ms) = 0;
  // The same to within a millisecond, for waits that are not whole milliseconds.
  virtual void SleepMicroseconds(uint64_t us) = 0;
  // Ends no sooner than ms milliseconds after it began and may end a timer period later;
  // it never spins, so a wait that looks about it now and then costs next to nothing.
  virtual void SleepCoarse(uint32_t ms) = 0;
  // How late a SleepCoarse may end at most, in milliseconds: a timer period where the
  // system's timers are that coarse, a few milliseconds where they are precise.
  virtual uint32_t SleepCoarseLateMs() = 0;
  // A steady clock in microseconds from an arbitrary origin, for reports of when things
  // happened; no input or window call.
  virtual int64_t SteadyMicroseconds() = 0;
};

}  // namespace mavek

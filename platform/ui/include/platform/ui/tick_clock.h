// The tick clock: milliseconds since the system started, the time base of timers and of the
// platform's tick count. Tests replace it with a clock they move by hand.
#pragma once

#include <cstdint>

namespace vexa::platform {

// Milliseconds on the tick clock (never wraps).
uint64_t TickMilliseconds();

// The platform's tick count: TickMilliseconds() as an unsigned 32-bit number.
uint32_t GetTickCount();

// Replaces the tick clock with one that moves only when told, from construction until
// destruction (one at a time per process). Pumping messages never sleeps while it is in use.
class ManualTickClock {
 public:
  explicit ManualTickClock(uint64_t start_ms = 1000);
  ~ManualTickClock();
  ManualTickClock(const ManualTickClock&) = delete;
  ManualTickClock& operator=(const ManualTickClock&) = delete;

  void Advance(uint64_t ms);
  uint64_t now() const;
};

// True while a ManualTickClock is in use.
bool TickClockIsManual();

// Moves a manual clock on by `ms`; sleeps that long on the real one.
void SleepOnTickClock(uint64_t ms);

}  // namespace vexa::platform

// TimerEx: a timer without a window. While it is enabled and its interval is not 0 it raises
// its Timer event every interval with the seconds since its reference tick: the first tick
// after creation or Reset reports 0 and fixes the reference, later ones the seconds since.
//
// The timer is one of the calling thread's timers (platform/ui): it ticks only while that
// thread pumps messages, and ticks that fall due while the thread is busy merge into one.
// Every write of Enabled, and of a non-negative Interval, stops the running timer and starts
// it anew when the object is enabled with a non-zero interval, so the next tick comes a full
// interval after the write; only Reset moves the reference. The timer's callback reaches
// only its own object and is removed before the object goes, so no tick reaches a destroyed
// object and a running timer does not keep its object alive. No member raises an error.
//
// Seconds come from the tick clock's milliseconds, which do not wrap: they are never
// negative.
#pragma once

#include <cstdint>

#include "runtime/library/edition.h"
#include "automation/object.h"

namespace vexa::runtime {

class TimerEx : public automation::Object {
 public:
  static automation::ClassInfo Describe(const Edition& edition);
  explicit TimerEx(const automation::ClassInfo& info);
  ~TimerEx() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t interval_ms);  // a negative interval is ignored
  void Reset() { reference_ = 0; }

 private:
  // REQUIRES: called on the thread that owns the object.
  void StartTimer();
  void StopTimer();
  // One tick: raises Timer(Seconds).
  void OnTick();

  bool enabled_ = true;
  int32_t interval_ = 0;
  int64_t reference_ = 0;  // Currency (seconds times 10,000) of the reference tick; 0: none
  uint32_t timer_id_ = 0;  // the running timer; 0 when none runs
};

}  // namespace vexa::runtime

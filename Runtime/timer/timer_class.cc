/*
 * Implements the TimerEx automation class, in which an Enabled flag and a millisecond Interval
 * drive one platform timer. Each tick raises a Timer event carrying the time since the first tick
 * as Currency. SetEnabled and SetInterval both stop and then restart the platform timer, so any
 * write begins a full new interval. StartTimer creates a timer only when none runs, the object is
 * enabled and the interval is nonzero. The destructor stops the timer so its callback, which
 * captures `this`, does not outlive the object.
 */
#include "runtime/timer/timer_class.h"

#include "platform/ui/message_queue.h"
#include "platform/ui/tick_clock.h"

namespace vexa::runtime {

using automation::ClassBuilder;
using automation::ClassInfo;
using automation::Currency;
using automation::Param;
using automation::Variant;
using automation::VarType;

TimerEx::TimerEx(const ClassInfo& info) : Object(info) {}

TimerEx::~TimerEx() {
  StopTimer();
}

ClassInfo TimerEx::Describe(const Edition&) {
  return ClassBuilder<TimerEx>("TimerEx")
      .Property(
          "Enabled", VarType::kBool,
          [](TimerEx& self, std::span<Variant>) { return Variant(self.Enabled()); },
          [](TimerEx& self, std::span<Variant> args) {
            self.SetEnabled(args[0].AsBool());
            return Variant();
          })
      .Property(
          "Interval", VarType::kI4,
          [](TimerEx& self, std::span<Variant>) { return Variant(self.Interval()); },
          [](TimerEx& self, std::span<Variant> args) {
            self.SetInterval(args[0].AsI4());
            return Variant();
          })
      .Method("Reset", VarType::kEmpty, {},
              [](TimerEx& self, std::span<Variant>) {
                self.Reset();
                return Variant();
              })
      .Event("Timer", {Param("Seconds", VarType::kCurrency)})
      .Build();
}

void TimerEx::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Stopping before starting makes every write restart the interval, even a write of the value
  // already held.
  StopTimer();
  StartTimer();
}

void TimerEx::SetInterval(int32_t interval_ms) {
  // A negative interval is ignored entirely: the stored interval and the running timer stay as
  // they were.
  if (interval_ms < 0) return;
  StopTimer();
  interval_ = interval_ms;
  StartTimer();
}

void TimerEx::StartTimer() {
  // Without this guard a second timer could be started while one runs. A zero interval or a
  // disabled object starts nothing, though the settings are kept.
  if (timer_id_ != 0 || !enabled_ || interval_ == 0) return;
  // The callback reaches this object only; StopTimer removes it before the object goes.
  timer_id_ = platform::SetTimer(static_cast<uint32_t>(interval_),
                                 [this](uint32_t, uint32_t) { OnTick(); });
}

void TimerEx::StopTimer() {
  if (timer_id_ == 0) return;
  platform::KillTimer(timer_id_);
  timer_id_ = 0;
}

void TimerEx::OnTick() {
  // A handler may drop the last reference to this object; it lives until the tick is over.
  automation::Ref<TimerEx> self(this);
  // Milliseconds times 10 is Currency seconds, exact to the millisecond.
  int64_t now = static_cast<int64_t>(platform::TickMilliseconds()) * 10;
  int64_t seconds = 0;
  // A zero `reference_` means no tick has happened yet, so the first tick sets the reference and
  // reports 0. With a reference of 20000, a tick at 30000 reports 10000, which is one second.
  if (reference_ > 0) {
    seconds = now - reference_;
  } else {
    reference_ = now;
  }
  Variant args[] = {Variant(Currency{seconds})};
  RaiseEvent(u"Timer", args);
}

}  // namespace vexa::runtime

// A server library for the tests of vfphost: the project "VexaTicker" with the class Ticker,
// whose Tick event comes through the thread's message queue while its Enabled is true, as
// a timer object's event does.
#include "automation/object.h"
#include "automation/server.h"
#include "automation/type_library.h"
#include "platform/ui/message_queue.h"

namespace {

using namespace vexa::automation;

class Ticker : public Object {
 public:
  explicit Ticker(const ClassInfo& info) : Object(info) {}
  ~Ticker() override { Stop(); }

  static ClassInfo Describe() {
    return ClassBuilder<Ticker>("Ticker")
        .Property("Interval", VarType::kI4, &Ticker::GetInterval, &Ticker::SetInterval)
        .Property("Enabled", VarType::kBool, &Ticker::GetEnabled, &Ticker::SetEnabled)
        .Property("Ticks", VarType::kI4, &Ticker::GetTicks)
        .Event("Tick", {Param("Count", VarType::kI4)})
        .Build();
  }

 private:
  Variant GetInterval(std::span<Variant>) { return interval_; }
  Variant SetInterval(std::span<Variant> args) {
    interval_ = args[0].AsI4();
    return Variant();
  }
  Variant GetEnabled(std::span<Variant>) { return timer_ != 0; }
  Variant SetEnabled(std::span<Variant> args) {
    Stop();
    if (args[0].AsBool()) {
      timer_ =
          vexa::platform::SetTimer(static_cast<uint32_t>(interval_), [this](uint32_t, uint32_t) {
            Ref<Ticker> keep(this);  // a handler may drop the last reference
            Variant count = ++ticks_;
            RaiseEvent(u"Tick", std::span<Variant>(&count, 1));
          });
    }
    return Variant();
  }
  Variant GetTicks(std::span<Variant>) { return ticks_; }

  void Stop() {
    if (timer_ != 0) vexa::platform::KillTimer(timer_);
    timer_ = 0;
  }

  int32_t interval_ = 100;
  int32_t ticks_ = 0;
  uint32_t timer_ = 0;
};

class TickerLibrary : public TypeLibrary {
 public:
  TickerLibrary() : TypeLibrary("VexaTicker", 1, 0) {
    AddClass(Ticker::Describe(),
             [this] { return Ref<Dispatch>(MakeRef<Ticker>(*FindClass("Ticker"))); });
  }
};

const TypeLibrary& Library() {
  static TickerLibrary library;
  return library;
}

}  // namespace

VEXA_AUTOMATION_SERVER(Library)

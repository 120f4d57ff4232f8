// The TimerEx class, created by identifier, its Timer event received by connected sinks. The
// tick clock is driven by hand: the library shares the test's message queue and clock, so a
// five-minute interval passes without waiting.
#include <optional>
#include <string>
#include <vector>

#include "automation/object.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tick_clock.h"
#include "runtime_fixture.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Currency;
using automation::Get;
using automation::Put;
using automation::Ref;
using automation::Variant;
using automation::VarType;

constexpr int32_t kFiveMinutes = 300000;

// The Seconds of one tick: milliseconds elapsed, as Currency.
Currency Seconds(int64_t ms) {
  return Currency{ms * 10};
}

class TimerTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    clock_.emplace(1000);
    timer_ = Create(u"RTKV2010R0709.TimerEx");
    Listen(timer_, ticks_);
  }
  void TearDown() override {
    timer_ = Variant();
    clock_.reset();
    RuntimeTest::TearDown();
  }

  // Connects a sink that records the Seconds of each Timer event of `timer`.
  static void Listen(const Variant& timer, std::vector<Currency>& ticks) {
    timer.AsObject()->Advise(
        automation::MakeEventSink([&ticks](std::u16string_view event, std::span<Variant> args) {
          if (event == u"Timer" && args.size() == 1 && args[0].type() == VarType::kCurrency) {
            ticks.push_back(args[0].AsCurrency());
          }
        }));
  }

  // Moves the clock on and delivers what fell due.
  void Pass(uint64_t ms) {
    clock_->Advance(ms);
    platform::PumpMessages();
  }
  // The events delivered since the last call.
  std::vector<Currency> Take() { return std::exchange(ticks_, {}); }

  std::optional<platform::ManualTickClock> clock_;
  Variant timer_;
  std::vector<Currency> ticks_;
};

TEST_F(TimerTest, ANewTimerIsEnabledButIdle) {
  EXPECT_TRUE(Get(timer_, u"Enabled").AsBool());
  EXPECT_EQ(Get(timer_, u"Interval").AsI4(), 0);
  Pass(3600000);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(platform::RunningTimerCount(), 0u);
}

TEST_F(TimerTest, FirstTickReportsZeroAndLaterTicksCountFromIt) {
  Put(timer_, u"Interval", kFiveMinutes);
  Pass(kFiveMinutes - 1);
  EXPECT_TRUE(Take().empty());
  Pass(1);
  EXPECT_EQ(Take(), std::vector<Currency>{Seconds(0)});
  Pass(kFiveMinutes);
  Pass(kFiveMinutes);
  EXPECT_EQ(Take(), (std::vector<Currency>{Seconds(300000), Seconds(600000)}));
  // Ticks that fell due while the thread was busy arrive as one.
  Pass(3 * kFiveMinutes);
  EXPECT_EQ(Take(), std::vector<Currency>{Seconds(1500000)});
}

TEST_F(TimerTest, SecondsKeepMillisecondsAndResetStartsAgain) {
  Put(timer_, u"Interval", 1234);
  Pass(1234);
  Pass(1234);
  Call(timer_, u"Reset");
  Pass(1234);
  Pass(1234);
  Pass(1234);
  EXPECT_EQ(Take(), (std::vector<Currency>{Seconds(0), Seconds(1234), Seconds(0), Seconds(1234),
                                           Seconds(2468)}));
}

TEST_F(TimerTest, PauseAndResumeKeepTheReference) {
  Put(timer_, u"Interval", 1000);
  Pass(1000);
  Put(timer_, u"Enabled", false);
  EXPECT_EQ(platform::RunningTimerCount(), 0u);
  Pass(10000);
  EXPECT_EQ(Take(), std::vector<Currency>{Seconds(0)});
  Put(timer_, u"Enabled", true);
  Pass(999);
  EXPECT_TRUE(Take().empty());
  Pass(1);
  EXPECT_EQ(Take(), std::vector<Currency>{Seconds(11000)});  // the pause included
}

TEST_F(TimerTest, WritesRestartTheIntervalButNegativeIntervalsAreIgnored) {
  Put(timer_, u"Interval", 1000);
  Pass(600);
  Put(timer_, u"Interval", -5);  // changes nothing: the tick stays due at 1000
  EXPECT_EQ(Get(timer_, u"Interval").AsI4(), 1000);
  Pass(400);
  EXPECT_EQ(Take().size(), 1u);
  Pass(600);
  Put(timer_, u"Enabled", true);  // a restart: the next tick is a full interval on
  Pass(400);
  EXPECT_TRUE(Take().empty());
  Pass(600);
  EXPECT_EQ(Take(), std::vector<Currency>{Seconds(1600)});
  Put(timer_, u"Interval", 1000);  // the same interval restarts too
  Pass(999);
  EXPECT_TRUE(Take().empty());
  Pass(1);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_EQ(platform::RunningTimerCount(), 1u);
}

TEST_F(TimerTest, IntervalZeroStopsWhileEnabledStaysTrue) {
  Put(timer_, u"Interval", 1000);
  Pass(1000);
  Put(timer_, u"Interval", 0);
  Pass(5000);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_TRUE(Get(timer_, u"Enabled").AsBool());
  EXPECT_EQ(platform::RunningTimerCount(), 0u);
  // Disabled, an interval is kept but starts nothing until enabled.
  Put(timer_, u"Enabled", false);
  Put(timer_, u"Interval", 1000);
  Pass(5000);
  EXPECT_TRUE(Take().empty());
  Put(timer_, u"Enabled", true);
  Pass(1000);
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(TimerTest, EachTimersTicksReachOnlyItsOwnSinks) {
  Variant other = Create(u"RTKV2010R0709.TimerEx");
  std::vector<Currency> other_ticks;
  Listen(other, other_ticks);
  Put(timer_, u"Interval", 1000);
  Pass(500);
  Put(other, u"Interval", 2000);
  for (int i = 0; i < 5; ++i) Pass(500);
  EXPECT_EQ(Take(), (std::vector<Currency>{Seconds(0), Seconds(1000), Seconds(2000)}));
  EXPECT_EQ(other_ticks, std::vector<Currency>{Seconds(0)});
}

TEST_F(TimerTest, ReleasingTheObjectStopsItsTimer) {
  Put(timer_, u"Interval", 1000);
  Pass(1000);
  EXPECT_EQ(Take().size(), 1u);
  timer_ = Variant();  // the last reference
  EXPECT_EQ(platform::RunningTimerCount(), 0u);
  Pass(5000);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TimerTest, AHandlerMayReleaseTheTimerDuringItsOwnEvent) {
  Variant timer = Create(u"RTKV2010R0709.TimerEx");
  int events = 0;
  timer.AsObject()->Advise(automation::MakeEventSink([&](std::u16string_view, std::span<Variant>) {
    ++events;
    timer = Variant();
  }));
  Put(timer, u"Interval", 1000);
  Pass(1000);
  Pass(5000);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(platform::RunningTimerCount(), 0u);
}

TEST_F(TimerTest, SecondsDoNotWrapWithTheTickCount) {
  clock_.reset();
  clock_.emplace(uint64_t{0xFFFFFFFF} - 1500);  // 49.7 days of uptime
  Put(timer_, u"Interval", 1000);
  Pass(1000);
  EXPECT_LT(platform::TickMilliseconds(), uint64_t{0xFFFFFFFF});
  Pass(1000);
  EXPECT_GT(platform::TickMilliseconds(), uint64_t{0xFFFFFFFF});
  EXPECT_EQ(Take(), (std::vector<Currency>{Seconds(0), Seconds(1000)}));
}

}  // namespace
}  // namespace vexa::runtime

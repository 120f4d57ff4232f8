/*
 * Drives timers with a ManualTickClock so long intervals tick at once, and checks merged ticks,
 * handlers that change timers, quit codes, the real clock and per-thread queues.
 */
#include "platform/ui/message_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/ui/tick_clock.h"

namespace vexa::platform {
namespace {

struct Tick {
  uint32_t id;
  uint32_t tick_count;
};

TEST(MessageQueue, ATimerTicksOnlyWhileTheThreadPumps) {
  ManualTickClock clock(5000);
  std::vector<Tick> ticks;
  uint32_t id = SetTimer(300000, [&](uint32_t t, uint32_t count) { ticks.push_back({t, count}); });
  EXPECT_NE(id, 0u);

  // The timer is due at 5000 + 300000 = 305000, so at 304999 nothing is dispatched and at 305000
  // it ticks once.
  clock.Advance(299999);
  EXPECT_FALSE(PumpMessages());
  clock.Advance(1);
  EXPECT_TRUE(PumpMessages());
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].id, id);
  EXPECT_EQ(ticks[0].tick_count, 305000u);

  // The clock is now at 1205000: the first pump ticks and moves the due time to 1505000, so the
  // second finds nothing.
  clock.Advance(3 * 300000);  // busy for three intervals: one tick, not three
  PumpMessages();
  PumpMessages();
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_TRUE(KillTimer(id));
  EXPECT_FALSE(KillTimer(id));
  clock.Advance(600000);
  PumpMessages();
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_EQ(RunningTimerCount(), 0u);
}

TEST(MessageQueue, HandlersMayKillTimersAndPumpAgain) {
  ManualTickClock clock;
  int first = 0, second = 0;
  uint32_t second_id = 0;
  // Set first, this timer is dispatched first within the same pass.
  uint32_t first_id = SetTimer(100, [&](uint32_t id, uint32_t) {
    ++first;
    KillTimer(id);
    KillTimer(second_id);  // due at the same time, it must not tick after this
    PumpMessages();        // a modal loop inside a handler
  });
  second_id = SetTimer(100, [&](uint32_t, uint32_t) { ++second; });
  clock.Advance(100);
  PumpMessages();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(KillTimer(first_id));
}

TEST(MessageQueue, PostedMessagesAndQuitEndTheLoop) {
  std::vector<int> order;
  PostMessage([&] { order.push_back(1); });
  PostMessage([&] {
    order.push_back(2);
    PostQuitMessage(7);
  });
  PostMessage([&] { order.push_back(3); });
  // Message 2 sets the quit code, so DispatchPosted stops before message 3 and the loop ends
  // without sleeping.
  EXPECT_EQ(RunMessageLoop(), 7);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  PumpMessages();  // the rest is still there for the next loop
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MessageQueue, PumpingForAWhileOnTheRealClockTicksAtTheInterval) {
  int ticks = 0;
  uint32_t id = SetTimer(20, [&](uint32_t, uint32_t) { ++ticks; });
  // Returns false because no quit arrives; 210 ms at a 20 ms interval gives about ten ticks, and
  // the bounds leave room for scheduling.
  EXPECT_FALSE(PumpMessagesFor(std::chrono::milliseconds(210)));
  KillTimer(id);
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, 11);
}

TEST(MessageQueue, EachThreadHasItsOwnQueue) {
  ManualTickClock clock;
  int here = 0;
  uint32_t id = SetTimer(10, [&](uint32_t, uint32_t) { ++here; });
  std::thread other([] {
    // The new thread gets a fresh queue with no timers, so even identifier 1 is unknown there.
    EXPECT_EQ(RunningTimerCount(), 0u);
    EXPECT_FALSE(KillTimer(1));
  });
  other.join();
  clock.Advance(10);
  PumpMessages();
  EXPECT_EQ(here, 1);
  KillTimer(id);
}

}  // namespace
}  // namespace vexa::platform

/*
 * Keeps one queue per thread, made on first use, holding its timers, posted messages and a pending
 * quit code. PumpMessages runs posted messages in order, then each due timer. PumpMessagesFor and
 * RunMessageLoop repeat it, sleeping on the tick clock until the next timer falls due, and stop
 * once a quit code is set.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "platform/ui/tick_clock.h"

namespace vexa::platform {
namespace {

constexpr uint32_t kMinimumInterval = 10;

struct Timer {
  uint32_t id;
  uint32_t interval;
  uint64_t due;
  TimerProc proc;
};

// quit holds the exit code until a loop takes it; while it is set, posted messages stop and timers
// are skipped.
struct Queue {
  std::vector<Timer> timers;
  std::deque<std::function<void()>> posted;
  std::optional<int> quit;
  uint32_t next_id = 1;
};

Queue& ThreadQueue() {
  thread_local Queue queue;
  return queue;
}

// The pointer goes into timers, so any SetTimer or KillTimer, even one made from a handler,
// invalidates it.
Timer* FindTimer(Queue& queue, uint32_t id) {
  for (auto& timer : queue.timers) {
    if (timer.id == id) return &timer;
  }
  return nullptr;
}

// Dispatches each timer due now once. A timer set, killed or re-set by a handler is looked
// up afresh, so handlers may change the timers freely (and pump messages themselves).
bool DispatchDueTimers(Queue& queue) {
  uint64_t now = TickMilliseconds();
  // Ids rather than pointers are gathered, since handlers may add or remove timers.
  std::vector<uint32_t> due;
  for (const auto& timer : queue.timers) {
    if (timer.due <= now) due.push_back(timer.id);
  }
  for (uint32_t id : due) {
    Timer* timer = FindTimer(queue, id);
    // A killed timer is gone; a timer already ticked by a nested pump has a later due time.
    if (timer == nullptr || timer->due > now) continue;
    // Example: interval 100, due at 1100, now 1400: due becomes 1500, giving one tick for the
    // three missed.
    timer->due = now + timer->interval;  // ticks missed meanwhile merge into this one
    TimerProc proc = timer->proc;        // the handler may kill its own timer
    proc(id, static_cast<uint32_t>(now));
  }
  return !due.empty();
}

bool DispatchPosted(Queue& queue) {
  bool any = false;
  // A message posted by a handler runs in the same pass; the loop stops as soon as one posts a
  // quit.
  while (!queue.posted.empty() && !queue.quit) {
    std::function<void()> message = std::move(queue.posted.front());
    queue.posted.pop_front();
    message();
    any = true;
  }
  return any;
}

// Milliseconds until the next timer falls due (at most `limit`).
uint64_t TimeToNextTimer(const Queue& queue, uint64_t limit) {
  uint64_t now = TickMilliseconds();
  uint64_t wait = limit;
  for (const auto& timer : queue.timers)
    wait = std::min(wait, timer.due > now ? timer.due - now : 0);
  return wait;
}

}  // namespace

uint32_t SetTimer(uint32_t interval_ms, TimerProc proc) {
  Queue& queue = ThreadQueue();
  uint32_t interval = std::max(interval_ms, kMinimumInterval);
  uint32_t id = queue.next_id++;
  if (queue.next_id == 0) queue.next_id = 1;
  queue.timers.push_back(Timer{id, interval, TickMilliseconds() + interval, std::move(proc)});
  return id;
}

bool KillTimer(uint32_t timer_id) {
  Queue& queue = ThreadQueue();
  auto it = std::find_if(queue.timers.begin(), queue.timers.end(),
                         [&](const Timer& t) { return t.id == timer_id; });
  if (it == queue.timers.end()) return false;
  queue.timers.erase(it);
  return true;
}

void PostMessage(std::function<void()> message) {
  ThreadQueue().posted.push_back(std::move(message));
}

void PostQuitMessage(int exit_code) {
  ThreadQueue().quit = exit_code;
}

bool PumpMessages() {
  Queue& queue = ThreadQueue();
  bool any = DispatchPosted(queue);
  // Calling DispatchDueTimers before the || keeps timers running even when posted messages already
  // set any.
  if (!queue.quit) any = DispatchDueTimers(queue) || any;
  return any;
}

bool PumpMessagesFor(std::chrono::milliseconds duration) {
  Queue& queue = ThreadQueue();
  uint64_t end = TickMilliseconds() + static_cast<uint64_t>(duration.count());
  for (;;) {
    PumpMessages();
    if (queue.quit) {
      // The quit code is taken so a later loop does not end at once; its value is dropped.
      queue.quit.reset();
      return true;
    }
    uint64_t now = TickMilliseconds();
    if (now >= end) return false;
    SleepOnTickClock(std::max<uint64_t>(1, TimeToNextTimer(queue, end - now)));
  }
}

int RunMessageLoop() {
  Queue& queue = ThreadQueue();
  while (!queue.quit) {
    PumpMessages();
    if (!queue.quit) SleepOnTickClock(std::max<uint64_t>(1, TimeToNextTimer(queue, 50)));
  }
  int code = *queue.quit;
  queue.quit.reset();
  return code;
}

size_t RunningTimerCount() {
  return ThreadQueue().timers.size();
}

}  // namespace vexa::platform

// The calling thread's message queue: timers of the thread and messages posted to it.
//
// As on the platform the programs were written for, a timer ticks only while its thread
// pumps messages, and a timer that fell due several times while the thread was busy ticks
// once. Each thread has its own queue; nothing here is shared between threads.
//
// The time comes from the tick clock (tick_clock.h), which tests can drive by hand, so a
// five-minute interval is tested without waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vexa::platform {

// Called with the timer's identifier and the tick count when the timer ticks.
using TimerProc = std::function<void(uint32_t timer_id, uint32_t tick_count)>;

// Starts a timer of the calling thread; returns its identifier (never 0). An interval below
// 10 ms is taken as 10 ms, as the platform does. The first tick falls due one interval on.
uint32_t SetTimer(uint32_t interval_ms, TimerProc proc);

// Stops the calling thread's timer. False when it has no such timer.
bool KillTimer(uint32_t timer_id);

// Posts a message (a piece of work) to the calling thread's queue.
void PostMessage(std::function<void()> message);

// Asks the message loop to end with `exit_code`.
void PostQuitMessage(int exit_code);

// Dispatches every posted message and every timer that is due now, then returns (the
// application's DoEvents). True when something was dispatched.
bool PumpMessages();

// Pumps messages until `duration` has passed on the tick clock, sleeping between them; ends
// early, returning true, when a quit message arrives (which it takes from the queue).
bool PumpMessagesFor(std::chrono::milliseconds duration);

// Pumps until a quit message arrives; returns its exit code.
int RunMessageLoop();

// The number of timers the calling thread has running.
size_t RunningTimerCount();

}  // namespace vexa::platform

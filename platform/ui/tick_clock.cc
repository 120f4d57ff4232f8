/*
 * Reads milliseconds from steady_clock unless a ManualTickClock has switched every thread to a
 * shared counter that only Advance and SleepOnTickClock move.
 */
#include "platform/ui/tick_clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace vexa::platform {
namespace {

std::atomic<bool> manual{false};
std::atomic<uint64_t> manual_now{0};

}  // namespace

uint64_t TickMilliseconds() {
  if (manual.load()) return manual_now.load();
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

uint32_t GetTickCount() {
  // Keeps the low 32 bits, so it wraps after 2^32 ms.
  return static_cast<uint32_t>(TickMilliseconds());
}

ManualTickClock::ManualTickClock(uint64_t start_ms) {
  // The time is stored before the flag, so a reader that sees the flag set reads start_ms.
  manual_now.store(start_ms);
  manual.store(true);
}

ManualTickClock::~ManualTickClock() {
  manual.store(false);
}

void ManualTickClock::Advance(uint64_t ms) {
  manual_now.fetch_add(ms);
}

uint64_t ManualTickClock::now() const {
  return manual_now.load();
}

bool TickClockIsManual() {
  return manual.load();
}

void SleepOnTickClock(uint64_t ms) {
  if (manual.load()) {
    // No waiting: the shared time jumps for every thread.
    manual_now.fetch_add(ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

}  // namespace vexa::platform

/*
 * Tests the civil time conversions. Fixed instants are turned into UTC calendar fields and back
 * again, and impossible dates and times are refused. LocalTime is checked under time zones that
 * ScopedZone sets through TZ for the life of a block.
 */
#include "platform/time/civil_time.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

namespace vexa::platform {
namespace {

void ExpectCivil(const CivilTime& t, int year, int month, int day, int hour, int minute, int second,
                 int weekday) {
  EXPECT_EQ(t.year, year);
  EXPECT_EQ(t.month, month);
  EXPECT_EQ(t.day, day);
  EXPECT_EQ(t.hour, hour);
  EXPECT_EQ(t.minute, minute);
  EXPECT_EQ(t.second, second);
  EXPECT_EQ(t.weekday, weekday);
}

TEST(CivilTime, UtcCalendarOfInstantsAndBack) {
  // Each case pairs an instant with its UTC fields; weekday counts from 0 for Sunday.
  struct Case {
    int64_t seconds;
    int year, month, day, hour, minute, second, weekday;
  } cases[] = {
      {0, 1970, 1, 1, 0, 0, 0, 4},
      {-1, 1969, 12, 31, 23, 59, 59, 3},
      {951782400, 2000, 2, 29, 0, 0, 0, 2},
      {1796976000, 2026, 12, 11, 8, 0, 0, 5},
      {4102444799, 2099, 12, 31, 23, 59, 59, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    CivilTime t = UtcTime(c.seconds);
    ExpectCivil(t, c.year, c.month, c.day, c.hour, c.minute, c.second, c.weekday);
    EXPECT_EQ(t.utc_offset_seconds, 0);
    // The same values then go the other way, so both directions are checked, including the second
    // before the epoch and a leap day.
    EXPECT_EQ(UnixSecondsOfUtc(c.year, c.month, c.day, c.hour, c.minute, c.second), c.seconds);
  }
}

TEST(CivilTime, ImpossibleDatesAndTimesHaveNoInstant) {
  // Each row is year, month, day, hour, minute and second; each one pushes a single field one step
  // out of range or names a day the month lacks.
  int bad[][6] = {{2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 2, 29, 0, 0, 0},
                  {2026, 4, 31, 0, 0, 0}, {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0},
                  {2026, 1, 1, 0, 0, 60}, {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, -1, 0, 0}};
  for (const auto& b : bad) {
    EXPECT_EQ(UnixSecondsOfUtc(b[0], b[1], b[2], b[3], b[4], b[5]), std::nullopt)
        << b[0] << "-" << b[1] << "-" << b[2] << " " << b[3] << ":" << b[4] << ":" << b[5];
  }
}

// Sets the process's time zone for the object's life.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = getenv("TZ")) previous_ = old;
    // Whether TZ was set is recorded apart from its value, so an unset TZ is unset again rather
    // than set to empty.
    had_previous_ = getenv("TZ") != nullptr;
    setenv("TZ", zone, 1);
    // tzset makes the C library pick up the new TZ before the next localtime_r.
    tzset();
  }
  ~ScopedZone() {
    if (had_previous_) {
      setenv("TZ", previous_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string previous_;
  bool had_previous_ = false;
};

TEST(CivilTime, LocalTimeFollowsTheZoneInForce) {
  {
    ScopedZone zone("ICT-7");  // seven hours east of UTC, no summer time
    // 1796976000 is 08:00 UTC on 11 December 2026, so seven hours east gives 15:00 and five hours
    // west gives 03:00.
    CivilTime t = LocalTime(1796976000);
    ExpectCivil(t, 2026, 12, 11, 15, 0, 0, 5);
    // The offset is positive east of UTC.
    EXPECT_EQ(t.utc_offset_seconds, 7 * 3600);
  }
  {
    // Five hours west in winter, four in summer.
    ScopedZone zone("EST5EDT,M3.2.0,M11.1.0");
    CivilTime winter = LocalTime(1796976000);
    ExpectCivil(winter, 2026, 12, 11, 3, 0, 0, 5);
    EXPECT_EQ(winter.utc_offset_seconds, -5 * 3600);
    EXPECT_EQ(LocalTime(1782000000).utc_offset_seconds, -4 * 3600);  // June 2026
  }
}

}  // namespace
}  // namespace vexa::platform

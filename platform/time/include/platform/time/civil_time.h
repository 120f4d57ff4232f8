// Calendar time of an instant: in UTC, worked out here, and in this machine's time zone, as
// the operating system's zone rules give it. Instants are seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <optional>

namespace vexa::platform {

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;             // 0 = Sunday
  int utc_offset_seconds = 0;  // east of UTC; 0 in UTC
};

CivilTime UtcTime(int64_t unix_seconds);

// In this machine's time zone, with the offset in force at that instant.
CivilTime LocalTime(int64_t unix_seconds);
CivilTime LocalTimeNow();

// The instant of a UTC calendar time; nullopt when the date or the time of day does not
// exist (month 13, 30 February, hour 24, ...).
std::optional<int64_t> UnixSecondsOfUtc(int year, int month, int day, int hour, int minute,
                                        int second);

}  // namespace vexa::platform

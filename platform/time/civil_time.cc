// The UTC half of civil_time.h, pure calendar arithmetic, and the local time of now.
#include <chrono>

#include "platform/time/civil_time.h"

namespace vexa::platform {

CivilTime UtcTime(int64_t unix_seconds) {
  using namespace std::chrono;
  // floor rounds toward earlier time, so -1 falls on 1969-12-31 at 23:59:59 rather than on
  // 1970-01-01.
  sys_seconds instant{seconds{unix_seconds}};
  sys_days date = floor<days>(instant);
  year_month_day ymd{date};
  hh_mm_ss of_day{instant - date};
  // month and day convert only to unsigned, hence the double casts; c_encoding gives 0 for Sunday,
  // and the offset is 0 because this is UTC.
  return CivilTime{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())),
                   static_cast<int>(of_day.hours().count()),
                   static_cast<int>(of_day.minutes().count()),
                   static_cast<int>(of_day.seconds().count()),
                   static_cast<int>(weekday{date}.c_encoding()),
                   0};
}

CivilTime LocalTimeNow() {
  using namespace std::chrono;
  // Now is cut to whole seconds before the zone rules apply.
  return LocalTime(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::optional<int64_t> UnixSecondsOfUtc(int year, int month, int day, int hour, int minute,
                                        int second) {
  using namespace std::chrono;
  // Month and day are range-checked before they are cast to unsigned, so negative values cannot
  // wrap into valid ones.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}};
  // ok() also refuses days past the month's end, such as 30 February or 29 February 2026.
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    return std::nullopt;
  }
  // Second 60 was refused above, so leap seconds never reach this sum.
  sys_seconds instant = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
  return instant.time_since_epoch().count();
}

}  // namespace vexa::platform

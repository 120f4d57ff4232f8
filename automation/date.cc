/*
 * Converts between calendar fields and day serials, whose integer part counts days from 1899-12-30
 * and whose fraction is the time of day. MakeDate and SplitDate work through day counts from
 * 1970-01-01 (DaysFromCivil and its inverse CivilFromDays), shifted by kEpochOffset.
 */
#include "automation/date.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "automation/error.h"

namespace vexa::automation {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kFirstDay = -657434;   // 100-01-01
constexpr int64_t kLastDay = 2958465;    // 9999-12-31
constexpr int64_t kEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

int64_t FloorDiv(int64_t a, int64_t b) {
  // Rounds toward negative infinity: FloorDiv(-7, 2) is -4 and FloorMod(-7, 2) is 1, where plain
  // C++ division gives -3 and -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t FloorMod(int64_t a, int64_t b) {
  return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years start in March so that a leap day ends the year. Trace 1970-01-01: y 1969, era 4, yoe
  // 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

Date MakeDate(int year, int month, int day, int hour, int minute, int second) {
  // Out-of-range fields carry: month 14 of 2020 gives 2021-02, month 0 gives 2019-12, and April 31
  // becomes May 1 through the day total.
  int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
  int64_t y = FloorDiv(months, 12);
  int64_t m = FloorMod(months, 12) + 1;
  if (y < 0 || y > 10000) RaiseError(kErrOverflow);
  int64_t serial = DaysFromCivil(y, m, 1) + kEpochOffset + (day - 1);
  int64_t total = serial * kSecondsPerDay + static_cast<int64_t>(hour) * 3600 +
                  static_cast<int64_t>(minute) * 60 + second;
  int64_t whole_day = FloorDiv(total, kSecondsPerDay);
  int64_t rest = FloorMod(total, kSecondsPerDay);
  if (whole_day < kFirstDay || whole_day > kLastDay) RaiseError(kErrOverflow);
  double fraction = static_cast<double>(rest) / kSecondsPerDay;
  double days = static_cast<double>(whole_day);
  // Before day zero the fraction is subtracted, so day -1 at 06:00 is -1.25.
  return Date{whole_day >= 0 ? days + fraction : days - fraction};
}

DateParts SplitDate(Date date) {
  double value = date.days;
  if (!std::isfinite(value) || value <= kFirstDay - 1 || value >= kLastDay + 1) {
    RaiseError(kErrOverflow);
  }
  double whole = std::trunc(value);
  // Undoes that sign rule: -1.25 gives whole -1 and 21600 seconds, a total of -64800, so serial -1
  // at 06:00.
  int64_t seconds = std::llround(std::fabs(value - whole) * kSecondsPerDay);
  int64_t total = static_cast<int64_t>(whole) * kSecondsPerDay + seconds;
  int64_t serial = FloorDiv(total, kSecondsPerDay);
  int64_t rest = FloorMod(total, kSecondsPerDay);
  DateParts parts;
  CivilFromDays(serial - kEpochOffset, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(rest / 3600);
  parts.minute = static_cast<int>(rest / 60 % 60);
  parts.second = static_cast<int>(rest % 60);
  // Sunday is 0: serial 25569, which is 1970-01-01, gives 4.
  parts.day_of_week = static_cast<int>(FloorMod(serial + 6, 7));
  parts.day_of_year = static_cast<int>(serial - kEpochOffset - DaysFromCivil(parts.year, 1, 1)) + 1;
  return parts;
}

std::string IsoDateText(Date date) {
  DateParts parts = SplitDate(date);
  char text[32];
  int length =
      parts.HasTimeOfDay()
          ? std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year,
                          parts.month, parts.day, parts.hour, parts.minute, parts.second)
          : std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
  return std::string(text, static_cast<size_t>(length));
}

}  // namespace vexa::automation

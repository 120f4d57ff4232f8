/*
 * Turns a Value into UTF-8 and converts between Gregorian dates and Julian Day Numbers; CivilDate
 * inverts JulianDay using only integer division.
 */
#include "foxtable/value.h"

namespace vexa::foxtable {

std::string Value::ToUtf8() const {
  // Only text is decoded through its code page; any other kind returns its bytes unchanged.
  if (parts_.kind == ValueKind::kText) return DecodeToUtf8(parts_.bytes, parts_.code_page);
  return parts_.bytes;
}

// Fliegel and Van Flandern's conversions, valid for every positive Julian Day Number.
int32_t JulianDay(int year, int month, int day) {
  // January and February count as months 10 and 11 of the previous year: 2000-01-01 gives a=1,
  // y=6799, m=10 and day 2451545.
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void CivilDate(int32_t julian_day, int* year, int* month, int* day) {
  int a = julian_day + 32044;
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int d = (4 * c + 3) / 1461;
  int e = c - 1461 * d / 4;
  int m = (5 * e + 2) / 153;
  *day = e - (153 * m + 2) / 5 + 1;
  *month = m + 3 - 12 * (m / 10);
  *year = 100 * b + d - 4800 + m / 10;
}

}  // namespace vexa::foxtable

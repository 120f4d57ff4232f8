// Dates as the automation run time encodes them: days since 1899-12-30 with the time of day
// as the fraction. Before 1899-12-30 the fraction still counts forward from midnight
// (-1.25 is 1899-12-29 06:00). Valid dates run from 100-01-01 to 9999-12-31.
#pragma once

#include <string>

#include "automation/variant.h"

namespace vexa::automation {

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int day_of_week = 6;    // 0 = Sunday
  int day_of_year = 364;  // 1 = 1 January

  bool HasTimeOfDay() const { return hour != 0 || minute != 0 || second != 0; }
};

// The date of the given fields. Months, days, hours, minutes and seconds outside their
// ranges carry over in either direction (month 13 is January of the next year, minute -1 is
// the last minute of the hour before). Throws error 6 outside the valid dates.
Date MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The fields of a date, rounded to the second. Throws error 6 outside the valid dates.
DateParts SplitDate(Date date);

// The date as "yyyy-mm-dd", followed by " hh:mm:ss" when its time of day is not midnight, as
// the script host prints dates and the sheet fixtures write them. Throws error 6 outside the
// valid dates.
std::string IsoDateText(Date date);

}  // namespace vexa::automation

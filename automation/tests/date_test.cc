/*
 * Checks the date type's day count from 1899-12-30, the splitting of a count back into calendar
 * fields, the valid range, ISO text, and short-date formatting and parsing under a locale. It also
 * checks that conversions take their date form from the settings file.
 */
#include "automation/date.h"

#include <gtest/gtest.h>

#include <cmath>

#include "automation/conversion.h"
#include "automation/error.h"
#include "platform/codepage/utf.h"
#include "platform/testing/temp_folder.h"

namespace vexa::automation {
namespace {

TEST(DateTest, DaysCountFrom1899_12_30) {
  EXPECT_EQ(MakeDate(1899, 12, 30).days, 0);
  // December 30 is day 0 and December 31 is day 1, so January 1, 1900 is day 2.
  EXPECT_EQ(MakeDate(1900, 1, 1).days, 2);
  EXPECT_EQ(MakeDate(2010, 10, 1).days, 40452);
  EXPECT_NEAR(MakeDate(2010, 10, 1, 6, 30).days, 40452.0 + 6.5 / 24, 1e-9);
  // The whole part -1 picks 1899-12-29, and the 0.25 (6 hours) is counted forward from that
  // midnight, so the value is -1 - 0.25 rather than -0.75.
  EXPECT_EQ(MakeDate(1899, 12, 29, 6).days, -1.25);  // the fraction counts forward
  // 100-01-01 and 9999-12-31 are the first and last valid days; the overflow test probes one day
  // beyond each.
  EXPECT_EQ(MakeDate(100, 1, 1).days, -657434);
  EXPECT_EQ(MakeDate(9999, 12, 31).days, 2958465);
}

TEST(DateTest, FieldsCarryOverInBothDirections) {
  // A server's clock of 2010-09-30 23:30 UTC in a zone 420 minutes east.
  DateParts parts = SplitDate(MakeDate(2010, 9, 30, 23, 30 + 420, 0));
  EXPECT_EQ(parts.year, 2010);
  EXPECT_EQ(parts.month, 10);
  EXPECT_EQ(parts.day, 1);
  EXPECT_EQ(parts.hour, 6);
  EXPECT_EQ(parts.minute, 30);
  EXPECT_EQ(MakeDate(2011, 1, 1, 0, -1).days, MakeDate(2010, 12, 31, 23, 59).days);
  // Month 13 of 2010 carries into January 2011.
  EXPECT_EQ(MakeDate(2010, 13, 1).days, MakeDate(2011, 1, 1).days);
}

TEST(DateTest, SplitGivesDayOfYearAndWeekday) {
  DateParts parts = SplitDate(MakeDate(2026, 12, 9, 10, 0, 0));
  // 2026 is not a leap year, so January through November give 334 days, and 334 plus 9 is 343.
  EXPECT_EQ(parts.day_of_year, 343);
  EXPECT_EQ(parts.day_of_week, 3);  // a Wednesday
  // 2024 is a leap year, so its last day is day 366.
  EXPECT_EQ(SplitDate(MakeDate(2024, 12, 31)).day_of_year, 366);
  EXPECT_EQ(SplitDate(MakeDate(2025, 1, 1)).day_of_year, 1);
  parts = SplitDate(Date{-1.25});
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.hour, 6);
  // 0.999999 of a day falls less than a tenth of a second before midnight, so splitting rounds up
  // into October 2 at hour 0.
  parts = SplitDate(Date{40452.999999});  // rounds to the next midnight
  EXPECT_EQ(parts.day, 2);
  EXPECT_EQ(parts.hour, 0);
}

TEST(DateTest, OutsideTheValidDatesIsOverflow) {
  // The first two values lie one day outside the valid range, one on each side; NaN is refused as
  // well.
  for (double days : {-657435.0, 2958466.0, std::nan("")}) {
    EXPECT_THROW(SplitDate(Date{days}), AutomationError);
  }
  EXPECT_THROW(MakeDate(10000, 1, 1), AutomationError);
  // 3e6 is beyond 2958465, the count for 9999-12-31.
  EXPECT_THROW(ToDate(3e6), AutomationError);
}

TEST(DateTest, IsoTextShowsTheTimeOnlyWhenThereIsOne) {
  EXPECT_EQ(IsoDateText(MakeDate(2026, 12, 9)), "2026-12-09");
  EXPECT_EQ(IsoDateText(MakeDate(2026, 12, 9, 7, 5, 3)), "2026-12-09 07:05:03");
  EXPECT_EQ(IsoDateText(Date{-1.25}), "1899-12-29 06:00:00");
  EXPECT_EQ(IsoDateText(MakeDate(100, 1, 1)), "0100-01-01");
  // Rounding lands on midnight of day 1, so no time part is shown.
  EXPECT_EQ(IsoDateText(Date{0.9999999}), "1899-12-31");  // rounds up to midnight
  EXPECT_THROW(IsoDateText(Date{3e6}), AutomationError);
}

TEST(DateTest, TextInTheShortDateForm) {
  Locale dmy;  // dd/MM/yyyy
  Locale mdy;
  mdy.short_date_format = "M/d/yy";
  Date morning = MakeDate(2010, 10, 1, 6, 30);
  EXPECT_EQ(FormatDate(morning, dmy), u"01/10/2010 06:30:00");
  EXPECT_EQ(FormatDate(MakeDate(2010, 10, 1), dmy), u"01/10/2010");
  // A count with only a fraction is shown as the time alone, while Date{0} shows its date.
  EXPECT_EQ(FormatDate(Date{0.25}, dmy), u"06:00:00");
  EXPECT_EQ(FormatDate(Date{0}, dmy), u"30/12/1899");
  // The M/d/yy form drops leading zeros and shortens the year to two digits, while the time keeps
  // its fixed form.
  EXPECT_EQ(FormatDate(morning, mdy), u"10/1/10 06:30:00");

  EXPECT_EQ(ParseDate(u"01/10/2010", dmy).days, 40452);
  EXPECT_EQ(ParseDate(u"10/1/10", mdy).days, 40452);
  // ISO text is accepted whatever the locale form, and so are dot separators with surrounding
  // spaces.
  EXPECT_EQ(ParseDate(u"2010-10-01 06:30", dmy).days, morning.days);
  EXPECT_EQ(ParseDate(u" 1.10.2010 06:30:00 ", dmy).days, morning.days);
  EXPECT_EQ(ParseDate(u"06:00:00", dmy).days, 0.25);
  // Each of these is refused: April has no day 31, a year is missing, the text has no digits, the
  // hour is 25, and a field is empty.
  for (const char16_t* bad : {u"31/04/2010", u"1/2", u"abc", u"01/10/2010 25:00", u"01//2010"}) {
    EXPECT_THROW(ParseDate(bad, dmy), AutomationError) << platform::Utf16ToUtf8(bad);
  }
}

TEST(DateTest, ConversionsUseTheSettingsDateForm) {
  testing::ScopedPlatformHome home;
  // ToString and ToDate read the shortdate key of the [locale] section from the settings file in
  // the scoped home.
  home.WriteSettings("[locale]\nshortdate = yyyy-MM-dd\n");
  EXPECT_EQ(ToString(MakeDate(2010, 10, 1)), u"2010-10-01");
  EXPECT_EQ(ToDate(u"2010-10-01").days, 40452);
  // Numeric text is taken as a day count rather than parsed as a date.
  EXPECT_EQ(ToDate(u"40452.5").days, 40452.5);
  EXPECT_EQ(ToR8(MakeDate(2010, 10, 1)), 40452);
}

TEST(DateTest, AMalformedSettingsFileIsAnErrorNamingItsLine) {
  testing::ScopedPlatformHome home;
  home.WriteSettings("[locale]\nshortdate = yyyy-MM-dd\n[drive 1]\npath = /\n");
  try {
    ToString(MakeDate(2010, 10, 1));
    FAIL() << "a malformed settings file was taken for the default date form";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vexa::automation

// The minute stamps, the statements of the on-line tracking and the installation commands,
// worked out without tables or processes.
#include "runtime/system/online_tracking.h"

#include <gtest/gtest.h>

#include "automation/date.h"
#include "platform/testing/temp_folder.h"
#include "runtime/system/installation.h"

namespace vexa::runtime {
namespace {

using automation::Identical;
using automation::MakeDate;
using automation::Variant;

// Each expected stamp is the day of the year, counting 1 January as day 1, times 1440, plus the
// minutes of the day. For 9 December 2026, day 343, that is 343 * 1440 + 600 = 494520. For 31
// December of the leap year 2028, day 366, it is 527040 + 1439 = 528479.
TEST(MinuteStamp, CountsMinutesFromTheYearsStartPlusOneDay) {
  struct Case {
    automation::Date time;
    int32_t stamp;
  };
  const Case cases[] = {
      {MakeDate(2027, 1, 1, 0, 0), 1440},
      {MakeDate(2026, 12, 31, 23, 59, 59), 527039},  // seconds are dropped
      {MakeDate(2028, 12, 31, 23, 59), 528479},      // a leap year
      {MakeDate(2026, 12, 9, 10, 0), 494520},
  };
  for (const Case& c : cases) EXPECT_EQ(MinuteStamp(c.time), c.stamp);
}

TEST(RefreshStatement, BindsTheValuesOfThe9DecemberRefresh) {
  testing::ScopedPlatformHome home;  // short dates day/month/year
  // With false as the last argument, the refresh keeps a lower bound seven minutes before now,
  // 494520 - 7 = 494513, so it changes only a row stamped inside that window. The date is bound as
  // text in the platform's short date format.
  BoundStatement periodic =
      RefreshStatement(MakeDate(2026, 12, 9, 10, 0), u"ACC-PC01 # lan", 3120, false);
  EXPECT_EQ(periodic.sql,
            u"Update dmuser set datei=? , timei=? where user=? and session=? and timei >=?");
  const Variant expected[] = {u"09/12/2026", int32_t{494520}, u"ACC-PC01 # lan", int32_t{3120},
                              int32_t{494513}};
  ASSERT_EQ(periodic.values.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_TRUE(Identical(periodic.values[i], expected[i])) << i;
  }

  // The date format is read again on each call, so the new setting turns the same day into
  // 12/09/2026. With true the timei bound is dropped, and an identity holding a quote is bound as
  // a value, unchanged.
  home.WriteSettings("[locale]\nshortdate = MM/dd/yyyy\n");
  BoundStatement first = RefreshStatement(MakeDate(2026, 12, 9, 10, 0), u"O'Hara", 7, true);
  EXPECT_EQ(first.sql, u"Update dmuser set datei=? , timei=? where user=? and session=?");
  EXPECT_TRUE(Identical(first.values[0], Variant(u"12/09/2026")));
  EXPECT_TRUE(Identical(first.values[2], Variant(u"O'Hara")));
}

TEST(CountStatement, TheWindowReachesIntoDecemberJustAfterNewYear) {
  // The identity is trimmed before it is bound. The window runs from seven minutes before now to
  // seven minutes after, 494513 to 494527, joined with and while both ends fall in the same year.
  BoundStatement december = CountStatement(MakeDate(2026, 12, 9, 10, 0), u"  ACC-PC01 # lan ");
  EXPECT_EQ(december.sql,
            u"select user from dmuser where trim(user) <> ? and on_line=1 and timei >= ? and "
            u"timei <= ? order by user");
  EXPECT_TRUE(Identical(december.values[0], Variant(u"ACC-PC01 # lan")));
  EXPECT_TRUE(Identical(december.values[1], Variant(int32_t{494513})));
  EXPECT_TRUE(Identical(december.values[2], Variant(int32_t{494527})));

  // 1 January 2027, 00:03: from 31 December 23:56 (day 365 of 2026) to 00:10.
  BoundStatement january = CountStatement(MakeDate(2027, 1, 1, 0, 3), u"ACC-PC01 # lan");
  // At 00:03 on 1 January the stamp is 1443, and seven minutes earlier lies in the previous year.
  // So the lower end becomes day 365 of 2026 at 23:56, which is 527036, and the two ends are
  // joined with or.
  EXPECT_NE(january.sql.find(u"and (timei >= ? or timei <= ?) order by user"),
            std::u16string::npos);
  EXPECT_TRUE(Identical(january.values[1], Variant(int32_t{365 * 1440 + 23 * 60 + 56})));
  EXPECT_TRUE(Identical(january.values[2], Variant(int32_t{1440 + 10})));
}

// The family name is matched without regard to case, and only Windows_NT selects RunDLL32 with
// SetupAPI. Empty, Windows_95 and NT fall back to RunDLL with SetupX. The folder is prefixed
// exactly as given, so an empty folder leaves relative paths, and false drops the fifth command.
TEST(InstallationCommands, FollowTheSystemFamilyAndTheEdition) {
  const std::u16string nt_fonts =
      u"RunDLL32.EXE SetupAPI.dll,InstallHinfSection DefaultInstall 132 "
      u"D:\\App\\Fonts\\instfont.inf";
  const std::u16string old_fonts =
      u"RunDLL.EXE SetupX.dll,InstallHinfSection DefaultInstall 132 D:\\App\\Fonts\\instfont.inf";
  const std::vector<std::u16string> rest{
      u"REGSVR32 D:\\App\\CLS\\MSOUTL32.OCX", u"REGSVR32 D:\\App\\CLS\\MSCHRT20.OCX",
      u"REGEDIT /S D:\\App\\FONTS\\VFP7.REG", u"REGEDIT /S D:\\App\\FONTS\\EnabledNetHelp.REG"};
  struct Case {
    const char16_t* os;
    const std::u16string& fonts;
  };
  const Case cases[] = {{u"Windows_NT", nt_fonts},
                        {u"windows_nt", nt_fonts},
                        {u"", old_fonts},
                        {u"Windows_95", old_fonts},
                        {u"NT", old_fonts}};
  for (const Case& c : cases) {
    std::vector<std::u16string> commands = InstallationCommands(u"D:\\App\\", c.os, true);
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0], c.fonts);
    EXPECT_EQ(std::vector(commands.begin() + 1, commands.end()), rest);
  }
  std::vector<std::u16string> four = InstallationCommands(u"", u"Windows_NT", false);
  EXPECT_EQ(four, (std::vector<std::u16string>{
                      u"RunDLL32.EXE SetupAPI.dll,InstallHinfSection DefaultInstall 132 "
                      u"Fonts\\instfont.inf",
                      u"REGSVR32 CLS\\MSOUTL32.OCX", u"REGSVR32 CLS\\MSCHRT20.OCX",
                      u"REGEDIT /S FONTS\\VFP7.REG"}));
}

}  // namespace
}  // namespace vexa::runtime

/*
 * Drives NetRemoteTOD through each of its sources, with settings parsed from text: a fixed clock
 * under three spellings of its name, an offset clock, a share backed by a temporary folder, and
 * this machine's clock. Two names that must fail are also checked. The live-clock checks use
 * windows around std::time, because the exact second cannot be known in advance.
 */
#include "platform/netclock/remote_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

TEST(RemoteTime, APinnedServerClockGivesItsInstantAndZone) {
  // 2010-09-30 23:30:00 UTC.
  Settings settings =
      ParseSettings("[server srv]\nclock = fixed 2010-09-30T23:30:00Z\ntimezone = -420\n");
  // One clock entry must match the bare name, the "\\"-prefixed name and the upper-case name.
  for (const char* name : {"srv", "\\\\srv", "SRV"}) {
    TimeOfDayInfo info;
    ASSERT_EQ(NetRemoteTOD(name, info, settings), kNerrSuccess) << name;
    // The Unix time of the instant in the comment above; since that day was a Thursday,
    // tod_weekday is 4 with Sunday as 0.
    EXPECT_EQ(info.tod_elapsed, 1285889400);
    EXPECT_EQ(info.tod_year, 2010);
    EXPECT_EQ(info.tod_month, 9);
    EXPECT_EQ(info.tod_day, 30);
    EXPECT_EQ(info.tod_hours, 23);
    EXPECT_EQ(info.tod_mins, 30);
    EXPECT_EQ(info.tod_secs, 0);
    EXPECT_EQ(info.tod_weekday, 4);  // a Thursday
    // The zone from the settings passes through unchanged, including a negative value (east of
    // UTC).
    EXPECT_EQ(info.tod_timezone, -420);
  }
}

TEST(RemoteTime, AnOffsetClockRunsAheadOfThisMachine) {
  Settings settings = ParseSettings("[server ahead]\nclock = offset +3600\ntimezone = 0\n");
  TimeOfDayInfo info;
  int64_t before = std::time(nullptr);
  ASSERT_EQ(NetRemoteTOD("ahead", info, settings), kNerrSuccess);
  // The upper bound allows one extra second, because time() can lag behind the millisecond clock.
  EXPECT_GE(info.tod_elapsed, before + 3600);
  EXPECT_LE(info.tod_elapsed, std::time(nullptr) + 3601);  // time() may run a tick behind
}

TEST(RemoteTime, AServerWithAShareGivesItsFileTimeStamp) {
  testing::TempFolder share;
  // The share names the server "files", so a lookup of "\\FILES" exercises both prefix stripping
  // and case-insensitive matching.
  Settings settings = ParseSettings("[share \\\\files\\data]\npath = " + share.path() + "\n");
  TimeOfDayInfo info;
  int64_t before = std::time(nullptr);
  ASSERT_EQ(NetRemoteTOD("\\\\FILES", info, settings), kNerrSuccess);
  EXPECT_GE(info.tod_elapsed, before - 1);
  EXPECT_LE(info.tod_elapsed, std::time(nullptr) + 1);
  // No clock entry exists, so the zone must be this machine's zone at the stamped instant.
  EXPECT_EQ(info.tod_timezone, LocalZoneMinutesWest(info.tod_elapsed));
}

TEST(RemoteTime, AnEmptyNameIsThisMachineAndAnUnknownServerFails) {
  Settings settings = ParseSettings("");
  TimeOfDayInfo info;
  ASSERT_EQ(NetRemoteTOD("", info, settings), kNerrSuccess);
  EXPECT_NEAR(info.tod_elapsed, std::time(nullptr), 2);

  // A sentinel year shows that a failed call leaves the record untouched.
  TimeOfDayInfo untouched;
  untouched.tod_year = 1999;
  EXPECT_EQ(NetRemoteTOD("nowhere", untouched, settings), kErrorBadNetPath);
  EXPECT_EQ(untouched.tod_year, 1999);
  // The share exists in the settings, but its folder does not, so no probe file can be created.
  Settings gone = ParseSettings("[share \\\\gone\\x]\npath = /no/such/folder\n");
  EXPECT_EQ(NetRemoteTOD("gone", untouched, gone), kErrorBadNetPath);
}

}  // namespace
}  // namespace vexa::platform

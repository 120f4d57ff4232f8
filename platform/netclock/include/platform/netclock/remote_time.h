// The time of day of a server, as the network time-of-day service reports it.
//
// An empty server name is this machine's clock. Any other name ("srv" or "\\srv") is a
// server: the settings may pin its clock to a fixed instant or an offset from this machine's
// clock; otherwise, when the share table has a share of that server, its clock is the time
// stamp its file system gives a file created in that share. Any other server cannot be
// reached.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::platform {

// The service's record, field for field (twelve 32-bit signed integers, 48 bytes).
struct TimeOfDayInfo {
  int32_t tod_elapsed = 0;  // seconds since 1970-01-01 00:00 UTC
  int32_t tod_msecs = 0;    // milliseconds since the server started
  int32_t tod_hours = 0;    // UTC
  int32_t tod_mins = 0;
  int32_t tod_secs = 0;
  int32_t tod_hunds = 0;
  int32_t tod_timezone = 0;   // minutes west of UTC; -1 when not defined
  int32_t tod_tinterval = 0;  // clock tick interval in ten-thousandths of a second
  int32_t tod_day = 0;
  int32_t tod_month = 0;
  int32_t tod_year = 0;
  int32_t tod_weekday = 0;  // 0 = Sunday
};
static_assert(sizeof(TimeOfDayInfo) == 48);

// The service's status codes.
enum RemoteTimeStatus : uint32_t {
  kNerrSuccess = 0,
  kErrorBadNetPath = 53,  // the network path was not found
};

// Reads the time of day of `server` ("", "srv" or "\\srv"). On failure `info` is untouched.
uint32_t NetRemoteTOD(std::string_view server, TimeOfDayInfo& info, const Settings& settings);
uint32_t NetRemoteTOD(std::string_view server, TimeOfDayInfo& info);  // with LoadSettings()

// The record for an instant (seconds and milliseconds since 1970, UTC) and a zone.
TimeOfDayInfo MakeTimeOfDay(int64_t unix_seconds, int milliseconds, int timezone_minutes_west);

// This machine's zone in minutes west of UTC, at the given instant.
int LocalZoneMinutesWest(int64_t unix_seconds);

}  // namespace vexa::platform

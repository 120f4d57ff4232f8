/*
 * Resolves a server name to a time-of-day record. NetRemoteTOD strips a leading "\\" and then
 * picks one source: this machine's clock for an empty name, else a clock entry in the settings,
 * else the stamp a file gets in the server's first share. When none applies it fails with
 * kErrorBadNetPath. MakeTimeOfDay turns the chosen instant into the record, and `info` is assigned
 * only after an instant exists, so a failed call leaves it as it was.
 */
#include "platform/netclock/remote_time.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/fs/file.h"
#include "platform/fs/file_stamp.h"
#include "platform/home/ini_document.h"
#include "platform/time/civil_time.h"

namespace vexa::platform {
namespace {

// The unit of tod_tinterval is ten-thousandths of a second, so 156 is 0.0156 s; every record gets
// this value and it is never measured.
constexpr int32_t kTickInterval = 156;  // 15.6 ms, the usual clock tick

struct Instant {
  int64_t seconds;
  int milliseconds;
};

// Splits the system clock into whole seconds and a millisecond remainder; for example,
// 1285889400123 ms gives {1285889400, 123}.
Instant LocalNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return {ms / 1000, static_cast<int>(ms % 1000)};
}

// The time stamp the share's file system gives a new file: a probe file is created in the
// share's folder, its modification time read, and the file removed.
std::optional<Instant> ShareFileTime(const std::string& folder) {
  std::string probe;
  try {
    // Any FileError while creating the probe means the share cannot serve as a clock, and the
    // server is then treated as unreachable.
    probe = File::CreateUnique(folder + "/.vexa-clock-").path();
  } catch (const FileError&) {
    return std::nullopt;
  }
  // The stamp is read before the probe is removed, and a failed removal is ignored, so a leftover
  // probe does not fail the call.
  FileStamp stamp = StampOf(probe);
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  if (!stamp.exists) return std::nullopt;
  int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(stamp.modified.time_since_epoch())
          .count();
  return Instant{ms / 1000, static_cast<int>(ms % 1000)};
}

// The first share of the server in the share table.
const ShareEntry* FindShareOfServer(std::string_view server, const Settings& settings) {
  for (const auto& share : settings.shares) {
    std::string_view unc = share.unc;
    // A share's UNC path looks like "\\server\share", so the name starts at index 2 and runs to
    // the next backslash: "\\files\data" gives "files". Without a second backslash, npos makes
    // substr take the rest, and the comparison ignores case.
    size_t end = unc.find('\\', 2);
    if (EqualsIgnoreCase(unc.substr(2, end - 2), server)) return &share;
  }
  return nullptr;
}

}  // namespace

int LocalZoneMinutesWest(int64_t unix_seconds) {
  // A positive UTC offset is east, so it is negated: UTC+2 (7200 s) gives -120 minutes west.
  return -LocalTime(unix_seconds).utc_offset_seconds / 60;
}

TimeOfDayInfo MakeTimeOfDay(int64_t unix_seconds, int milliseconds, int timezone_minutes_west) {
  CivilTime utc = UtcTime(unix_seconds);
  TimeOfDayInfo info;
  info.tod_elapsed = static_cast<int32_t>(unix_seconds);
  // Taken from the monotonic clock and masked to 31 bits, so it is never negative; it does not
  // depend on the instant being described.
  info.tod_msecs = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count() &
                                        0x7FFFFFFF);
  info.tod_hours = utc.hour;
  info.tod_mins = utc.minute;
  info.tod_secs = utc.second;
  // Hundredths are truncated from milliseconds: 987 ms gives 98.
  info.tod_hunds = milliseconds / 10;
  info.tod_timezone = timezone_minutes_west;
  info.tod_tinterval = kTickInterval;
  info.tod_day = utc.day;
  info.tod_month = utc.month;
  info.tod_year = utc.year;
  info.tod_weekday = utc.weekday;
  return info;
}

uint32_t NetRemoteTOD(std::string_view server, TimeOfDayInfo& info, const Settings& settings) {
  // "\\srv" and "srv" are looked up the same way after this.
  if (server.size() >= 2 && server[0] == '\\' && server[1] == '\\') server.remove_prefix(2);
  if (server.empty()) {
    Instant now = LocalNow();
    info = MakeTimeOfDay(now.seconds, now.milliseconds, LocalZoneMinutesWest(now.seconds));
    return kNerrSuccess;
  }
  std::optional<Instant> instant;
  std::optional<int> zone;
  // A clock entry wins over a share of the same server.
  if (const ServerClockEntry* clock = settings.FindServerClock(server)) {
    Instant now = LocalNow();
    // A fixed instant has zero milliseconds. An offset keeps this machine's milliseconds: +3600 at
    // 1000.250 s gives 4600.250 s.
    instant = clock->fixed_utc_seconds
                  ? Instant{*clock->fixed_utc_seconds, 0}
                  : Instant{now.seconds + clock->offset_seconds, now.milliseconds};
    zone = clock->timezone_minutes;
  } else if (const ShareEntry* share = FindShareOfServer(server, settings)) {
    instant = ShareFileTime(share->host_folder);
  }
  if (!instant) return kErrorBadNetPath;
  info = MakeTimeOfDay(instant->seconds, instant->milliseconds,
                       zone.value_or(LocalZoneMinutesWest(instant->seconds)));
  return kNerrSuccess;
}

uint32_t NetRemoteTOD(std::string_view server, TimeOfDayInfo& info) {
  return NetRemoteTOD(server, info, *LoadSettings());
}

}  // namespace vexa::platform

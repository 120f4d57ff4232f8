// The local half of civil_time.h: the C library's zone rules (TZ, /etc/localtime).
#include <time.h>

#include "platform/time/civil_time.h"

namespace vexa::platform {

CivilTime LocalTime(int64_t unix_seconds) {
  time_t t = static_cast<time_t>(unix_seconds);
  struct tm local = {};
  localtime_r(&t, &local);
  return CivilTime{
      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
      local.tm_min,         local.tm_sec,     local.tm_wday, static_cast<int>(local.tm_gmtoff)};
}

}  // namespace vexa::platform

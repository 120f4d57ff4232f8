#include "runtime/system/online_tracking.h"

#include <cmath>

#include "automation/conversion.h"
#include "automation/date.h"
#include "platform/text/ascii.h"
#include "runtime/system/utilities.h"

namespace vexa::runtime {

using automation::Date;
using automation::Variant;

namespace {

// The stamp of `time` moved on by `minutes` (back when negative).
int32_t StampMovedBy(Date time, int minutes) {
  automation::DateParts parts = automation::SplitDate(time);
  return MinuteStamp(automation::MakeDate(parts.year, parts.month, parts.day, parts.hour,
                                          parts.minute + minutes, parts.second));
}

}  // namespace

std::u16string WorkstationId() {
  return EnvironmentText("COMPUTERNAME") + u" # " + EnvironmentText("USERNAME");
}

int32_t MinuteStamp(Date time) {
  automation::DateParts parts = automation::SplitDate(time);
  return parts.day_of_year * 1440 + parts.hour * 60 + parts.minute;
}

BoundStatement RefreshStatement(Date now, const std::u16string& identity, int32_t process_id,
                                bool first_time) {
  int32_t stamp = MinuteStamp(now);
  BoundStatement statement{u"Update dmuser set datei=? , timei=? where user=? and session=?",
                           {Variant(automation::FormatDate(Date{std::floor(now.days)})),
                            Variant(stamp), Variant(identity), Variant(process_id)}};
  if (!first_time) {
    statement.sql += u" and timei >=?";
    statement.values.emplace_back(stamp - kOnlineWindowMin);
  }
  return statement;
}

BoundStatement CountStatement(Date now, const std::u16string& identity) {
  // The window runs from the stamp of seven minutes ago to that of seven minutes ahead, the
  // latter allowing for another workstation that read the server clock a moment later.
  // Across New Year the stamps start again from 1440, and the window is two ranges.
  int32_t from = StampMovedBy(now, -kOnlineWindowMin);
  int32_t to = StampMovedBy(now, kOnlineWindowMin);
  std::u16string window = from <= to ? u"timei >= ? and timei <= ?" : u"(timei >= ? or timei <= ?)";
  return {u"select user from dmuser where trim(user) <> ? and on_line=1 and " + window +
              u" order by user",
          {Variant(std::u16string(platform::Trim(identity, u' '))), Variant(from), Variant(to)}};
}

}  // namespace vexa::runtime

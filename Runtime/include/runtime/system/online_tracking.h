// The rows of dmuser that keep track of the running copies of the application: the
// identity of a workstation, the minute stamp of a refresh, and the two statements that
// refresh this run's row and count the others on line.
//
// A row is on line while its on_line is 1 and its stamp lies within ONLINE_WINDOW_MIN
// minutes of the server time. The stamp counts minutes from the start of the year plus one
// day, as every workstation stores it; the window is worked out on the minutes themselves,
// so that the rows stamped in the last minutes of December still count just after New Year
// and the rows of the year before no longer do.
//
// Statements carry their values as bound parameters: an identity holding a quote finds its
// own row and cannot change the statement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/variant.h"

namespace vexa::runtime {

inline constexpr int32_t kHeartbeatIntervalMs = 300000;
inline constexpr int32_t kHeartbeatGraceMs = 120000;
inline constexpr int32_t kOnlineWindowMin =
    kHeartbeatIntervalMs / 60000 + kHeartbeatGraceMs / 60000;

// COMPUTERNAME + " # " + USERNAME of this process ("" for a variable that is not defined).
std::u16string WorkstationId();

// (day of the year) * 1440 + hour * 60 + minute; 1 January is day 1.
int32_t MinuteStamp(automation::Date time);

struct BoundStatement {
  std::u16string sql;
  std::vector<automation::Variant> values;  // one for each ? in order
};

// Sets this run's row to the server time `now`. A periodic refresh (`first_time` false)
// only touches a row that is still on line:
//   Update dmuser set datei=? , timei=? where user=? and session=?[ and timei >=?]
// with the date text of `now` in the short date format, its stamp, the identity, the
// process and the stamp less the on-line window.
BoundStatement RefreshStatement(automation::Date now, const std::u16string& identity,
                                int32_t process_id, bool first_time);

// Selects the user of every row on line at `now` other than `identity` (compared with the
// blanks at both ends of either removed), sorted by user.
BoundStatement CountStatement(automation::Date now, const std::u16string& identity);

}  // namespace vexa::runtime

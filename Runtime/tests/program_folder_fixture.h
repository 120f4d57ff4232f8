// A program folder D:\App\ as a workstation sees it: drive D: mapped to the share
// \\acctsrv\vexa (a temporary folder), whose server clock is pinned to 9 December 2026,
// 10:00 local time (UTC+7), with the shared tables Sys\SysVar and Sys\dmuser.
#pragma once

#include <string>

#include "foxtable/database.h"
#include "runtime_fixture.h"

namespace vexa::runtime {

class ProgramFolderTest : public RuntimeTest {
 protected:
  // The stamp of the pinned server time: day 343 of 2026, 10:00.
  static constexpr int kNowStamp = 494520;

  void SetUp() override;

  // Settings of the platform home for the drive, the share and the server clock `clock`
  // ("fixed 2026-12-09T03:00:00Z" by default); `drive_type` is network or fixed.
  void WriteSettings(const std::string& clock = "fixed 2026-12-09T03:00:00Z",
                     const std::string& drive_type = "network") const;

  foxtable::Database Tables() const { return foxtable::Database(sys_, 1252); }
  void SetShutdown(const foxtable::Value& value) const;
  void AddUser(const std::string& user, int on_line, int timei, int session) const;
  // The timei of the row of `session`; -1 when there is none.
  int StampOf(int session) const;

  testing::TempFolder drive_;
  std::string sys_;  // the host folder of D:\App\Sys
};

}  // namespace vexa::runtime

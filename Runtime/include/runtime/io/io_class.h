// Io: the runtime library's class of operating-system services: ending a process, reading a
// volume's label and serial number, starting a command line, destroying a window, reading a
// server's clock, and finding the share and the computer behind a network path.
//
// An Io object has no state; every member works only on its arguments and is a thin wrapper
// around the platform's calls. Failures of those calls show only in the results, except for
// the drive lookup of GetSharedName and an unreadable server clock in GetRemoteTime, which
// raise errors. Text that a platform call takes in ANSI form passes through the ANSI code
// page, and the converted text is what the caller's variable holds afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/library/edition.h"
#include "automation/date.h"
#include "automation/object.h"

namespace vexa::runtime {

class Io : public automation::Object {
 public:
  // The network members (GetRemoteTime, GetSharedName, GetComputerNameFromSharedName) only
  // when the edition has them.
  static automation::ClassInfo Describe(const Edition& edition);
  explicit Io(const automation::ClassInfo& info);

  // Ends the process `process_id`; the calling process itself ends at once with
  // `exit_code`. False when there is no such process or it may not be ended.
  static bool KillProcess(int32_t process_id, int32_t exit_code);

  // Reads the label and serial number of the volume whose root is `path` ("C:\"). The label
  // goes to `label` ("(no label)" for an empty one), the serial to `serial` as "0A1B-2C3D".
  // When the volume cannot be read `label` is 14 spaces and `serial` is left as it was.
  // `path` comes back as the ANSI code page holds it.
  static void GetVolumeInfor(std::u16string& path, std::u16string& label, std::u16string& serial);

  // Shows the label and serial number of C:\ in a message box with an OK button, captioned
  // with the library's project name; returns when the user has closed it.
  void Exam_GetVolumeinfor();

  // Starts a command line without waiting; the platform's start result (above 31: started).
  static int32_t CmdExec(std::u16string& command, int16_t show);

  // Destroys a window of the calling thread; the result is ignored.
  static void ExitFox(int32_t window);

  // The server's local date and time. A blank name is this computer. Raises the network
  // error when the server's clock cannot be read.
  static automation::Date GetRemoteTime(const std::u16string& server_name);

  // The \\server\share behind the drive of `path`, or "" when the drive is not a network
  // drive. Raises the scripting runtime's error for a drive that does not exist.
  static std::u16string GetSharedName(const std::u16string& path);

  // The computer name of "\\server\share\..." ("server"); "" when no backslash follows the
  // third character. Raises overflow (6) when that backslash lies beyond position 32767.
  static std::u16string GetComputerNameFromSharedName(const std::u16string& shared_path);
};

// The record in which GetRemoteTime receives a server's time of day: the fields of
// platform::TimeOfDayInfo, in order, each a 32-bit signed integer. The type library
// publishes it with the network members.
inline constexpr const char* kTimeOfDayInfoName = "TIME_OF_DAY_INFO";
inline constexpr const char* kTimeOfDayInfoFields[] = {
    "tod_elapsed",  "tod_msecs",     "tod_hours", "tod_mins",  "tod_secs", "tod_hunds",
    "tod_timezone", "tod_tinterval", "tod_day",   "tod_month", "tod_year", "tod_weekday"};

}  // namespace vexa::runtime

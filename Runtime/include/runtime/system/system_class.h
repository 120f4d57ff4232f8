// system: the runtime library's application class. It hands the application its start-up
// scripts and prepares the start-up (SmChkVar), builds the connection string of the shared
// tables, keeps this run's row in dmuser fresh and counts the others on line, relays the
// shutdown request, prepares the workstation, and offers a few value utilities.
//
// The members are defined by concern: the class description and shared objects here
// (system_class.cc), the start-up in system_startup.cc, the on-line tracking and shutdown in
// system_online.cc, the workstation upkeep in system_upkeep.cc.
//
// The object works on the calling thread only. Its heartbeat timer ticks through that
// thread's message queue, so a refresh never overlaps another call except while a message
// box of the library is open.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/library/edition.h"
#include "automation/object.h"

namespace vexa::runtime {

class System : public automation::Object {
 public:
  static automation::ClassInfo Describe(const Edition& edition);
  System(const automation::ClassInfo& info, const Edition& edition);

  // The connection string of the FoxPro data provider for the folder `folder`, with the
  // blanks (only the space character) at both ends of the folder removed.
  static std::u16string GetStrConn(const std::u16string& folder);

  // The Io object of clsIo, created on first use.
  automation::Ref<automation::Dispatch> IoObject();
  // The Registry object of clsRegistry, created on first use.
  automation::Ref<automation::Dispatch> RegistryObject();

  // Records the program folder, the process and the language, finds the server that shares
  // the folder, reads the application version, sets the language location and starts the
  // heartbeat; returns the start-up text txtChkReturn. Traps nothing: the first failure
  // stops it with the members set so far kept.
  std::u16string SmChkVar(const std::u16string& program_folder, int32_t process_id,
                          const std::u16string& language);

  // The number of distinct other workstation identities on line.
  int16_t GetOnlineUsers();
  // Refreshes this run's row; a refresh that changes no row or fails on the table ends the
  // run after telling the user. Failures before that (the folder, the server clock) reach
  // the caller.
  void UpdateOnlineUser(int16_t first_time);
  // 1 when SysVar's SHUTDOWN, without its blanks, is "1"; else 0.
  int16_t CheckShutdown();
  // Ends the process that SmChkVar recorded (nothing when none was).
  void EndSession();

  // Starts the five installation commands (four in editions without the help import).
  void InstallFont();
  static std::u16string GetWindowsDirectory();
  std::u16string GetVexaLan();
  void SetVexaLan(const std::u16string& language);

 private:
  // A new object of a class of this object's own library.
  automation::Ref<automation::Dispatch> CreateSibling(std::string_view class_name) const;
  // This object as a value to pass to the shared-table helpers, which call it by name.
  automation::Variant Self() {
    return automation::Variant(automation::Ref<automation::Dispatch>(this));
  }
  // A new heartbeat timer whose ticks refresh this run's row.
  void StartOnlineTimer();
  // clsIo.KillProcess(m_ProccId, 0); ends the run when the process is this one.
  void KillRecordedProcess();

  const Edition& edition_;

  // The state that SmChkVar and the on-line tracking set; empty until then.
  automation::Ref<automation::Dispatch> cls_io_;
  automation::Ref<automation::Dispatch> cls_registry_;
  automation::Ref<automation::Dispatch> my_timer_;
  std::u16string m_ProDir_;
  int32_t m_ProccId_ = 0;
  std::u16string m_Lang_;
  std::u16string m_ServerName_;
  std::u16string m_Version_;
  automation::Variant m_RegKeyPath_;
  automation::Variant m_RegValueName_;
  bool m_Invalid_ = false;
};

}  // namespace vexa::runtime

// An edition of the runtime library: what one build of the library is. The code base is
// built once per edition; each edition's server file fixes its Edition at build time, and
// the classes read it to decide their members and the few behaviours that differ.
#pragma once

namespace vexa::runtime {

struct Edition {
  const char* name;       // the internal name: "Qrtl18"
  const char* file_name;  // as built: "Qrtl18.fxp"
  const char* project;    // the type library's name and the ProgID prefix
  int library_major;      // type library version
  int library_minor;

  // Classes beyond Registry, Io and system.
  bool excel_lib;
  bool timer_ex;

  // Members.
  bool io_network_members;  // Io: GetRemoteTime, GetSharedName, GetComputerNameFromSharedName
  bool rt12;                // system: RT12
  bool kvrtctrl;            // system: KVRTCTRL100709
  bool shutdown_members;    // system: CheckShutdown, EndSession
  bool language_members;    // system: GetVexaLan, SetVexaLan
  bool object_properties;   // system: clsIo, clsRegistry
  bool online_tracking;     // system: GetOnlineUsers, UpdateOnlineUser, the heartbeat
  bool value_utilities;     // system: isNumber, Min, Max, KeepNumber

  // Behaviours.
  bool absolute_program_folder;  // SmChkVar makes ProDir absolute and ends it in "\"
  bool net_help_import;          // InstallFont runs its fifth command
};

// The full edition.
inline constexpr Edition kQrtl18{"Qrtl18",
                                 "Qrtl18.fxp",
                                 "RTKV2010R0709",
                                 1,
                                 0,
                                 /*excel_lib=*/true,
                                 /*timer_ex=*/true,
                                 /*io_network_members=*/true,
                                 /*rt12=*/true,
                                 /*kvrtctrl=*/true,
                                 /*shutdown_members=*/true,
                                 /*language_members=*/true,
                                 /*object_properties=*/true,
                                 /*online_tracking=*/true,
                                 /*value_utilities=*/true,
                                 /*absolute_program_folder=*/true,
                                 /*net_help_import=*/true};

}  // namespace vexa::runtime

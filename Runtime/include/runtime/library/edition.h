// An edition of the runtime library: what one build of the library is. The code base is
// built once per edition: each edition's server file is compiled with the name of its
// Edition constant (edition_server.cc), so the choice is fixed when the file is built and
// nothing at run time can change it. The classes read the constant to decide their members
// and the few behaviours that differ.
#pragma once

namespace vexa::runtime {

struct Edition {
  const char* name;       // the internal name: "Qrtl18"
  const char* file_name;  // as built: "Qrtl18.fxp"
  const char* project;    // the type library's name and the ProgID prefix
  int library_major = 1;  // type library version
  int library_minor = 0;

  // Classes beyond Registry, Io and system.
  bool excel_lib = false;
  bool timer_ex = false;

  // Members.
  bool io_network_members =
      false;                      // Io: GetRemoteTime, GetSharedName, GetComputerNameFromSharedName
  bool rt12 = false;              // system: RT12
  bool kvrtctrl = false;          // system: KVRTCTRL100709
  bool shutdown_members = false;  // system: CheckShutdown, EndSession
  bool language_members = false;  // system: GetVexaLan, SetVexaLan
  bool object_properties = false;  // system: clsIo, clsRegistry
  bool online_tracking = false;    // system: GetOnlineUsers, UpdateOnlineUser, the heartbeat
  bool value_utilities = false;    // system: isNumber, Min, Max, KeepNumber

  // Behaviours.
  bool absolute_program_folder = false;  // SmChkVar makes ProDir absolute and ends it in "\"
  bool net_help_import = false;          // InstallFont runs its fifth command
};

// The editions, newest first. Qrtl18 is the full one; the others are its subsets, and what
// an edition does not list it lacks.
inline constexpr Edition kQrtl18{.name = "Qrtl18",
                                 .file_name = "Qrtl18.fxp",
                                 .project = "RTKV2010R0709",
                                 .excel_lib = true,
                                 .timer_ex = true,
                                 .io_network_members = true,
                                 .rt12 = true,
                                 .kvrtctrl = true,
                                 .shutdown_members = true,
                                 .language_members = true,
                                 .object_properties = true,
                                 .online_tracking = true,
                                 .value_utilities = true,
                                 .absolute_program_folder = true,
                                 .net_help_import = true};
inline constexpr Edition kQrtl15{.name = "Qrtl15",
                                 .file_name = "Qrtl15.Fxp",
                                 .project = "RTKV2010R3009",
                                 .excel_lib = true,
                                 .rt12 = true,
                                 .shutdown_members = true,
                                 .language_members = true,
                                 .net_help_import = true};
inline constexpr Edition kQrtl13{.name = "Qrtl13",
                                 .file_name = "Qrtl13.Fxp",
                                 .project = "RTKV2008",
                                 .excel_lib = true,
                                 .rt12 = true,
                                 .shutdown_members = true,
                                 .net_help_import = true};
inline constexpr Edition kQrtl12{.name = "Qrtl12",
                                 .file_name = "Qrtl12.Fxp",
                                 .project = "RTQnP2008",
                                 .rt12 = true,
                                 .net_help_import = true};
inline constexpr Edition kPvno{
    .name = "Pvno", .file_name = "Pvno.Fxp", .project = "Runtime", .library_major = 62};

inline constexpr const Edition* kEditions[] = {&kQrtl18, &kQrtl15, &kQrtl13, &kQrtl12, &kPvno};

}  // namespace vexa::runtime

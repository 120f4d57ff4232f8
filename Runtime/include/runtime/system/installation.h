// The command lines that prepare a workstation with the files shipped in the program folder:
// the fonts, two controls and two registry imports. The runtime library's InstallFont and
// the workstation assistant both start them. The folder is written directly before
// each file's relative path, without quotation marks.
#pragma once

#include <string>
#include <vector>

namespace vexa::runtime {

// The commands in the order they are started. `os` is the value of the environment variable
// OS: the font set-up takes its NT-family form when its upper case contains "_NT", else the
// older one. Without `net_help_import` the fifth command (EnabledNetHelp.REG) is left out.
std::vector<std::u16string> InstallationCommands(const std::u16string& program_folder,
                                                 const std::u16string& os, bool net_help_import);

}  // namespace vexa::runtime

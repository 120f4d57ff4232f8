/*
 * Lists the commands that set up a workstation from the program folder: a font install through the
 * Windows setup API, the registration of two controls and registry imports. The font command takes
 * the NT form when the upper-cased OS name contains "_NT", and the older form otherwise.
 * `program_folder` is joined without a separator, so it must end in a backslash.
 */
#include "runtime/system/installation.h"

#include "platform/text/ascii.h"

namespace vexa::runtime {

std::vector<std::u16string> InstallationCommands(const std::u16string& program_folder,
                                                 const std::u16string& os, bool net_help_import) {
  std::u16string upper = platform::AsciiUpper(os);
  const std::u16string& p = program_folder;
  std::vector<std::u16string> commands{
      upper.find(u"_NT") != std::u16string::npos
          ? u"RunDLL32.EXE SetupAPI.dll,InstallHinfSection DefaultInstall 132 " + p +
                u"Fonts\\instfont.inf"
          : u"RunDLL.EXE SetupX.dll,InstallHinfSection DefaultInstall 132 " + p +
                u"Fonts\\instfont.inf",
      u"REGSVR32 " + p + u"CLS\\MSOUTL32.OCX",
      u"REGSVR32 " + p + u"CLS\\MSCHRT20.OCX",
      u"REGEDIT /S " + p + u"FONTS\\VFP7.REG",
  };
  // A fifth command only when the net help import is asked for; otherwise there are four.
  if (net_help_import) commands.push_back(u"REGEDIT /S " + p + u"FONTS\\EnabledNetHelp.REG");
  return commands;
}

}  // namespace vexa::runtime

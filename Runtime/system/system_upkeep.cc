// system: the upkeep of a workstation: the installation commands, the Windows folder and the
// language setting in the registry.
#include "automation/call.h"
#include "automation/conversion.h"
#include "runtime/system/installation.h"
#include "runtime/system/system_class.h"
#include "runtime/system/utilities.h"

namespace vexa::runtime {

using automation::Call;
using automation::Get;
using automation::Variant;

// Runs each installation command for the program folder that SmChkVar stored, so SmChkVar must
// have run first. The commands are not waited for, so they may still be running when this returns.
void System::InstallFont() {
  Variant io(IoObject());
  for (const std::u16string& command :
       InstallationCommands(m_ProDir_, EnvironmentText("OS"), edition_.net_help_import)) {
    Call(io, u"CmdExec", {command, int16_t{1}});  // started, not waited for
  }
}

// An unset windir gives an empty string.
std::u16string System::GetWindowsDirectory() {
  return EnvironmentText("windir");
}

// Reads the Language value under HKEY_LOCAL_MACHINE at the key path that SmChkVar built from the
// version. Until SmChkVar has run, the key path and value name are still empty.
std::u16string System::GetVexaLan() {
  Variant registry(RegistryObject());
  Variant root = Get(registry, u"HKEY_LOCAL_MACHINE");
  return automation::ToString(
      Call(registry, u"regQuery_A_Key",
           {root, automation::ToString(m_RegKeyPath_), automation::ToString(m_RegValueName_)}));
}

// Writes to the same key path and value name that GetVexaLan reads. The value is passed by
// reference, the form this call gives regCreate_Key_Value.
void System::SetVexaLan(const std::u16string& language) {
  Variant registry(RegistryObject());
  Variant root = Get(registry, u"HKEY_LOCAL_MACHINE");
  Variant value = language;
  std::vector<Variant> args{root, automation::ToString(m_RegKeyPath_),
                            automation::ToString(m_RegValueName_), Variant::ByRef(value)};
  automation::Invoke(registry, u"regCreate_Key_Value", automation::kMethod, args);
}

}  // namespace vexa::runtime

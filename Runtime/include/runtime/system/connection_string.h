// The connection string of the FoxPro data provider for a folder of shared tables, as the
// runtime library and the workstation assistant both build it.
#pragma once

#include <string>
#include <string_view>

namespace vexa::runtime {

// "Provider=VFPOLEDB.1;Data Source=<folder>;Password=;Collating Sequence=MACHINE", with the
// blanks (only the space character) at both ends of the folder removed.
std::u16string FoxProConnectionString(std::u16string_view folder);

}  // namespace vexa::runtime

/*
 * Builds the FoxPro OLE DB connection string for a data folder, with the folder's spaces trimmed,
 * an empty password and machine collation.
 */
#include "runtime/system/connection_string.h"

#include "platform/text/ascii.h"

namespace vexa::runtime {

std::u16string FoxProConnectionString(std::u16string_view folder) {
  return u"Provider=VFPOLEDB.1;Data Source=" + std::u16string(platform::Trim(folder, u' ')) +
         u";Password=;Collating Sequence=MACHINE";
}

}  // namespace vexa::runtime

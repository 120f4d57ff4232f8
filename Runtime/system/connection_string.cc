#include "runtime/system/connection_string.h"

namespace vexa::runtime {

std::u16string FoxProConnectionString(std::u16string_view folder) {
  size_t first = folder.find_first_not_of(u' ');
  std::u16string_view trimmed;
  if (first != std::u16string_view::npos) {
    trimmed = folder.substr(first, folder.find_last_not_of(u' ') - first + 1);
  }
  return u"Provider=VFPOLEDB.1;Data Source=" + std::u16string(trimmed) +
         u";Password=;Collating Sequence=MACHINE";
}

}  // namespace vexa::runtime

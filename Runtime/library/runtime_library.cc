#include "library/runtime_library.h"

#include "excel_lib.h"
#include "registry/registry_class.h"
#include "system/system_class.h"

namespace vexa::runtime {

using automation::ClassInfo;
using automation::Dispatch;
using automation::MakeRef;
using automation::Ref;

RuntimeLibrary::RuntimeLibrary(const Edition& edition)
    : TypeLibrary(edition.project, edition.library_major, edition.library_minor),
      edition_(edition) {
  AddClass(Registry::Describe(edition),
           [this] { return Ref<Dispatch>(MakeRef<Registry>(*FindClass("Registry"))); });
  AddClass(System::Describe(edition),
           [this] { return Ref<Dispatch>(MakeRef<System>(*FindClass("system"), edition_)); });
  if (edition.excel_lib) {
    AddClass(ExcelLib::Describe(),
             [this] { return Ref<Dispatch>(MakeRef<ExcelLib>(*FindClass("ExcelLib"))); });
  }
}

}  // namespace vexa::runtime

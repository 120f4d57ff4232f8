/*
 * Builds the type library of one edition. Registry, Io and system are always registered; ExcelLib,
 * TimerEx and the time-of-day record are added only when the edition's flags ask for them. Each
 * class is added with its description and a factory that makes a new object bound to the class
 * info it finds by name.
 */
#include "runtime/library/runtime_library.h"

#include <iterator>

#include "runtime/excel/excel_lib.h"
#include "runtime/io/io_class.h"
#include "runtime/registry/registry_class.h"
#include "runtime/system/system_class.h"
#include "runtime/timer/timer_class.h"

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
  AddClass(Io::Describe(edition), [this] { return Ref<Dispatch>(MakeRef<Io>(*FindClass("Io"))); });
  AddClass(System::Describe(edition),
           [this] { return Ref<Dispatch>(MakeRef<System>(*FindClass("system"), edition_)); });
  if (edition.excel_lib) {
    AddClass(ExcelLib::Describe(),
             [this] { return Ref<Dispatch>(MakeRef<ExcelLib>(*FindClass("ExcelLib"))); });
  }
  if (edition.timer_ex) {
    AddClass(TimerEx::Describe(edition),
             [this] { return Ref<Dispatch>(MakeRef<TimerEx>(*FindClass("TimerEx"))); });
  }
  if (edition.io_network_members) {
    AddRecord(kTimeOfDayInfoName,
              {std::begin(kTimeOfDayInfoFields), std::end(kTimeOfDayInfoFields)});
  }
}

}  // namespace vexa::runtime

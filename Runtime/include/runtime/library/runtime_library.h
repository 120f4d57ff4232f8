// The type library of one edition of the runtime library: its project name, version and
// classes in the order of the type library (Registry, Io, system, ExcelLib, TimerEx), each
// with the members the edition has, then its record type TIME_OF_DAY_INFO.
#pragma once

#include "runtime/library/edition.h"
#include "automation/type_library.h"

namespace vexa::runtime {

class RuntimeLibrary : public automation::TypeLibrary {
 public:
  explicit RuntimeLibrary(const Edition& edition);
  const Edition& edition() const { return edition_; }

 private:
  const Edition& edition_;
};

}  // namespace vexa::runtime

// What the class descriptions of ADO's objects share: the automation names they are written
// with, the result of a member that gives nothing back, and the check of a cursor location.
#pragma once

#include <cstdint>

#include "ado/ado_errors.h"
#include "ado/ado_library.h"
#include "automation/class_info.h"

namespace vexa::ado {

using automation::ClassBuilder;
using automation::ClassInfo;
using automation::Param;
using automation::Ref;
using automation::Variant;
using automation::VarType;

// The result of a member that gives nothing back (a method, a property put).
inline Variant Done() {
  return Variant();
}

// `value` as a CursorLocation (kUseServer or kUseClient); any other number raises
// kAdoInvalidArgument.
inline int32_t CursorLocationOf(const Variant& value) {
  int32_t location = value.AsI4();
  if (location != kUseServer && location != kUseClient) RaiseAdoError(kAdoInvalidArgument);
  return location;
}

}  // namespace vexa::ado

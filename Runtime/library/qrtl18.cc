// Qrtl18: the full edition of the runtime library, an in-process automation server.
#include "library/runtime_library.h"
#include "platform/automation/server.h"
#include "platform/version/version_record.h"

VEXA_VERSION_RECORD("Runtime", "Qrtl18", "Qrtl18.fxp", "1.0.0.0", "");

namespace {

const vexa::automation::TypeLibrary& Library() {
  static const vexa::runtime::RuntimeLibrary library(vexa::runtime::kQrtl18);
  return library;
}

}  // namespace

VEXA_AUTOMATION_SERVER(Library)
